#pragma once

#include "Picture.h"

namespace display {

// An ILBM file's bytes as pens: BMHD, CMAP and BODY, uncompressed or ByteRun1, 1 to 8 planes
// and a mask plane when the file has one. Other chunks are skipped.
PictureLoad decodeIlbm(const uint8_t* bytes, size_t size);

// Whether the bytes start as an ILBM file does ("FORM", a length, "ILBM").
bool isIlbm(const uint8_t* bytes, size_t size) noexcept;

} // namespace display
