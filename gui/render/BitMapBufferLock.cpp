/*
 * Ties the buffer's use to the bitmap's lock: the attached memory is good only until the
 * destructor unlocks it.
 */
#include "gui/render/BitMapBufferLock.h"

#include "gui/toolkit/OffscreenBitMap.h"

BitMapBufferLock::BitMapBufferLock(OffscreenBitMap& bitMap, agg::rendering_buffer& buffer) noexcept
    : m_bitMap(bitMap)
    , m_handle(bitMap.lock())
{
    // A lock without memory is given back here, so a zero handle stands for both failures.
    if (m_handle != 0 && !bitMap.getMemory()) {
        bitMap.unlock(m_handle);
        m_handle = 0;
    }
    if (m_handle == 0)
        return;
    buffer.attach(static_cast<uint8_t*>(bitMap.getMemory()), bitMap.getSize().width, bitMap.getSize().height,
        bitMap.getBytesPerRow());
}

BitMapBufferLock::~BitMapBufferLock()
{
    if (m_handle != 0)
        m_bitMap.unlock(m_handle);
}
