#pragma once

// Acts on the client as a user would, from inside the client's own wait loop: the steps given
// run one after the other on a timer of the program's process, once the display has settled, so
// they run while a modal dialog, a notice or a request waits. A step that waits for something
// (a window, a gadget, a text in the window dump) is tried again on each pass until it holds, for
// at most the driver's patience and never until the test's watchdog would end the test: then the
// test fails naming what the step waited for, the steps left are dropped and every wait of the
// client ends, so that the test runs on to its end and the program to its next test. What the
// client shows is read from the window dump of its screens: the game screen "Zel.1" and the
// default public screen "Workbench".

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/DumpSearch.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/time.h>
#include <utility>

#include <gtest/gtest.h>

namespace test {

class GuiDriver : private TimerListener {
public:
    // A step is done when it returns true; one that returns false is tried again on the next pass,
    // for at most the patience.
    using Step = std::function<bool()>;
    static constexpr std::chrono::seconds PATIENCE{20};
    // What a step leaves of the test's watchdog for the test to end.
    static constexpr std::chrono::seconds ENDING{3};

    explicit GuiDriver(SystemProcess& process)
        : m_process(process)
    {
    }
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // Runs the step from the wait loop, after those given before; awaited names what it waits for.
    void step(Step step, std::string awaited = "a step of the test's own")
    {
        m_steps.push_back({std::move(step), std::move(awaited)});
        if (!m_timer)
            m_timer = m_process.createTimer(this, 0, 20000);
        if (!std::exchange(m_armed, true))
            m_timer->start();
    }
    // The same for an action done at once.
    void during(std::function<void()> action)
    {
        step([action = std::move(action)] {
            action();
            return true;
        });
    }
    // Waits until the dump shows the text (a title, a gadget's text or any other part).
    void waitFor(const std::string& text)
    {
        step([this, text] { return dump().find(text) != std::string::npos; }, "the text \"" + text + "\"");
    }
    // Waits for the gadget showing the text in the window of that title, then clicks it.
    void click(const std::string& title, const std::string& text)
    {
        step(
            [this, title, text] {
                const auto box = findInDump(dump(), title, text);
                if (box)
                    clickAt(box->left + box->width / 2, box->top + box->height / 2);
                return box.has_value();
            },
            "the gadget \"" + text + "\" in the window \"" + title + "\"");
    }
    // Waits for a notice (or requester) showing the text, remembers the dump and presses its
    // button.
    void answer(const std::string& title, const std::string& text, const std::string& button, std::string* shown = nullptr)
    {
        step(
            [this, title, text, button, shown] {
                const std::string now = dump();
                if (!hasWindow(now, title) || now.find(text) == std::string::npos)
                    return false;
                const auto box = findInDump(now, title, button);
                if (!box)
                    return false;
                if (shown)
                    *shown = now;
                clickAt(box->left + box->width / 2, box->top + box->height / 2);
                return true;
            },
            "the window \"" + title + "\" showing \"" + text + "\" with the button \"" + button + "\"");
    }
    // Types the Latin-1 text into the active gadget, key by key.
    void type(const std::string& text)
    {
        during([this, text] {
            for (const char c : text) {
                display::RawEvent key{display::RawEvent::Kind::KeyDown, m_x, m_y};
                key.latin1 = static_cast<uint8_t>(c);
                inject(key);
                key.kind = display::RawEvent::Kind::KeyUp;
                inject(key);
            }
        });
    }
    // Presses and releases a key by its raw code.
    void pressKey(uint16_t rawKey, uint16_t qualifier = 0)
    {
        during([this, rawKey, qualifier] {
            display::RawEvent key{display::RawEvent::Kind::KeyDown, m_x, m_y};
            key.rawKey = rawKey;
            key.qualifier = qualifier;
            inject(key);
            key.kind = display::RawEvent::Kind::KeyUp;
            inject(key);
        });
    }
    // The display's time moves on by n timer ticks of 100 ms.
    void tick(int n = 1)
    {
        during([n] {
            for (int i = 0; i < n; ++i)
                ui::advanceDisplayTime(std::chrono::milliseconds(100));
        });
    }
    bool stepsLeft() const noexcept { return !m_steps.empty(); }

    // The windows of the client's screens as the window dump gives them, the game screen first.
    static std::string dump()
    {
        std::string text;
        for (const char* name : {"Zel.1", "Workbench"}) {
            if (ui::Screen* screen = ui::lockPubScreen(name)) {
                text += ui::testing::dumpWindows(screen);
                ui::unlockPubScreen(nullptr, screen);
            }
        }
        return text;
    }

    void clickAt(int x, int y)
    {
        m_x = x;
        m_y = y;
        inject({display::RawEvent::Kind::Move, x, y});
        inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
        inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
    }

private:
    static void inject(const display::RawEvent& event) { input::inject(event); }

    struct Waiting {
        Step step;
        std::string awaited;
    };
    using Clock = std::chrono::steady_clock;

    void timerExpired(SystemTimer& timer) override
    {
        if (!m_steps.empty()) {
            const auto now = Clock::now();
            if (!m_front)
                m_front = Front{now, giveUpAt(now)};
            if (m_steps.front().step()) {
                m_steps.pop_front();
                m_front.reset();
            } else if (now >= m_front->giveUpAt) {
                giveUp(now - m_front->since);
            }
        }
        m_armed = !m_steps.empty();
        if (m_armed)
            timer.start();
    }
    // The patience from now, or less where the test's watchdog (the process's alarm) would end
    // the test before: the test keeps ENDING to run on to its end.
    static Clock::time_point giveUpAt(Clock::time_point now)
    {
        itimerval watchdog{};
        ::getitimer(ITIMER_REAL, &watchdog);
        const std::chrono::microseconds left = std::chrono::seconds(watchdog.it_value.tv_sec)
            + std::chrono::microseconds(watchdog.it_value.tv_usec);
        return left.count() > 0 ? now + std::min<std::chrono::microseconds>(PATIENCE, left - ENDING) : now + PATIENCE;
    }
    void giveUp(Clock::duration waited)
    {
        ADD_FAILURE() << "the driver waited " << std::chrono::duration_cast<std::chrono::seconds>(waited).count()
                      << " s for " << m_steps.front().awaited << "\n"
                      << dump();
        m_steps.clear();
        m_front.reset();
        m_process.setDone();
    }

    SystemProcess& m_process;
    std::deque<Waiting> m_steps;
    // When the front step was first tried, and when it is given up.
    struct Front {
        Clock::time_point since;
        Clock::time_point giveUpAt;
    };
    std::optional<Front> m_front;
    std::shared_ptr<SystemTimer> m_timer;
    bool m_armed = false;
    int m_x = 0;
    int m_y = 0;
};

} // namespace test
