#pragma once

// Bitmaps: 32-bit pixels (one native word 0xAARRGGBB each) or pens (one byte each, depth 1 to 8).
// Their memory is private, cleared when made and never moves (or, for a display's own pixels, held
// by the display); rows run top to bottom with a positive stride that always fits 16 bits.

#include <cstdint>
#include <memory>

namespace display {

class ColorMap;

constexpr int MAX_BITMAP_SIZE = 8191;

// Pixel formats as bitmaps report them.
constexpr uint32_t RGBFB_NONE = 0;
constexpr uint32_t RGBFB_A8R8G8B8 = 6;

// What the depth attribute reports of a 32-bit bitmap, so that a saved depth re-reads as usable.
constexpr uint32_t ARGB_DEPTH = 24;

class BitMap {
public:
    enum class Format { Argb32, Pens };

    // width and height 0 to MAX_BITMAP_SIZE, depth 1 to 8 for pens (checked by the makers below).
    BitMap(Format format, int width, int height, int depth);
    // 32-bit pixels held elsewhere, rows bytesPerRow apart (at least width * 4, at most 32767):
    // they stay where they are and outlive the bitmap.
    BitMap(int width, int height, uint8_t* pixels, int bytesPerRow) noexcept;
    BitMap(const BitMap&) = delete;
    BitMap& operator=(const BitMap&) = delete;

    Format format() const noexcept { return m_format; }
    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    // 24 for 32-bit pixels, else the number of pen planes.
    int depth() const noexcept { return m_depth; }
    int bitsPerPixel() const noexcept { return m_format == Format::Argb32 ? 32 : 8; }
    int bytesPerRow() const noexcept { return m_bytesPerRow; }
    uint32_t rgbFormat() const noexcept { return m_format == Format::Argb32 ? RGBFB_A8R8G8B8 : RGBFB_NONE; }
    // The bits of a pen that a pen bitmap's planes hold.
    uint8_t penMask() const noexcept { return static_cast<uint8_t>((1u << m_depth) - 1); }

    uint8_t* memory() noexcept { return m_memory; }
    const uint8_t* memory() const noexcept { return m_memory; }
    // Row y of a 32-bit bitmap; y inside the bitmap.
    uint32_t* pixelRow(int y) noexcept { return reinterpret_cast<uint32_t*>(memory() + y * m_bytesPerRow); }
    const uint32_t* pixelRow(int y) const noexcept
    {
        return reinterpret_cast<const uint32_t*>(memory() + y * m_bytesPerRow);
    }
    // Row y of a pen bitmap; y inside the bitmap.
    uint8_t* penRow(int y) noexcept { return memory() + y * m_bytesPerRow; }
    const uint8_t* penRow(int y) const noexcept { return memory() + y * m_bytesPerRow; }

    // The colour map of the screen the bitmap belongs to; null for a bitmap of no screen.
    ColorMap* colorMap() const noexcept { return m_colorMap; }
    void setColorMap(ColorMap* colorMap) noexcept { m_colorMap = colorMap; }

    // One lock at a time: false while a lock is held.
    bool lock() noexcept;
    void unlock() noexcept { m_locked = false; }

private:
    Format m_format;
    int m_width;
    int m_height;
    int m_depth;
    int m_bytesPerRow;
    struct Free {
        void operator()(uint32_t* words) const noexcept;
    };
    std::unique_ptr<uint32_t, Free> m_words; // null when the pixels are held elsewhere
    uint8_t* m_memory;
    ColorMap* m_colorMap = nullptr;
    bool m_locked = false;
};

// A pen bitmap of depth 1 to 8, cleared; null for a size or depth out of range or without memory.
std::unique_ptr<BitMap> allocBitMap(int width, int height, int depth);

// A 32-bit bitmap, cleared: of format RGBFB_A8R8G8B8 with 32 bits, or with RGBFB_NONE in the
// format of a 32-bit friend, whose screen it then shares. Null for any other request, a size out
// of range or no memory.
std::unique_ptr<BitMap> p96AllocBitMap(
    int width, int height, int bits, const BitMap* friendBitMap, uint32_t rgbFormat);

// Nothing is left to wait for: every blit is done when it returns.
inline void waitBlit() noexcept
{
}

// The attribute of graphics bitmaps that the programs read.
constexpr uint32_t BMA_DEPTH = 4;
// The bitmap's depth for BMA_DEPTH, else 0.
uint32_t getBitMapAttr(const BitMap& bitMap, uint32_t attribute) noexcept;

enum class P96BitMapAttr { Memory, BytesPerRow, BitsPerPixel, RGBFormat };
uintptr_t p96GetBitMapAttr(const BitMap& bitMap, P96BitMapAttr attribute) noexcept;

// What a lock tells about the pixels.
struct RenderInfo {
    void* memory = nullptr;
    int16_t bytesPerRow = 0;
    int16_t pad = 0;
    uint32_t rgbFormat = RGBFB_NONE;
};

// Locks the bitmap and fills info: a handle other than 0, or 0 while another lock is held.
uint32_t p96LockBitMap(BitMap& bitMap, RenderInfo& info) noexcept;
void p96UnlockBitMap(BitMap& bitMap, uint32_t handle) noexcept;

} // namespace display
