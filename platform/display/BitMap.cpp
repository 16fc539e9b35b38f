/*
 * Makes bitmaps, reports their attributes and locks them. The makers check size and depth first,
 * since the constructor does not, and return null when memory runs out. Pixels are either owned
 * through m_words or held elsewhere; m_memory points at them in both cases. A lock is a flag in
 * the bitmap, set by p96LockBitMap as it hands out the layout and cleared by p96UnlockBitMap.
 */
#include "BitMap.h"

#include <cstdlib>
#include <new>

namespace display {

namespace {

constexpr uint32_t LOCK_HANDLE = 1;

// Zero is allowed. At 8191 pixels a 32-bit row takes 32764 bytes, which still fits the int16_t in
// RenderInfo.
bool sizeInRange(int width, int height) noexcept
{
    return width >= 0 && height >= 0 && width <= MAX_BITMAP_SIZE && height <= MAX_BITMAP_SIZE;
}

// Cleared by calloc, which leaves fresh pages from the system untouched: a large bitmap is not
// written twice, once here and once by its first painting.
uint32_t* clearedWords(size_t count)
{
    // calloc may return null for zero items, which would look like a failure, so an empty bitmap
    // gets one word.
    auto* words = static_cast<uint32_t*>(std::calloc(count == 0 ? 1 : count, sizeof(uint32_t)));
    if (!words)
        throw std::bad_alloc();
    return words;
}

std::unique_ptr<BitMap> make(BitMap::Format format, int width, int height, int depth)
{
    try {
        return std::make_unique<BitMap>(format, width, height, depth);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// Members are initialised in the order they are declared: the stride, then the words sized by it,
// then the pointer to them. Bytes are rounded up to whole words, so 3 by 1 pens take (3 + 3) / 4 =
// 1 word.
BitMap::BitMap(Format format, int width, int height, int depth)
    : m_format(format)
    , m_width(width)
    , m_height(height)
    , m_depth(format == Format::Argb32 ? ARGB_DEPTH : depth)
    , m_bytesPerRow(format == Format::Argb32 ? width * 4 : width)
    , m_words(clearedWords((static_cast<size_t>(m_bytesPerRow) * height + 3) / 4))
    , m_memory(reinterpret_cast<uint8_t*>(m_words.get()))
{
}

void BitMap::Free::operator()(uint32_t* words) const noexcept
{
    std::free(words);
}

// m_words stays null here, so destroying the bitmap frees no pixels.
BitMap::BitMap(int width, int height, uint8_t* pixels, int bytesPerRow) noexcept
    : m_format(Format::Argb32)
    , m_width(width)
    , m_height(height)
    , m_depth(ARGB_DEPTH)
    , m_bytesPerRow(bytesPerRow)
    , m_memory(pixels)
{
}

bool BitMap::lock() noexcept
{
    if (m_locked)
        return false;
    m_locked = true;
    return true;
}

std::unique_ptr<BitMap> allocBitMap(int width, int height, int depth)
{
    if (!sizeInRange(width, height) || depth < 1 || depth > 8)
        return nullptr;
    return make(BitMap::Format::Pens, width, height, depth);
}

std::unique_ptr<BitMap> p96AllocBitMap(
    int width, int height, int bits, const BitMap* friendBitMap, uint32_t rgbFormat)
{
    if (!sizeInRange(width, height) || bits != 32)
        return nullptr;
    if (rgbFormat == RGBFB_NONE && friendBitMap && friendBitMap->format() == BitMap::Format::Argb32) {
        // The depth of 0 is ignored: the constructor sets ARGB_DEPTH for this format.
        auto bitMap = make(BitMap::Format::Argb32, width, height, 0);
        if (bitMap)
            bitMap->setColorMap(friendBitMap->colorMap());
        return bitMap;
    }
    if (rgbFormat == RGBFB_A8R8G8B8)
        return make(BitMap::Format::Argb32, width, height, 0);
    return nullptr;
}

uint32_t getBitMapAttr(const BitMap& bitMap, uint32_t attribute) noexcept
{
    return attribute == BMA_DEPTH ? static_cast<uint32_t>(bitMap.depth()) : 0;
}

uintptr_t p96GetBitMapAttr(const BitMap& bitMap, P96BitMapAttr attribute) noexcept
{
    switch (attribute) {
    case P96BitMapAttr::Memory:
        return reinterpret_cast<uintptr_t>(bitMap.memory());
    case P96BitMapAttr::BytesPerRow:
        return static_cast<uintptr_t>(bitMap.bytesPerRow());
    case P96BitMapAttr::BitsPerPixel:
        return static_cast<uintptr_t>(bitMap.bitsPerPixel());
    case P96BitMapAttr::RGBFormat:
        return bitMap.rgbFormat();
    }
    return 0;
}

uint32_t p96LockBitMap(BitMap& bitMap, RenderInfo& info) noexcept
{
    if (!bitMap.lock())
        return 0;
    info.memory = bitMap.memory();
    info.bytesPerRow = static_cast<int16_t>(bitMap.bytesPerRow());
    info.pad = 0;
    info.rgbFormat = bitMap.rgbFormat();
    return LOCK_HANDLE;
}

void p96UnlockBitMap(BitMap& bitMap, uint32_t handle) noexcept
{
    // The 0 from a refused lock does nothing here, so it cannot release the lock that is still
    // held.
    if (handle == LOCK_HANDLE)
        bitMap.unlock();
}

} // namespace display
