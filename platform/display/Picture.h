#pragma once

// Pictures read from files: PNG (every colour type, as 32-bit pixels) and ILBM (1 to 8 planes,
// as pens with the file's colours). The kind is told by the file's first bytes, not its name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace display {

class BitMap;

// Why a picture could not be loaded.
constexpr int32_t DTERROR_UNKNOWN_DATATYPE = 2000; // not a picture we read, or damaged
constexpr int32_t DTERROR_COULDNT_OPEN = 2002;

// How a picture marks what is not drawn.
constexpr uint8_t MSK_NONE = 0;
constexpr uint8_t MSK_HAS_MASK = 1; // a mask plane
constexpr uint8_t MSK_HAS_TRANSPARENT_COLOR = 2;
constexpr uint8_t MSK_LASSO = 3;
constexpr uint8_t MSK_HAS_ALPHA = 4; // an alpha channel in the 32-bit pixels

struct BitMapHeader {
    uint16_t bmh_Width = 0;
    uint16_t bmh_Height = 0;
    uint8_t bmh_Depth = 0; // planes of pens; 32 for pixels with alpha, 24 without
    uint8_t bmh_Masking = MSK_NONE;
};

struct Picture {
    std::unique_ptr<BitMap> bitMap; // 32-bit pixels, or pens as the file holds them
    BitMapHeader header;
    std::vector<uint32_t> palette; // the file's colours of the pens, opaque 0xFFRRGGBB
    // With MSK_HAS_MASK: one bit per pixel, rows of ((width + 15) / 16) * 2 bytes; else empty.
    std::vector<uint8_t> maskPlane;

    bool hasAlpha() const noexcept { return header.bmh_Masking == MSK_HAS_ALPHA; }
};

struct PictureLoad {
    std::unique_ptr<Picture> picture; // null on failure
    int32_t error = 0; // DTERROR_*, or the DOS error for no memory
};

// Files larger than this are not read as pictures.
constexpr size_t MAX_PICTURE_FILE_BYTES = 64u << 20;

// Reads the picture file, its name relative to the layer's current directory. Fails with
// DTERROR_COULDNT_OPEN when it cannot be opened, DTERROR_UNKNOWN_DATATYPE when it is not a
// regular file, too large, of another kind, damaged or over 8191 pixels in either direction.
PictureLoad loadPicture(const std::string& name);

// The same for the bytes of a file.
PictureLoad decodePicture(const uint8_t* bytes, size_t size);

// Copies the rectangle of width x height pixels at (left, top) of the picture into memory as 32-bit
// words 0xAARRGGBB, rows bytesPerRow apart: pens as the file's colours (black beyond them), opaque
// except where a mask plane leaves them out. False, copying nothing, for a rectangle that is not
// inside the picture or rows too short for it.
bool readPixelArray(const Picture& picture, uint8_t* memory, int bytesPerRow, int left, int top, int width,
    int height) noexcept;

} // namespace display
