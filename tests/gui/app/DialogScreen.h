#pragma once

// For the tests of the client's dialogs: a game screen with its fonts and pens on a headless
// display linked into the program's wait, and a driver that acts from inside that wait, as the
// user would while a dialog's loop runs.

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "gui/app/GameScreen.h"
#include "gui/map/FontTable.h"
#include "gui/map/PenTable.h"
#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/DisplayLink.h"
#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/ScreenMode.h"
#include "platform/display/BitMap.h"
#include "platform/display/DisplayMode.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/Headless.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/support/DumpSearch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace test {

class DialogScreen : public ::testing::Test, private TimerListener {
protected:
    DialogScreen()
    {
        EXPECT_EQ(mode.setDisplayId(display::makeDisplayId(display::ModeKind::Window, 800, 600)), 0u);
        screen = std::make_unique<GameScreen>(fonts, "Zel", mode, GameScreen::palette());
        pens = std::make_unique<PenTable>(*screen);
    }
    ~DialogScreen() override
    {
        pens.reset();
        screen.reset();
    }

    std::string dump() const { return ui::testing::dumpWindows(screen->getScreen()); }
    std::unique_ptr<display::BitMap> capture() const
    {
        return headless.backend().capture(*ui::detail::screenState(screen->getScreen())->surface);
    }

    // The action runs from the program's wait, after the steps given before it, once the display
    // has nothing left to do.
    void during(std::function<void()> action)
    {
        m_steps.push_back(std::move(action));
        if (!m_timer) {
            m_timer = process.createTimer(this, 0, 20000);
            m_timer->start();
        }
    }
    // Clicks the middle of the gadget showing the text in the window of that title.
    void click(const std::string& title, const std::string& text)
    {
        const auto box = findInDump(dump(), title, text);
        ASSERT_TRUE(box) << "no \"" << text << "\" in \"" << title << "\":\n" << dump();
        headless.click(box->left + box->width / 2, box->top + box->height / 2);
    }
    bool stepsLeft() const noexcept { return !m_steps.empty(); }

    Watchdog watchdog;
    SystemProcess& process = SystemProcess::instance();
    DisplayLink link{process};
    ui::testing::Headless headless;
    GuiClasses classes;
    FontTable fonts;
    ScreenMode mode;
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<PenTable> pens;

private:
    void timerExpired(SystemTimer& timer) override
    {
        headless.settle();
        if (m_steps.empty())
            return;
        const auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        if (!m_steps.empty())
            timer.start();
    }

    std::deque<std::function<void()>> m_steps;
    std::shared_ptr<SystemTimer> m_timer;
};

} // namespace test
