#pragma once

// The game's screen for toolkit tests: a VideoScreen on a headless display. The display's own
// screen holds "Zel.1"; this one opens in front of it as "Zel.2" and so receives the input the
// headless display is given. Windows on it must be gone before it goes.

#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/ScreenMode.h"
#include "gui/toolkit/VideoScreen.h"

#include "platform/display/DisplayMode.h"
#include "platform/ui/intuition/WindowState.h"
#include "platform/ui/testing/Headless.h"

#include <memory>
#include <stdexcept>

namespace test {

class TestScreen {
public:
    TestScreen()
    {
        if (m_mode.setDisplayId(display::makeDisplayId(display::ModeKind::Window, 800, 600)) != 0)
            throw std::runtime_error("no 800 x 600 window mode");
        const ColorTable::Rgb black{0, 0, 0};
        const ColorTable::Rgb white{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
        m_colors.add({0x88888888, 0x88888888, 0x88888888});
        m_colors.add(black);
        m_colors.add(white);
        m_colors.setPointerColors(black, white, {0xFFFFFFFF, 0, 0});
        m_screen = std::make_unique<VideoScreen>(m_mode, m_colors, m_font, "Zel", "Zel");
    }

    VideoScreen& video() const noexcept { return *m_screen; }
    ui::Screen* screen() const noexcept { return m_screen->getScreen(); }
    ui::testing::Headless& headless() noexcept { return m_headless; }
    // The pointer this screen shows: that of its active window (null: the normal one).
    const void* shownPointer() const { return ui::detail::shownPointer(screen()).pointer; }

private:
    ui::testing::Headless m_headless;
    ScreenMode m_mode;
    ColorTable m_colors;
    Font m_font{"DejaVu Sans.font", 14};
    std::unique_ptr<VideoScreen> m_screen;
};

} // namespace test
