#pragma once

// Writing pen pictures as ILBM files (for fixtures and the pointer pictures): BMHD, CMAP and a
// BODY of the bitmap's planes, uncompressed or in ByteRun1 runs, with an optional mask plane.

#include <cstdint>
#include <string>
#include <vector>

namespace display {
class BitMap;
}

namespace ilbm {

struct IlbmOptions {
    bool byteRun1 = false;
    // One bit per pixel, rows of ((width + 15) / 16) * 2 bytes, written as the mask plane
    // (masking 1); empty: no mask plane.
    std::vector<uint8_t> maskPlane;
};

// The file's bytes for a pen bitmap, its depth as the planes, the colours (0xRRGGBB) as CMAP.
// Throws std::invalid_argument for a 32-bit bitmap, an empty one or a mask of the wrong size.
std::vector<uint8_t> encodeIlbm(
    const display::BitMap& pens, const std::vector<uint32_t>& palette, const IlbmOptions& options = {});

// ByteRun1 runs of one row: repeats of 2 or more bytes as one run, the rest as literal runs.
void packByteRun1(const uint8_t* row, size_t size, std::vector<uint8_t>& out);

// Writes the bytes to the file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace ilbm
