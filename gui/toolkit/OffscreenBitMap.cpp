/*
 * Allocates a bitmap matching a friend's depth and format, and reads its row length and pixel
 * format once at construction. Drawing goes through lock(), which fills m_renderInfo, and ends
 * with unlock() on the handle it returned.
 */
#include "gui/toolkit/OffscreenBitMap.h"

#include <new>

namespace {

// In the friend's format: its depth and no format of its own.
std::unique_ptr<display::BitMap> allocate(const display::BitMap* friendBitMap, const Size& size)
{
    const auto bits = friendBitMap
        ? static_cast<int>(p96GetBitMapAttr(*friendBitMap, display::P96BitMapAttr::BitsPerPixel))
        : 0;
    auto bitMap = display::p96AllocBitMap(static_cast<int>(size.width), static_cast<int>(size.height), bits,
        friendBitMap, display::RGBFB_NONE);
    if (!bitMap)
        throw std::bad_alloc();
    return bitMap;
}

} // namespace

// The attributes are read from m_bitMap, so it must stay declared before them in the class.
OffscreenBitMap::OffscreenBitMap(const display::BitMap* friendBitMap, const Size& size)
    : m_bitMap(allocate(friendBitMap, size))
    , m_size(size)
    , m_bytesPerRow(static_cast<int32_t>(p96GetBitMapAttr(*m_bitMap, display::P96BitMapAttr::BytesPerRow)))
    , m_rgbFormat(static_cast<uint32_t>(p96GetBitMapAttr(*m_bitMap, display::P96BitMapAttr::RGBFormat)))
{
}

OffscreenBitMap::~OffscreenBitMap() = default;

uint32_t OffscreenBitMap::lock() noexcept
{
    return display::p96LockBitMap(*m_bitMap, m_renderInfo);
}

void OffscreenBitMap::unlock(uint32_t handle) noexcept
{
    // Leaves m_renderInfo as it was, so getMemory() still returns the old pointer afterwards.
    display::p96UnlockBitMap(*m_bitMap, handle);
}
