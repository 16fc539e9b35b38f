#include "gui/toolkit/ImageBitMap.h"

#include "platform/display/BitMap.h"

#include <new>

namespace {

// A size beyond int is negative there, which the layer refuses as it does any size over its limit.
std::unique_ptr<display::BitMap> allocate(const Size& size)
{
    auto bitMap = display::p96AllocBitMap(
        static_cast<int>(size.width), static_cast<int>(size.height), 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!bitMap)
        throw std::bad_alloc();
    return bitMap;
}

} // namespace

ImageBitMap::ImageBitMap(const Size& size)
    : m_bitMap(allocate(size))
    , m_memory(reinterpret_cast<uint8_t*>(p96GetBitMapAttr(*m_bitMap, display::P96BitMapAttr::Memory)))
    , m_size(size)
    , m_bytesPerRow(static_cast<int16_t>(p96GetBitMapAttr(*m_bitMap, display::P96BitMapAttr::BytesPerRow)))
    , m_rgbFormat(static_cast<uint32_t>(p96GetBitMapAttr(*m_bitMap, display::P96BitMapAttr::RGBFormat)))
{
}

ImageBitMap::~ImageBitMap() = default;
