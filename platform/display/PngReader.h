#pragma once

#include "Picture.h"

namespace display {

// A PNG file's bytes as 32-bit pixels: 16-bit channels reduced to 8, grey and palettes widened,
// a tRNS chunk counted as alpha.
PictureLoad decodePng(const uint8_t* bytes, size_t size);

// Whether the bytes start as a PNG file does.
bool isPng(const uint8_t* bytes, size_t size) noexcept;

} // namespace display
