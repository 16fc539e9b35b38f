#pragma once

// The mouse pointers: pen pictures of 2 planes drawn by hand as text (cursors/*.txt), pen 0
// transparent and pens 1 to 3 in the pointer colours black, white and red.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace display {
class BitMap;
}

namespace artgen {

struct PointerPicture {
    std::string name; // "Select", ...
    int hotX;
    int hotY;
    std::unique_ptr<display::BitMap> pens;
};

inline constexpr uint32_t POINTER_COLOURS[] = {0x000000, 0x000000, 0xFFFFFF, 0xE02828};

// The six pointers in the order of the cursor set, read from "<name>.txt" in the directory.
// Throws std::invalid_argument for a picture that cannot be read.
std::vector<PointerPicture> pointers(const std::string& sourceDirectory);

// The pointer's ILBM file.
std::vector<uint8_t> pointerFile(const PointerPicture& pointer);

} // namespace artgen
