#pragma once

#include "gui/toolkit/Size.h"
#include "platform/display/BitMap.h"

#include <cstdint>
#include <memory>

// A bitmap in the pixel format of a window's bitmap (its friend), drawn into off screen and shown
// in one blit. Its memory may be drawn into only between lock and unlock.
class OffscreenBitMap {
public:
    // Throws std::bad_alloc when it cannot be made.
    OffscreenBitMap(const display::BitMap* friendBitMap, const Size& size);
    ~OffscreenBitMap();
    OffscreenBitMap(const OffscreenBitMap&) = delete;
    OffscreenBitMap& operator=(const OffscreenBitMap&) = delete;

    // The lock's handle (0 while another lock is held); fills what getMemory returns.
    uint32_t lock() noexcept;
    void unlock(uint32_t handle) noexcept;

    // Meaningful only while locked.
    void* getMemory() const noexcept { return m_renderInfo.memory; }
    int16_t getBytesPerRow() const noexcept { return static_cast<int16_t>(m_bytesPerRow); }
    uint32_t getRGBFormat() const noexcept { return m_rgbFormat; }
    const Size& getSize() const noexcept { return m_size; }
    display::BitMap* getBitMap() const noexcept { return m_bitMap.get(); }

private:
    std::unique_ptr<display::BitMap> m_bitMap;
    Size m_size;
    int32_t m_bytesPerRow;
    uint32_t m_rgbFormat;
    display::RenderInfo m_renderInfo;
};
