/*
 * Runs a file requester inside the program's own event wait and checks that timers of the program
 * still fire while aslRequest blocks, and that the end of the program closes the requester as a
 * cancel. The fixture links a process to the display, writes one matching file and allocates the
 * requester. Each test starts a timer before run(), and its callback, called from within that
 * wait, plays the user or ends the process.
 */
#include "platform/ui/requesters/AslRequest.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/Dos.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/platform/ui/requesters/RequesterUser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace {

// A tag carries the bare address, so the text or object behind it has to live at least as long as
// the tag list is in use.
template <typename T>
uintptr_t tagOf(T* pointer) noexcept
{
    return reinterpret_cast<uintptr_t>(pointer);
}

struct Alarm : TimerListener {
    explicit Alarm(std::function<void()> onExpiry) : action(std::move(onExpiry)) { }
    void timerExpired(SystemTimer&) override { action(); }
    std::function<void()> action;
};

// The game's own wait, linked to the display, while a file requester is up on a headless screen.
class RequesterInTheProgramsWait : public ::testing::Test {
protected:
    // The members are built before this body, in the order of their declaration, so the folder is
    // there to be written to. The destructor's body frees the request while the headless display
    // still exists.
    RequesterInTheProgramsWait()
    {
        std::ofstream(folder.path() + "/spring.zel") << "x";
        const TagItem tags[] = {{ui::ASLFR_InitialDrawer, tagOf(folder.path().c_str())},
                                {ui::ASLFR_InitialPattern, tagOf("#?.zel")}, {TAG_DONE, 0}};
        request = static_cast<ui::FileRequester*>(ui::allocAslRequest(ui::ASL_FileRequest, tags));
    }
    ~RequesterInTheProgramsWait() override { ui::freeAslRequest(request); }

    bool run()
    {
        const TagItem tags[] = {{ui::ASLFR_Screen, tagOf(headless.screen())}, {TAG_DONE, 0}};
        return ui::aslRequest(request, tags);
    }

    Watchdog watchdog;
    TemporaryDirectory folder;
    SystemProcess process{std::chrono::milliseconds(50)};
    DisplayLink link{process};
    ui::testing::Headless headless;
    test::RequesterUser user{headless};
    ui::FileRequester* request = nullptr;
};

TEST_F(RequesterInTheProgramsWait, ATimerOfTheProgramFiresWhileItIsUp)
{
    bool upWhenFired = false;
    Alarm alarm([&] {
        // Noted before the clicks, because OK ends the requester and its window would be gone
        // afterwards.
        upWhenFired = ui::activeWindow() && user.shows("spring.zel");
        user.click("spring.zel");
        user.click("OK");
    });
    const std::shared_ptr<SystemTimer> timer = process.createTimer(&alarm, 0, 30000);
    timer->start();
    ASSERT_TRUE(run());
    EXPECT_TRUE(upWhenFired);
    // The drawer comes back as it was given, and the file as a bare name without it.
    EXPECT_EQ(request->fr_Drawer, folder.path());
    EXPECT_STREQ(request->fr_File, "spring.zel");
}

TEST_F(RequesterInTheProgramsWait, TheEndOfTheProgramEndsItAsACancel)
{
    bool upWhenFired = false;
    Alarm alarm([&] {
        upWhenFired = ui::activeWindow() != nullptr;
        process.setDone();
    });
    const std::shared_ptr<SystemTimer> timer = process.createTimer(&alarm, 0, 30000);
    timer->start();
    // No button is pressed here: run() returns only because the process was set done, and the
    // result is that of a cancel, with no file and no window left.
    EXPECT_FALSE(run());
    EXPECT_TRUE(upWhenFired);
    EXPECT_STREQ(request->fr_File, "");
    EXPECT_EQ(ui::activeWindow(), nullptr);
}

} // namespace
