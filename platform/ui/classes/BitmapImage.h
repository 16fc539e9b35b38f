#pragma once

// "bitmap.image": a picture read from a file for a screen, or a bitmap the program holds, drawn
// at the top left of the image's box (centred in a larger one). With masking, a picture with an
// alpha channel is blended by it and one with a mask plane drawn through it. A file that cannot
// be read makes no object, and the DOS error tells why (2002: cannot open, 2000: damaged).

#include <cstdint>

namespace ui {

constexpr const char* BITMAP_CLASS_NAME = "bitmap.image";

constexpr uint32_t BITMAP_SourceFile = 0x85019001; // the file's name, relative to the current directory
constexpr uint32_t BITMAP_Screen = 0x85019002;
constexpr uint32_t BITMAP_Precision = 0x85019003;  // accepted, without effect
constexpr uint32_t BITMAP_Masking = 0x85019004;
constexpr uint32_t BITMAP_BitMap = 0x85019005;     // a display::BitMap, not owned; get: the picture's
constexpr uint32_t BITMAP_Width = 0x85019006;
constexpr uint32_t BITMAP_Height = 0x85019007;
constexpr uint32_t BITMAP_MaskPlane = 0x85019008;  // one bit per pixel, rows of ((w + 15) / 16) * 2 bytes

} // namespace ui
