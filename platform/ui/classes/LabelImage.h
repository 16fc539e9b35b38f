#pragma once

// "label.image": lines of text (split at line feeds) in a font, drawn in the TEXT pen at the left
// of the image's box and centred in its height.

#include <cstdint>

namespace ui {

constexpr const char* LABEL_CLASS_NAME = "label.image";

constexpr uint32_t IA_Font = 0x80020013;    // a display::TextAttr; null: DejaVu Sans 14
constexpr uint32_t LABEL_Text = 0x85006001; // the text (copied); get gives the copy

} // namespace ui
