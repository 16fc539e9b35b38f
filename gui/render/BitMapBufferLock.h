#pragma once

#include <agg_rendering_buffer.h>

#include <cstdint>

class OffscreenBitMap;

// Holds an off-screen bitmap locked and a rendering buffer attached to its memory for the scope's
// life. When the lock is refused the buffer stays detached and nothing may be drawn.
class BitMapBufferLock {
public:
    BitMapBufferLock(OffscreenBitMap& bitMap, agg::rendering_buffer& buffer) noexcept;
    ~BitMapBufferLock();
    BitMapBufferLock(const BitMapBufferLock&) = delete;
    BitMapBufferLock& operator=(const BitMapBufferLock&) = delete;

    bool isLocked() const noexcept { return m_handle != 0; }

private:
    OffscreenBitMap& m_bitMap;
    uint32_t m_handle;
};
