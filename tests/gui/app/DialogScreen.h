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

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace test {

// Where a window or gadget of the dump lies on the screen.
struct DumpBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The box of the line's " x,y WxH"; nothing when the line has none.
inline std::optional<DumpBox> boxOfLine(const std::string& line)
{
    DumpBox box;
    const auto mark = line.find("gadget ") != std::string::npos ? line.find(" id=") : line.find("\" ");
    if (mark == std::string::npos)
        return std::nullopt;
    const auto at = line.find(' ', mark + 1);
    if (at == std::string::npos
        || std::sscanf(line.c_str() + at, " %d,%d %dx%d", &box.left, &box.top, &box.width, &box.height) != 4)
        return std::nullopt;
    return box;
}

// The screen box of the first gadget showing the text, in the window of that title.
inline std::optional<DumpBox> findInDump(const std::string& dump, const std::string& title, const std::string& text)
{
    std::istringstream lines(dump);
    std::string line;
    std::optional<DumpBox> window;
    while (std::getline(lines, line)) {
        if (line.rfind("window ", 0) == 0) {
            window = line.rfind("window \"" + title + "\"", 0) == 0 ? boxOfLine(line) : std::nullopt;
        } else if (window && line.find(" text=\"" + text + "\"") != std::string::npos) {
            auto box = boxOfLine(line);
            if (box) {
                box->left += window->left;
                box->top += window->top;
            }
            return box;
        }
    }
    return std::nullopt;
}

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
