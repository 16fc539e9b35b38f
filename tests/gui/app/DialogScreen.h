#pragma once

// For the tests of the client's dialogs: a game screen with its fonts and pens on a headless
// display linked into the program's wait, and a driver that acts from inside that wait, as the
// user would while a dialog's loop runs.

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "gui/map/GameScreen.h"
#include "gui/map/FontTable.h"
#include "gui/map/PenTable.h"
#include "gui/toolkit/ColorTable.h"
#include "gui/toolkit/DisplayLink.h"
#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/ScreenMode.h"
#include "platform/display/BitMap.h"
#include "platform/display/DisplayMode.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/support/DumpSearch.h"

#include <gtest/gtest.h>

#include <chrono>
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
    // What the game screen shows, once the display has presented what was drawn.
    std::unique_ptr<display::BitMap> capture()
    {
        headless.advance(std::chrono::milliseconds(100));
        return headless.backend().capture(*ui::detail::screenState(screen->getScreen())->surface);
    }

    // The action runs from the program's wait, after the steps given before it, once the display
    // has nothing left to do.
    void during(std::function<void()> action)
    {
        m_steps.push_back(std::move(action));
        if (!m_timer)
            m_timer = process.createTimer(this, 0, 20000);
        m_timer->start();
    }
    // Clicks the middle of the gadget showing the text in the window of that title.
    void click(const std::string& title, const std::string& text)
    {
        const auto box = findInDump(dump(), title, text);
        ASSERT_TRUE(box) << "no \"" << text << "\" in \"" << title << "\":\n" << dump();
        headless.click(box->left + box->width / 2, box->top + box->height / 2);
    }
    // Clicks the gadget showing exactly the text in the active window, on whichever screen.
    void clickActive(const std::string& text)
    {
        const ui::Window* window = ui::activeWindow();
        ASSERT_NE(window, nullptr);
        std::istringstream lines(ui::testing::dumpWindows(window->WScreen));
        bool inActive = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("window ", 0) == 0) {
                inActive = line.find(" active") != std::string::npos;
            } else if (inActive && line.find(" text=\"" + text + "\"") != std::string::npos) {
                const int id = std::stoi(line.substr(line.find(" id=") + 4));
                ASSERT_TRUE(headless.clickGadget(window, static_cast<uint16_t>(id)));
                return;
            }
        }
        ADD_FAILURE() << "no \"" << text << "\" in the active window";
    }
    // Keys into the active field: Ctrl+X cuts its whole text; typed characters go in one by one.
    void cutAll() { key(0x32, 'x', ui::IEQUALIFIER_CONTROL); }
    void type(const std::string& text)
    {
        for (char c : text)
            key(0x20, static_cast<uint8_t>(c));
    }
    void key(uint16_t raw, uint8_t latin1, uint16_t qualifier = 0)
    {
        for (auto kind : {display::RawEvent::Kind::KeyDown, display::RawEvent::Kind::KeyUp}) {
            display::RawEvent event;
            event.kind = kind;
            event.rawKey = raw;
            event.latin1 = latin1;
            event.qualifier = qualifier;
            headless.inject(event);
            headless.settle();
        }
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
