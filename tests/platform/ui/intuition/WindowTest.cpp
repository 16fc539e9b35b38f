/*
 * Checks windows opened directly with openWindowTagList and through window.class: their size and
 * place, depth order, dragging, hiding, menu strips, drawing, and the messages and signals of
 * their ports. The fixture's open() adds the screen, ends the tag list and remembers the window,
 * and the destructor closes what is remembered. A test that frees a port itself must close its
 * window before that and clear the list, or the window would be closed twice.
 */
#include "WindowScene.h"

#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/display/RastPort.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/WindowState.h"
#include "platform/ui/menus/GadToolsMenus.h"
#include "platform/ui/testing/CallRecorder.h"
#include "tests/Watchdog.h"
#include "tests/support/GoldenImage.h"
#include "tools/zel-gui-demo/WindowsScene.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct Box {
    int left, top, width, height;
    bool operator==(const Box&) const = default;
};

// GoogleTest prints a Box through this operator when a comparison fails, for example as 0,19
// 300x200.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.left << ',' << box.top << ' ' << box.width << 'x' << box.height;
}

Box boxOf(const Window* window)
{
    return {window->LeftEdge, window->TopEdge, window->Width, window->Height};
}

// A window hook that reads the window object's user data, as a program's hook does.
struct HookCount {
    HookCount()
    {
        hook.h_Entry = [](Hook* self, void* object, void*) -> uintptr_t {
            uintptr_t data = 0;
            // The value is not used; the call is there so that a CallRecorder can see a library
            // call made from inside a hook.
            getAttr(WINDOW_UserData, static_cast<Object*>(object), &data);
            ++static_cast<HookCount*>(self->h_Data)->calls;
            return 0;
        };
        hook.h_Data = this;
    }
    Hook hook{};
    int calls = 0;
};

class WindowTest : public ::testing::Test {
protected:
    Window* open(std::vector<TagItem> tags)
    {
        // Callers pass only the tags they care about: the screen goes in front and the terminator
        // behind, so a caller's list must not contain TAG_DONE.
        tags.insert(tags.begin(), {WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())});
        tags.push_back({TAG_DONE, 0});
        Window* window = openWindowTagList(tags.data());
        if (window)
            opened.push_back(window);
        return window;
    }
    // The destructor body runs before the members are destroyed, so the windows close while the
    // headless screen still exists.
    ~WindowTest() override
    {
        for (Window* window : opened)
            closeWindow(window);
    }

    Watchdog watchdog;
    testing::Headless headless;
    std::vector<Window*> opened;
};

TEST_F(WindowTest, AWindowIsSizedAndPlacedByItsTags)
{
    struct Case {
        const char* name;
        std::vector<TagItem> tags;
        Box box;
    };
    // The screen is 800x600 with a 19 pixel bar, so a window at the default top can be at most 600
    // - 19 = 581 high. In the moving case 700 + 300 passes 800 and 550 + 100 passes 600, so both
    // edges come back to 500. The frame adds 8 to the inner width and 24 to the inner height:
    // 100x50 becomes 108x74. The case limited by a maximum gives no height and gets the default of
    // 100.
    const Case cases[] = {
        {"under the screen bar by default", {{WA_Width, 300}, {WA_Height, 200}}, {0, 19, 300, 200}},
        {"at least the minimum size", {{WA_Width, 100}, {WA_Height, 80}, {WA_MinWidth, 640}, {WA_MinHeight, 400}},
         {0, 19, 640, 400}},
        {"no more than the maximum", {{WA_Width, 500}, {WA_MaxWidth, 320}, {WA_MaxHeight, uintptr_t(-1)}},
         {0, 19, 320, 100}},
        {"shrunk to the screen", {{WA_Width, 1000}, {WA_Height, 900}, {WA_AutoAdjust, 1}}, {0, 19, 800, 581}},
        {"moved into the screen", {{WA_Left, 700}, {WA_Top, 550}, {WA_Width, 300}, {WA_Height, 100}, {WA_AutoAdjust, 1}},
         {500, 500, 300, 100}},
        {"the inside and the frame", {{WA_InnerWidth, 100}, {WA_InnerHeight, 50}}, {0, 19, 108, 74}},
        {"a borderless window has no frame", {{WA_InnerWidth, 100}, {WA_InnerHeight, 50}, {WA_Borderless, 1}},
         {0, 19, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window* window = open(c.tags);
        ASSERT_TRUE(window);
        EXPECT_EQ(boxOf(window), c.box);
    }
}

TEST_F(WindowTest, WindowClassPlacesItsWindowAtTheRootsNominalSize)
{
    test::Containers containers;
    struct Case {
        const char* name;
        uintptr_t position;
        Box box;
    };
    // The 320x160 root plus the frame gives 328x184. Centring across is (800 - 328) / 2 = 236;
    // down, it uses the space under the bar, 19 + (581 - 184) / 2 = 217 after rounding down. Under
    // the pointer at 600,400 the corner is 600 - 164 = 436 and 400 - 92 = 308.
    const Case cases[] = {
        {"top left under the bar", WPOS_TOPLEFT, {0, 19, 328, 184}},
        {"centred on the screen", WPOS_CENTERSCREEN, {236, 217, 328, 184}},
        {"under the pointer", WPOS_CENTERMOUSE, {436, 308, 328, 184}},
    };
    headless.move(600, 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SceneWindow window(headless.screen(), containers.make(1, {}), {{WINDOW_Position, c.position}});
        Window* shown = window.open();
        ASSERT_TRUE(shown);
        EXPECT_EQ(boxOf(shown), c.box);
        IBox root{};
        ASSERT_TRUE(gadgetBox(testing::findGadget(shown, 1), shown, 0, 0, &root));
        EXPECT_EQ((Box{root.Left, root.Top, root.Width, root.Height}), (Box{4, 20, 320, 160})) << "the inside";
    }
}

TEST_F(WindowTest, WindowClassOpeningAndInputAreOneCallOfTheProgramEach)
{
    test::Containers containers;
    HookCount hook;
    test::SceneWindow window(headless.screen(), containers.make(1, {}),
        {{WINDOW_IDCMPHook, reinterpret_cast<uintptr_t>(&hook.hook)}, {WINDOW_IDCMPHookBits, IDCMP_MOUSEMOVE}});
    // Created after the window object, so that the calls of the SceneWindow constructor are not
    // recorded.
    testing::CallRecorder recorder;
    window.open();
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"doMethod", "activateWindow"}));
    headless.move(100, 100);
    // Clearing after the move leaves only what the drain records. drain() itself calls just
    // doMethod, so the single getAttr must come from the hook, which the single move triggers
    // once.
    recorder.clear();
    window.drain();
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(recorder.callsNamed("getAttr").size(), 1u) << "the hook's own call is the program's";
}

TEST_F(WindowTest, WindowClassShowsTheStripOfItsMenuStripAttributeWhileOpen)
{
    const NewMenu entries[] = {{NM_TITLE, "Game", nullptr, 0, 0, nullptr}, {NM_ITEM, "New", "N", 0, 0, nullptr},
        {NM_END, nullptr, nullptr, 0, 0, nullptr}};
    Menu* strip = createMenusA(entries, nullptr);
    ASSERT_TRUE(strip);
    test::Containers containers;
    test::SceneWindow window(headless.screen(), containers.make(1, {}),
        {{WINDOW_MenuStrip, reinterpret_cast<uintptr_t>(strip)}});
    Window* shown = window.open();
    ASSERT_TRUE(shown);
    EXPECT_EQ(windowMenuStrip(shown), strip) << "set before the window opened";
    // A null strip takes the menus off the open window but does not free them; the test puts the
    // same strip back below.
    const TagItem none[] = {{WINDOW_MenuStrip, 0}, {TAG_DONE, 0}};
    setAttrs(window.object(), none);
    EXPECT_EQ(windowMenuStrip(shown), nullptr);
    const TagItem again[] = {{WINDOW_MenuStrip, reinterpret_cast<uintptr_t>(strip)}, {TAG_DONE, 0}};
    setAttrs(window.object(), again);
    EXPECT_EQ(windowMenuStrip(shown), strip) << "set while open";
    // The strip is an attribute of the window object, not of the open window, so closing keeps it
    // and the next opening shows it again.
    window.close();
    shown = window.open();
    EXPECT_EQ(windowMenuStrip(shown), strip) << "opened again";
    // The window must be closed before the strip it shows is freed.
    window.close();
    freeMenus(strip);
}

TEST_F(WindowTest, AHiddenWindowStaysOpenOutOfViewAndTakesNoInput)
{
    Window* below = open({{WA_Left, 100}, {WA_Top, 100}, {WA_Width, 200}, {WA_Height, 100}});
    Window* above = open({{WA_Left, 100}, {WA_Top, 100}, {WA_Width, 200}, {WA_Height, 100}, {WA_Hidden, 1}});
    ASSERT_TRUE(below && above);
    // Both windows cover the same box and the hidden one was opened last, so it would take this
    // click if it were visible. Once shown, it takes the same click.
    headless.click(150, 150);
    EXPECT_EQ(activeWindow(), below) << "the click passes the hidden window";
    const TagItem show[] = {{WA_Hidden, 0}, {TAG_DONE, 0}};
    setWindowAttrs(above, show);
    headless.click(150, 150);
    EXPECT_EQ(activeWindow(), above);
    EXPECT_TRUE(isOpenWindow(above));
}

TEST_F(WindowTest, TheDepthGadgetSendsTheFrontWindowBackAndTheDragBarMovesIt)
{
    Window* back = open({{WA_Left, 100}, {WA_Top, 100}, {WA_Width, 300}, {WA_Height, 200}, {WA_DepthGadget, 1}});
    Window* front = open({{WA_Left, 100}, {WA_Top, 100}, {WA_Width, 300}, {WA_Height, 200}, {WA_DepthGadget, 1},
        {WA_DragBar, 1}, {WA_Title, reinterpret_cast<uintptr_t>("Front")}});
    ASSERT_TRUE(back && front);
    // Lists the windows from front to back, as pointers to the public records that open()
    // returned.
    const auto order = [this] {
        std::vector<Window*> windows;
        for (detail::WindowState* state : detail::windowsOf(headless.screen()))
            windows.push_back(&state->record);
        return windows;
    };
    EXPECT_EQ(order(), (std::vector<Window*>{front, back}));
    // The point lies 5 pixels from the right edge, in the depth gadgets of both windows, which
    // cover each other exactly. The first click hits the front window's gadget; the second, at the
    // same point, hits the gadget of the window now on top and restores the order.
    headless.click(100 + 300 - 5, 105);
    EXPECT_EQ(order(), (std::vector<Window*>{back, front}));
    headless.click(100 + 300 - 5, 105);
    EXPECT_EQ(order(), (std::vector<Window*>{front, back})) << "the back window's gadget brings it in front";

    headless.move(150, 105);
    headless.press();
    headless.move(250, 155);
    headless.release();
    // The drag covers 100 across and 50 down, so the corner goes from 100,100 to 200,150 and the
    // size stays.
    EXPECT_EQ(boxOf(front), (Box{200, 150, 300, 200}));
}

TEST_F(WindowTest, WindowsShowOverTheBackdropInTheirFrames)
{
    // Storing the scene's windows in the fixture's list lets the destructor close them.
    opened = demo::openWindowsScene(headless.screen());
    ASSERT_EQ(opened.size(), 3u);
    headless.settle();
    const auto shown = headless.capture();
    ASSERT_TRUE(shown);
    test::expectMatchesGolden(*shown, "windows");
}

TEST_F(WindowTest, AGadgetOfTheWindowItselfReportsItsReleaseAsAGadgetUp)
{
    test::RecordingGadgets gadgets(test::mapLikeBehaviour());
    const TagItem portTags[] = {{ASOPORT_AllocSig, 1}, {TAG_DONE, 0}};
    auto* port = static_cast<MsgPort*>(allocSysObject(ASOT_PORT, portTags));
    ASSERT_TRUE(port);
    // The window asks for both kinds of message, to show that a gadget added directly reports as
    // IDCMP_GADGETUP with the release code, and that no update message follows. Activation is not
    // in the set, so it queues nothing.
    Window* window = open({{WA_Width, 300}, {WA_Height, 200}, {WA_UserPort, reinterpret_cast<uintptr_t>(port)},
        {WA_IDCMP, IDCMP_GADGETUP | IDCMP_IDCMPUPDATE}, {WA_Activate, 1}});
    Object* gadget = gadgets.make(4, 20, 30, 50, 20);
    addGadget(window, gadget);
    headless.clickGadget(window, 4);
    auto* message = reinterpret_cast<IntuiMessage*>(getMsg(port));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Class, IDCMP_GADGETUP);
    EXPECT_EQ(message->Code, SELECTUP);
    EXPECT_EQ(message->IAddress, gadget);
    replyMsg(&message->ExecMessage);
    EXPECT_EQ(getMsg(port), nullptr);
    // The gadget goes before its class, a local of this test, and the window before the port it
    // sends to. Clearing the list keeps the fixture from closing the window again.
    disposeObject(gadget);
    closeWindow(window);
    opened.clear();
    freeSysObject(ASOT_PORT, port);
}

TEST_F(WindowTest, AGadgetMethodSentForAWindowGetsItsScreenRastPortAndDrawInfo)
{
    GadgetInfo seen{};
    display::RastPort* drawnInto = nullptr;
    test::TestClass renders("gadgetclass", 0, [&](IClass* cls, Object* object, Msg* message) -> uintptr_t {
        if (message->MethodID != GM_RENDER)
            return doSuperMethod(cls, object, message);
        auto* render = static_cast<gpRender*>(message);
        // Copied by value so that its fields can be compared after the method has returned.
        seen = *render->gpr_GInfo;
        drawnInto = render->gpr_RPort;
        return 1;
    });
    Window* window = open({{WA_Width, 300}, {WA_Height, 200}});
    ASSERT_TRUE(window);
    Object* gadget = newObject(renders.get(), nullptr, nullptr);
    // The gadget info and rastport are left null on purpose: doGadgetMethod has to supply them for
    // the call and restore the message afterwards. The gadget is never added to the window, which
    // is passed alongside it.
    gpRender render{{GM_RENDER}, nullptr, nullptr, GREDRAW_REDRAW};
    EXPECT_EQ(doGadgetMethod(gadget, window, nullptr, &render), 1u);
    EXPECT_EQ(seen.gi_Window, window);
    EXPECT_EQ(seen.gi_Screen, headless.screen());
    EXPECT_EQ(seen.gi_RastPort, window->RPort);
    ASSERT_TRUE(seen.gi_DrInfo);
    EXPECT_EQ(seen.gi_DrInfo->dri_Screen, headless.screen());
    EXPECT_EQ(drawnInto, window->RPort);
    EXPECT_EQ(render.gpr_RPort, nullptr) << "the message is given back as it was";
    disposeObject(gadget);
}

TEST_F(WindowTest, APortRaisesItsSignalForEveryMessageAndRepliesFreeTheLayersMessages)
{
    const int bit = platform::allocSignal();
    ASSERT_GE(bit, 0);
    // With ASOPORT_AllocSig at 0 the port uses the bit given here instead of allocating one, so
    // the bit stays the test's to free.
    const TagItem portTags[] = {{ASOPORT_AllocSig, 0}, {ASOPORT_Signal, static_cast<uintptr_t>(bit)}, {TAG_DONE, 0}};
    auto* port = static_cast<MsgPort*>(allocSysObject(ASOT_PORT, portTags));
    ASSERT_TRUE(port);
    EXPECT_EQ(port->mp_SigBit, bit);
    Window* window = open({{WA_Width, 200}, {WA_Height, 100}, {WA_UserPort, reinterpret_cast<uintptr_t>(port)},
        {WA_IDCMP, IDCMP_ACTIVEWINDOW}});
    ASSERT_TRUE(window);
    // Clears the bit first, so that the signal found afterwards can only come from the activation
    // message.
    platform::takeSignals(uint32_t{1} << bit);
    activateWindow(window);
    EXPECT_EQ(platform::takeSignals(uint32_t{1} << bit), uint32_t{1} << bit);
    auto* message = reinterpret_cast<IntuiMessage*>(getMsg(port));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Class, IDCMP_ACTIVEWINDOW);
    EXPECT_EQ(message->IDCMPWindow, window);
    replyMsg(&message->ExecMessage);
    EXPECT_EQ(getMsg(port), nullptr);
    // Taken down in order of use: the window sends to the port, and the port signals the bit.
    closeWindow(window);
    opened.clear();
    freeSysObject(ASOT_PORT, port);
    platform::freeSignal(bit);
}

} // namespace
} // namespace ui
