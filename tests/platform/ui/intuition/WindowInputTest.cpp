/*
 * Drives windows on a headless screen with simulated pointer, button, wheel and timer input and
 * checks what comes out: the messages on the window's port, the calls of its IDCMP hook, the
 * results of WM_HANDLEINPUT and the methods a gadget hears. The fixture opens a window and drains
 * it, so that a test starts with an empty port. A test then plays its input and reads the outputs.
 * Messages wait on the port until drain() takes them, and the hook runs during that drain, so hook
 * lines must be compared after draining.
 */
#include "WindowScene.h"

#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace ui {
namespace {

using test::MethodLog;
using test::SceneWindow;

// The IDCMP hook of a window: one line per message it is called for.
struct HookLog {
    HookLog()
    {
        hook.h_Entry = entry;
        // The hook carries its owner's address, so a HookLog must stay where it was constructed; a
        // copy's hook would still write to the original.
        hook.h_Data = this;
    }
    static uintptr_t entry(Hook* hook, void*, void* raw)
    {
        auto* self = static_cast<HookLog*>(hook->h_Data);
        const auto* message = static_cast<const IntuiMessage*>(raw);
        char line[64];
        // An update message carries a tag list in IAddress, so it is logged by its tags; the other
        // class the hook asks for, pointer moves, is logged by its position.
        if (message->Class == IDCMP_IDCMPUPDATE) {
            const auto* tags = static_cast<const TagItem*>(message->IAddress);
            std::snprintf(line, sizeof line, "hook update relverify=%d relcode=0x%x",
                findTagItem(LAYOUT_RelVerify, tags) != nullptr, static_cast<unsigned>(getTagData(LAYOUT_RelCode, 0, tags)));
        } else {
            std::snprintf(line, sizeof line, "hook 0x%x %d,%d", message->Class, message->MouseX, message->MouseY);
        }
        self->lines.push_back(line);
        return 0;
    }
    // Hands out the address of the hook member, so the HookLog has to outlive the window. The
    // tests declare it first, which destroys it last.
    std::vector<TagItem> tags()
    {
        return {{WINDOW_IDCMPHook, reinterpret_cast<uintptr_t>(&hook)},
            {WINDOW_IDCMPHookBits, IDCMP_IDCMPUPDATE | IDCMP_MOUSEMOVE}};
    }

    Hook hook{};
    std::vector<std::string> lines;
};

// Compares only the class bits but returns the results whole, so a caller can still check the
// gadget id in the low word, as in WMHI_GADGETUP | 7.
std::vector<uint32_t> ofClass(const std::vector<uint32_t>& results, uint32_t cls)
{
    std::vector<uint32_t> found;
    for (uint32_t result : results)
        if ((result & WMHI_CLASSMASK) == cls)
            found.push_back(result);
    return found;
}

class WindowInputTest : public ::testing::Test {
protected:
    // The scene's window: a container (id 1) holding the recording gadget, id 7, at 40,40 60x30.
    std::unique_ptr<SceneWindow> sceneWindow(test::RecordingGadgets& from, uint16_t id, std::vector<TagItem> extra = {})
    {
        Object* gadget = from.make(id, 40, 40, 60, 30);
        auto window = std::make_unique<SceneWindow>(headless.screen(), containers.make(1, {gadget}), std::move(extra));
        window->open();
        headless.settle();
        window->drain();
        return window;
    }
    // The screen point of a window point.
    void moveIn(const Window* window, int x, int y) { headless.move(window->LeftEdge + x, window->TopEdge + y); }

    // Members are destroyed in reverse order, and a test's local windows go before all of them.
    // The gadget classes and the screen therefore outlive the objects made from them.
    Watchdog watchdog;
    testing::Headless headless;
    test::Containers containers;
    test::RecordingGadgets mapGadgets{test::mapLikeBehaviour()};
    test::RecordingGadgets stickyGadgets{test::stickyBehaviour()};
};

TEST_F(WindowInputTest, AWindowsIdcmpSetFiltersTheClassesItsPortGets)
{
    struct Case {
        const char* name;
        uint32_t idcmp;
        std::vector<uint32_t> classes;
    };
    const Case cases[] = {
        {"the game's set", 0x048C0150,
         {IDCMP_ACTIVEWINDOW, IDCMP_MOUSEMOVE, IDCMP_GADGETHELP, IDCMP_MOUSEMOVE, IDCMP_GADGETHELP,
          IDCMP_INACTIVEWINDOW}},
        {"pointer moves only", IDCMP_MOUSEMOVE, {IDCMP_MOUSEMOVE, IDCMP_MOUSEMOVE}},
        {"activation only", IDCMP_ACTIVEWINDOW | IDCMP_INACTIVEWINDOW, {IDCMP_ACTIVEWINDOW, IDCMP_INACTIVEWINDOW}},
        {"gadget help only", IDCMP_GADGETHELP, {IDCMP_GADGETHELP, IDCMP_GADGETHELP}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This WA_IDCMP comes after the one SceneWindow sets itself, and the expected lists hold
        // only if the later value counts.
        SceneWindow first(headless.screen(), containers.make(1, {}),
            {{WA_IDCMP, c.idcmp}, {WA_Left, 100}, {WA_Top, 100}});
        SceneWindow second(headless.screen(), containers.make(1, {}), {{WA_Left, 450}, {WA_Top, 100}});
        // The second window opens first, so that the first one is activated last and has its
        // activation message waiting. The move then gives a move and a help message, and so does
        // the pointer's way to the second window; the press there deactivates the first. Nothing
        // is drained, because the port itself is examined.
        second.open();
        first.open();
        moveIn(first.window(), 150, 100);
        headless.click(second.window()->LeftEdge + 150, second.window()->TopEdge + 100);
        EXPECT_EQ(first.waitingClasses(), c.classes);
    }
}

TEST_F(WindowInputTest, TheHookSeesAPointerMoveBeforeItsResultIsReturned)
{
    HookLog hook;
    auto window = sceneWindow(mapGadgets, 7, hook.tags());
    moveIn(window->window(), 200, 100);
    // The loop runs over the finished vector, so the hook lines are already in the log when the
    // first result line is added. The one move gives two results but one hook line, as the hook
    // bits leave gadget help out.
    for (uint32_t result : window->drain()) {
        char line[32];
        std::snprintf(line, sizeof line, "result 0x%x", result);
        hook.lines.push_back(line);
    }
    const std::vector<std::string> expected{"hook 0x10 200,100", "result 0xf0000", "result 0x80000"};
    EXPECT_EQ(hook.lines, expected);
}

TEST_F(WindowInputTest, AMapLikeGadgetIsDrivenThroughItsProtocol)
{
    struct Case {
        const char* name;
        std::function<void(testing::Headless&, const Window*)> script;
        MethodLog methods;
        std::vector<uint32_t> gadgetUps;
        std::vector<std::string> hook;
    };
    // Window point 60,50 lies 20,10 inside the gadget at 40,40.
    const auto press = [](testing::Headless& h, const Window* w) {
        h.move(w->LeftEdge + 60, w->TopEdge + 50);
        h.press();
    };
    // In the first case the release finds no drag, so the gadget answers with GMR_VERIFY and a
    // gadget-up follows. In the second the third tick sets dragging, so the same release ends
    // without one. In the third the release comes at 200,100, which is 160,60 from the gadget's
    // corner and outside its 60x30, so it answers GMR_REUSE.
    const Case cases[] = {
        {"a click gives a gadget-up with the release code",
         [&](testing::Headless& h, const Window* w) {
             press(h, w);
             h.release();
         },
         {"GOACTIVE", "MOUSE 0xe8", "GOINACTIVE"}, {WMHI_GADGETUP | 7},
         {"hook 0x10 60,50", "hook update relverify=1 relcode=0xe8"}},
        {"three ticks start a drag, a wheel turns, the release ends it without a gadget-up",
         [&](testing::Headless& h, const Window* w) {
             press(h, w);
             h.tick(3);
             h.wheel(1);
             h.release();
         },
         {"GOACTIVE", "TIMER", "TIMER", "TIMER", "WHEEL 0,-1", "MOUSE 0xe8", "GOINACTIVE"}, {},
         {"hook 0x10 60,50"}},
        {"a release outside is handed on",
         [&](testing::Headless& h, const Window* w) {
             press(h, w);
             h.move(w->LeftEdge + 200, w->TopEdge + 100);
             h.release();
         },
         {"GOACTIVE", "MOUSE 0xff", "MOUSE 0xe8", "GOINACTIVE"}, {}, {"hook 0x10 60,50", "hook 0x10 200,100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookLog hook;
        auto window = sceneWindow(mapGadgets, 7, hook.tags());
        // All cases share one recording class, so its log would otherwise still hold the methods
        // of the case before.
        mapGadgets.clearLog();
        c.script(headless, window->window());
        EXPECT_EQ(mapGadgets.log(), c.methods);
        // This drain also runs the hook, so the check of hook.lines has to stay below it.
        EXPECT_EQ(ofClass(window->drain(), WMHI_GADGETUP), c.gadgetUps);
        EXPECT_EQ(hook.lines, c.hook);
    }
}

TEST_F(WindowInputTest, ButtonsGiveTheirCodesAndQualifiers)
{
    struct Case {
        int button;
        std::string down;
        std::string up;
        uint16_t held;
    };
    // Each release code is the press code with 0x80 added, for example 0x68 and 0xe8. Button 2 is
    // the middle one and button 3 the right one, so the codes do not rise with the button numbers.
    const Case cases[] = {
        {1, "MOUSE 0x68", "MOUSE 0xe8", IEQUALIFIER_LEFTBUTTON},
        {2, "MOUSE 0x6a", "MOUSE 0xea", IEQUALIFIER_MIDBUTTON},
        {3, "MOUSE 0x69", "MOUSE 0xe9", IEQUALIFIER_RBUTTON},
    };
    auto window = sceneWindow(stickyGadgets, 3);
    // After this click the sticky gadget stays active, so it hears the presses, moves and releases
    // of every case below.
    headless.clickGadget(window->window(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The port must be empty before the press, because the move's message is looked for at the
        // head of the list.
        window->drain();
        stickyGadgets.clearLog();
        headless.press(c.button);
        // From the second case on the pointer already stands at this point; the test counts on a
        // move to the same place still being delivered.
        moveIn(window->window(), 61, 50);
        MsgPort* port = window->port();
        // Only looks at the message and leaves it queued; the next case's drain takes it away.
        const auto* moved = reinterpret_cast<const IntuiMessage*>(getHead(&port->mp_MsgList));
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->Class, IDCMP_MOUSEMOVE);
        EXPECT_EQ(moved->Qualifier & IEQUALIFIER_BUTTONS, c.held);
        headless.release(c.button);
        EXPECT_EQ(stickyGadgets.log(), (MethodLog{c.down, "MOUSE 0xff", c.up}));
    }
}

TEST_F(WindowInputTest, AHandedOnClickReachesTheWindowUnderIt)
{
    auto first = sceneWindow(stickyGadgets, 3);
    auto second = sceneWindow(mapGadgets, 5, {{WA_Left, 450}});
    headless.clickGadget(first->window(), 3);
    ASSERT_EQ(first->window(), activeWindow());
    // Drops the activation changes caused by opening both windows and clicking the first, so that
    // the results below come from the second click alone.
    first->drain();
    second->drain();
    mapGadgets.clearLog();
    headless.clickGadget(second->window(), 5);
    // The sticky log was not cleared: its first two entries come from the click that made the
    // gadget active, the rest from the click on the other window.
    EXPECT_EQ(stickyGadgets.log(), (MethodLog{"GOACTIVE", "MOUSE 0xe8", "MOUSE 0xff", "MOUSE 0x68", "GOINACTIVE"}))
        << "the move reaches the active gadget, the press outside it is handed on";
    EXPECT_EQ(mapGadgets.log(), (MethodLog{"GOACTIVE", "MOUSE 0xe8", "GOINACTIVE"}));
    EXPECT_EQ(second->drain(), (std::vector<uint32_t>{WMHI_ACTIVE, WMHI_GADGETUP | 5}));
    EXPECT_EQ(ofClass(first->drain(), WMHI_INACTIVE), std::vector<uint32_t>{WMHI_INACTIVE});
}

TEST_F(WindowInputTest, ABusyWindowTakesNoGadgetInputAndShowsTheBusyPointerAfterHalfASecond)
{
    auto window = sceneWindow(mapGadgets, 7);
    const TagItem busy[] = {{WA_BusyPointer, 1}, {WA_PointerDelay, 1}, {TAG_DONE, 0}};
    setAttrs(window->object(), busy);
    // While the window is busy the click does not even reach the gadget as GM_GOACTIVE, hence the
    // empty method log.
    headless.clickGadget(window->window(), 7);
    EXPECT_TRUE(mapGadgets.log().empty());
    EXPECT_TRUE(ofClass(window->drain(), WMHI_GADGETUP).empty());
    EXPECT_FALSE(headless.shownPointer().busy);
    // The two steps add up to 500 ms: at 400 the normal pointer must still show, at 500 the busy
    // one.
    headless.advance(std::chrono::milliseconds{400});
    EXPECT_FALSE(headless.shownPointer().busy) << "not yet";
    headless.advance(std::chrono::milliseconds{100});
    EXPECT_TRUE(headless.shownPointer().busy);

    const TagItem idle[] = {{WA_BusyPointer, 0}, {TAG_DONE, 0}};
    // Going idle takes effect at once, without a delay, and the same click now gives its
    // gadget-up.
    setAttrs(window->object(), idle);
    EXPECT_FALSE(headless.shownPointer().busy);
    headless.clickGadget(window->window(), 7);
    EXPECT_EQ(ofClass(window->drain(), WMHI_GADGETUP), std::vector<uint32_t>{WMHI_GADGETUP | 7});
}

TEST_F(WindowInputTest, GadgetHelpNamesTheGadgetUnderThePointerOnEveryMove)
{
    auto window = sceneWindow(mapGadgets, 7);
    moveIn(window->window(), 50, 50);
    moveIn(window->window(), 60, 55);
    moveIn(window->window(), 200, 100);
    headless.move(700, 500);
    // The low word names what is under the pointer: 7 over the gadget, 0 at 200,100, although the
    // container with id 1 covers that point, and 65535 at 700,500, outside the window.
    EXPECT_EQ(ofClass(window->drain(), WMHI_GADGETHELP),
        (std::vector<uint32_t>{WMHI_GADGETHELP | 7, WMHI_GADGETHELP | 7, WMHI_GADGETHELP | 0, WMHI_GADGETHELP | 65535}));
}

TEST_F(WindowInputTest, TheWindowDumpListsEveryWindowAndGadget)
{
    auto orders = sceneWindow(mapGadgets, 7, {{WA_Title, reinterpret_cast<uintptr_t>("Orders")}, {WA_DragBar, 1}});
    auto reports = sceneWindow(stickyGadgets, 2, {{WA_Title, reinterpret_cast<uintptr_t>("Reports")}, {WA_Left, 450}});
    headless.moveToGadget(reports->window(), 2);
    // The button stays down during the dump so that the gadget is listed as active; it is released
    // only after the comparison.
    headless.press();
    const TagItem disabled[] = {{GA_Disabled, 1}, {TAG_DONE, 0}};
    setAttrs(testing::findGadget(orders->window(), 7), disabled);
    EXPECT_EQ(headless.dump(),
        "window \"Orders\" 0,19 328x184\n"
        "  gadget private:gadgetclass id=1 4,20 320x160\n"
        "    gadget private:gadgetclass id=7 40,40 60x30 disabled\n"
        "window \"Reports\" 450,19 328x184 active\n"
        "  gadget private:gadgetclass id=1 4,20 320x160\n"
        "    gadget private:gadgetclass id=2 40,40 60x30 active\n");
    headless.release();
}

TEST_F(WindowInputTest, AQueuedMessageOfADisposedGadgetIsDropped)
{
    auto window = sceneWindow(mapGadgets, 7);
    headless.clickGadget(window->window(), 7);
    const auto waiting = window->waitingClasses();
    // Makes sure the update really is queued before the gadget goes; otherwise its absence
    // afterwards would prove nothing.
    ASSERT_NE(std::find(waiting.begin(), waiting.end(), IDCMP_IDCMPUPDATE), waiting.end());
    disposeObject(testing::findGadget(window->window(), 7));
    const auto left = window->waitingClasses();
    EXPECT_EQ(std::find(left.begin(), left.end(), IDCMP_IDCMPUPDATE), left.end());
    EXPECT_TRUE(ofClass(window->drain(), WMHI_GADGETUP).empty());
}

TEST_F(WindowInputTest, ClosingAWindowFreesTheMessagesStillQueued)
{
    auto window = sceneWindow(mapGadgets, 7);
    // Nine moves, from x = 10 to 90, leave messages unread. The port belongs to the SceneWindow
    // and survives close(), so it can still be inspected after the window is gone.
    for (int x = 10; x < 100; x += 10)
        moveIn(window->window(), x, 50);
    ASSERT_FALSE(window->waitingClasses().empty());
    window->close();
    EXPECT_TRUE(window->waitingClasses().empty());
    EXPECT_EQ(window->window(), nullptr);
}

TEST_F(WindowInputTest, AnActiveGadgetIsMadeInactiveWhenDisposed)
{
    auto window = sceneWindow(stickyGadgets, 3);
    headless.clickGadget(window->window(), 3);
    // The sticky gadget is still active after its click, so disposing it has to send GM_GOINACTIVE
    // first; that is the third and last entry in the log.
    disposeObject(testing::findGadget(window->window(), 3));
    EXPECT_EQ(stickyGadgets.log(), (MethodLog{"GOACTIVE", "MOUSE 0xe8", "GOINACTIVE"}));
    headless.tick(2);
    EXPECT_EQ(stickyGadgets.log().size(), 3u) << "no tick reaches it any more";
}

} // namespace
} // namespace ui
