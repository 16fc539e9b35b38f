/*
 * Checks that the display is served by the program's own wait once a DisplayLink joins the two. A
 * test causes damage or injects an event, calls process.wait, and looks at the present count or
 * the events received. The last test goes the other way, with a modal loop's step driving the
 * program's wait.
 */
#include "gui/toolkit/DisplayLink.h"

#include "foundation/system/SystemProcess.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/Headless.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using display::RawEvent;

// A game's wait with the display linked into it, and a headless screen.
class DisplayLinkTest : public ::testing::Test {
protected:
    DisplayLinkTest()
    {
        ui::setRawEventHandler([this](const RawEvent& event) { events.push_back(event); });
    }
    // The handler refers to this fixture, so it is removed before the events list is destroyed.
    ~DisplayLinkTest() override { ui::setRawEventHandler(nullptr); }

    // Waits until the condition holds; each step is one wait of the program.
    template <typename Condition>
    void waitUntil(Condition condition)
    {
        while (!condition())
            process.wait();
    }

    Watchdog watchdog;
    SystemProcess process{std::chrono::milliseconds(50)};
    // The link refers to process, so it must be declared after it and is destroyed before it.
    DisplayLink link{process};
    ui::testing::Headless headless;
    std::vector<RawEvent> events;
};

TEST_F(DisplayLinkTest, TheServiceRunsOnTheProgramsWaitForDamage)
{
    // The first present is let through beforehand, so that the count below can rise only by the
    // damage.
    waitUntil([&] { return headless.presentCount() == 1; });
    ui::detail::damageScreen(headless.screen(), {0, 0, 63, 63});
    process.wait();
    EXPECT_EQ(headless.presentCount(), 2u) << "one wait served the damage";
}

TEST_F(DisplayLinkTest, AnInjectedEventIsServedThroughTheProgramsWait)
{
    waitUntil([&] { return headless.presentCount() == 1; });
    headless.inject({RawEvent::Kind::ButtonDown, 10, 10, 1});
    process.wait();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].button, 1);
}

TEST_F(DisplayLinkTest, TheLayersModalLoopsWaitWithTheProgram)
{
    headless.inject({RawEvent::Kind::Move, 3, 4});
    while (events.empty())
        ASSERT_TRUE(ui::waitDisplayStep());
    EXPECT_EQ(events[0].x, 3);
    // Once the program is done, a step returns false, which is how a nested loop learns that it
    // has to stop.
    process.setDone();
    EXPECT_FALSE(ui::waitDisplayStep()) << "the program ends the modal loop";
}

} // namespace
