#pragma once

// "bevel.image": a bevel of one of the styles of Look.h drawn in the image's box; the bars
// separate groups of a layout and are BAR_THICKNESS across.

#include <cstdint>

namespace ui {

constexpr const char* BEVEL_CLASS_NAME = "bevel.image";

constexpr uint32_t BEVEL_Style = 0x85016001; // a BVS_ style; BVS_BUTTON by default

} // namespace ui
