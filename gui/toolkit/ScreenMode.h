#pragma once

#include "platform/display/DisplayMode.h"

#include <cstdint>

namespace ui {
struct Hook;
struct Window;
} // namespace ui

class ReActionWindow;

// A choice of display mode for the client's screen: the mode's id, size and depth and whether
// the screen scrolls at its edges. It owns the filter hook of the mode requester, so it is not
// copied.
class ScreenMode {
public:
    static constexpr uint32_t INVALID_ID = display::INVALID_ID;

    // No mode (INVALID_ID), 800 x 600, depth 24, no autoscroll. Throws std::bad_alloc when the
    // hook cannot be made.
    ScreenMode();
    ~ScreenMode();
    ScreenMode(const ScreenMode&) = delete;
    ScreenMode& operator=(const ScreenMode&) = delete;

    // Takes the id only when the display can show that mode; returns why it cannot (0: taken).
    uint32_t setDisplayId(uint32_t displayId);
    void setSize(uint32_t width, uint32_t height, uint32_t depth) noexcept;
    void setAutoScroll(bool autoScroll) noexcept { m_autoScroll = autoScroll; }

    uint32_t getDisplayId() const noexcept { return m_displayId; }
    uint32_t getWidth() const noexcept { return m_width; }
    uint32_t getHeight() const noexcept { return m_height; }
    uint32_t getDepth() const noexcept { return m_depth; }
    bool isAutoScroll() const noexcept { return m_autoScroll; }

    // A mode the map can be drawn in: an id, at least 800 x 600, and exactly 24 bits deep.
    bool isUsable() const noexcept;

    // Asks the user for a mode with the screen-mode requester, on the window's screen with the
    // window asleep meanwhile, or on the default public screen. True, with the choice copied in,
    // when the user chose one; false, with nothing changed, when the user cancelled or no screen
    // could be had for it (no display). Throws std::bad_alloc when no requester can be made.
    bool request(ui::Window* window);
    bool request(const ReActionWindow& window);
    bool request();

    // The requester's filter: offers only 32-bit A8R8G8B8 modes of at least 800 x 600.
    static uintptr_t filterMode(ui::Hook* hook, void* requester, void* displayId);

private:
    uint32_t m_displayId = INVALID_ID;
    uint32_t m_width = 800;
    uint32_t m_height = 600;
    uint32_t m_depth = 24;
    bool m_autoScroll = false;
    ui::Hook* m_filterHook = nullptr;
};
