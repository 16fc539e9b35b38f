#pragma once

// Disk fonts: the DejaVu faces on FreeType, named as the programs name them ("DejaVu Sans
// Bold.font"). The faces are read from /usr/share/fonts/truetype/dejavu, or from the directory
// in ZEL_FONT_DIR. A face that is not there is not found: no other face stands in for it.

#include <string>

namespace display {

struct TextAttr;
class TextFont;

// The font of that name and size, shared by everyone who opens the same face at the same size;
// null when the name is no DejaVu font name, its file is missing or unreadable, or the size is 0.
TextFont* openDiskFont(const TextAttr& attr);
// Gives back one opening; the last one closes the font. Null is ignored.
void closeFont(TextFont* font) noexcept;

// The file a font name stands for: "DejaVu" with the family words joined, then "-" and the style
// words joined, then ".ttf" ("DejaVu Sans Condensed Bold.font" is "DejaVuSansCondensed-Bold.ttf").
// Names are compared without case; empty when the name is not of that form.
std::string fontFileName(const std::string& name);

} // namespace display
