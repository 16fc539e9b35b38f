#pragma once

#include "gui/toolkit/Size.h"

#include <cstdint>
#include <memory>

namespace display {
class BitMap;
}

// A bitmap of 32-bit pixels in private memory that the program reads and writes directly: each
// pixel one word 0xAARRGGBB, row y starting at getMemory() + y * getBytesPerRow(). The memory
// never moves.
class ImageBitMap {
public:
    // Cleared to 0; throws std::bad_alloc when it cannot be made (also above 8191 pixels).
    explicit ImageBitMap(const Size& size);
    ~ImageBitMap();
    ImageBitMap(const ImageBitMap&) = delete;
    ImageBitMap& operator=(const ImageBitMap&) = delete;

    display::BitMap* getBitMap() const noexcept { return m_bitMap.get(); }
    uint8_t* getMemory() const noexcept { return m_memory; }
    const Size& getSize() const noexcept { return m_size; }
    int16_t getBytesPerRow() const noexcept { return m_bytesPerRow; }
    uint32_t getRGBFormat() const noexcept { return m_rgbFormat; }

private:
    std::unique_ptr<display::BitMap> m_bitMap;
    uint8_t* m_memory;
    Size m_size;
    int16_t m_bytesPerRow;
    uint32_t m_rgbFormat;
};
