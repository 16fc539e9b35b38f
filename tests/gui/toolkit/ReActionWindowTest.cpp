// The toolkit window on a headless screen: opening and closing with their events, the close
// action, the IDCMP set and hook, busy state and pointers, the menu strip, and the dispatch of
// the window's input to gadgets and listeners, including listeners that close their own window.

#include "TestObjects.h"
#include "TestScreen.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Cursor.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/MenuListener.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/Size.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/WindowEvent.h"
#include "gui/toolkit/WindowListener.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/testing/Headless.h"
#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "tests/TemporaryDirectory.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::TestGadget;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;
using Tags = std::vector<std::pair<uint32_t, uintptr_t>>;

// A gadget that records what its window hands it and may run an action on any of it. It counts
// each input once more after the action: a gadget freed by its action would be written to.
class RecordingGadget : public TestGadget {
public:
    explicit RecordingGadget(const char* className = "button.gadget")
        : TestGadget(className)
    {
        setAttrs({{ui::GA_RelVerify, 1}});
    }
    void gadgetUp(const ButtonState& buttons, const Location& location) override
    {
        ++ups;
        lastButtons = buttons;
        lastLocation = location;
        act();
    }
    void gadgetHelp() override
    {
        ++helps;
        act();
    }
    void update(const TagItem*) override
    {
        ++updates;
        act();
    }

    int ups = 0;
    int helps = 0;
    int updates = 0;
    int handled = 0;
    ButtonState lastButtons;
    Location lastLocation;
    std::function<void()> onInput;

private:
    void act()
    {
        if (onInput)
            onInput();
        ++handled;
    }
};

// A window's root layout of recording gadgets: the root is gadget 1, its children 2, 3, ...
class TestRoot : public ReActionRootLayout {
public:
    TestRoot(const VideoScreen& screen, int children)
        : ReActionRootLayout(screen)
    {
        for (int i = 0; i < children; ++i) {
            auto child = std::make_shared<RecordingGadget>();
            add(child);
            m_children.push_back(child.get());
        }
    }
    RecordingGadget& child(size_t index) { return *m_children.at(index); }

private:
    std::vector<RecordingGadget*> m_children;
};

struct EventLog : WindowListener {
    void windowOpened(WindowEvent& event) override { record(event); }
    void windowClosed(WindowEvent& event) override
    {
        record(event);
        if (onClosed)
            onClosed();
    }
    void windowActivated(WindowEvent& event) override { record(event); }
    void windowDeactivated(WindowEvent& event) override { record(event); }
    void record(const WindowEvent& event) { codes.push_back(event.getCode()); }

    std::vector<int32_t> codes;
    std::function<void()> onClosed;
};

class ReActionWindowTest : public ::testing::Test {
protected:
    // A dialog window with a root of the given children and the event log as its listener.
    std::unique_ptr<ReActionWindow> makeWindow(int children = 2)
    {
        auto window = std::make_unique<ReActionWindow>(&screen.video(), false);
        auto made = std::make_shared<TestRoot>(screen.video(), children);
        window->setRootLayout(made);
        root = made.get();
        rootRef = made;
        window->setWindowListener(&log);
        return window;
    }
    // Hands the window's port a message of the window, as the input engine would.
    void post(ReActionWindow& window, ui::IntuiMessage& message)
    {
        uintptr_t open = 0;
        ui::getAttr(ui::WINDOW_Window, window.getObject(), &open);
        auto* intuition = reinterpret_cast<ui::Window*>(open);
        message.ExecMessage.mn_ReplyPort = nullptr;
        message.IDCMPWindow = intuition;
        ui::putMsg(intuition->UserPort, &message.ExecMessage);
    }
    ui::Window* intuitionOf(ReActionWindow& window)
    {
        uintptr_t open = 0;
        ui::getAttr(ui::WINDOW_Window, window.getObject(), &open);
        return reinterpret_cast<ui::Window*>(open);
    }

    test::TestScreen screen;
    ui::testing::Headless& headless = screen.headless();
    EventLog log;
    // The window owns its root: the root's object is the window object's.
    TestRoot* root = nullptr;
    std::weak_ptr<TestRoot> rootRef;
};

TEST_F(ReActionWindowTest, EachOpenAndCloseSendsItsEventOnceAndRepeatsDoNothing)
{
    auto window = makeWindow();
    window->open();
    window->open();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(ui::activeWindow(), intuitionOf(*window));
    window->close();
    window->close();
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 301}));
    window->open();
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(log.codes.back(), 300);
}

TEST_F(ReActionWindowTest, WithoutARootLayoutOpenDoesNothing)
{
    ReActionWindow window(&screen.video(), true);
    window.setWindowListener(&log);
    window.open();
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(log.codes.empty());
}

TEST_F(ReActionWindowTest, CloseActionOneDeletesTheWindowAfterItsListenerHeardTheClose)
{
    auto* window = makeWindow().release();
    window->setCloseAction(ReActionWindow::DELETE_ON_CLOSE);
    std::weak_ptr<TestRoot> rootSeen = rootRef;
    bool aliveAt301 = false;
    log.onClosed = [&] { aliveAt301 = !rootSeen.expired(); };
    window->open();
    window->close();
    EXPECT_TRUE(aliveAt301);
    EXPECT_TRUE(rootSeen.expired());
    EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 301}));
}

TEST_F(ReActionWindowTest, DestroyingAnOpenWindowClosesItOnceWhateverItsCloseAction)
{
    for (int32_t action : {0, 1}) {
        SCOPED_TRACE(action);
        log.codes.clear();
        auto window = makeWindow();
        window->setCloseAction(action);
        window->open();
        window.reset();
        EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 301}));
    }
}

TEST_F(ReActionWindowTest, OpenAsksForTheWindowsInputAndHooksMovesAndUpdates)
{
    auto window = makeWindow();
    ui::testing::CallRecorder recorder;
    window->open();
    bool found = false;
    for (const ui::testing::RecordedCall& call : recorder.callsNamed("setAttrs")) {
        if (call.tags.empty() || call.tags.front().first != ui::WA_IDCMP)
            continue;
        found = true;
        ASSERT_EQ(call.tags.size(), 3u);
        EXPECT_EQ(call.tags[0].second, 0x048C0150u);
        EXPECT_EQ(call.tags[1].first, ui::WINDOW_IDCMPHook);
        EXPECT_NE(call.tags[1].second, 0u);
        EXPECT_EQ(call.tags[2].first, ui::WINDOW_IDCMPHookBits);
        EXPECT_EQ(call.tags[2].second, 0x00800010u);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(intuitionOf(*window)->IDCMPFlags, 0x048C0150u);
}

TEST_F(ReActionWindowTest, EachOpenMeasuresTheRootLayoutAfresh)
{
    auto window = makeWindow(0);
    auto button = ReActionButton::create(std::string("A"));
    root->add(button);
    window->open();
    const Size before = root->getMinimumSize(screen.video());
    window->close();
    // A change made past the toolkit, which the layout is not told of: only the flush at the
    // next open shows it.
    const std::string wide(30, 'W');
    const TagItem text[] = {{ui::GA_Text, reinterpret_cast<uintptr_t>(wide.c_str())}, {TAG_END, 0}};
    ui::setAttrs(button->getObject(), text);
    EXPECT_EQ(root->getMinimumSize(screen.video()).getWidth(), before.getWidth());
    window->open();
    EXPECT_GT(root->getMinimumSize(screen.video()).getWidth(), before.getWidth());
}

TEST_F(ReActionWindowTest, AttachGivesTheTreeIdsInOrderAndCloseEmptiesTheRegistry)
{
    auto window = makeWindow(2);
    window->open();
    EXPECT_EQ(root->child(0).id(), 2);
    EXPECT_EQ(root->child(1).id(), 3);
    window->close();
    window->reattach();
    root->child(0).ups = 0;
    window->dispatchGadgetUp(2);
    EXPECT_EQ(root->child(0).ups, 0);
}

TEST_F(ReActionWindowTest, AClickReachesTheGadgetWithThePositionTheHookRecorded)
{
    auto window = makeWindow(2);
    window->open();
    headless.settle();
    window->handleInput();
    RecordingGadget& second = root->child(1);
    ASSERT_TRUE(headless.clickGadget(intuitionOf(*window), second.id()));
    window->handleInput();
    EXPECT_EQ(second.ups, 1);
    ui::IBox box{};
    ui::gadgetBox(second.getObject(), intuitionOf(*window), 0, 0, &box);
    EXPECT_EQ(second.lastLocation.x, box.Left + box.Width / 2);
    EXPECT_EQ(second.lastLocation.y, box.Top + box.Height / 2);
    EXPECT_EQ(root->child(0).ups, 0);
}

TEST_F(ReActionWindowTest, TheInputSignalDrainsTheWindowThroughTheWait)
{
    auto window = makeWindow(1);
    window->open();
    headless.settle();
    ASSERT_TRUE(headless.clickGadget(intuitionOf(*window), root->child(0).id()));
    SystemProcess::instance().wait();
    EXPECT_EQ(root->child(0).ups, 1);
}

TEST_F(ReActionWindowTest, UpdatesGoToTheGadgetTheyNameAndLayoutReleasesRecordThePointer)
{
    auto window = makeWindow(1);
    window->open();
    window->handleInput();
    RecordingGadget& gadget = root->child(0);
    const TagItem named[] = {{TAG_USER + 1, reinterpret_cast<uintptr_t>(&gadget)}, {TAG_END, 0}};
    ui::IntuiMessage update{};
    update.Class = ui::IDCMP_IDCMPUPDATE;
    update.IAddress = const_cast<TagItem*>(named);
    update.MouseX = 50;
    post(*window, update);
    const TagItem release[] = {{ui::LAYOUT_RelVerify, 1}, {ui::LAYOUT_RelCode, 0xE8},
        {ui::GA_ID, gadget.id()}, {TAG_END, 0}};
    ui::IntuiMessage up{};
    up.Class = ui::IDCMP_IDCMPUPDATE;
    up.IAddress = const_cast<TagItem*>(release);
    up.MouseX = 12;
    up.MouseY = 34;
    post(*window, up);
    window->handleInput();
    EXPECT_EQ(gadget.updates, 1);
    EXPECT_EQ(gadget.ups, 1);
    EXPECT_TRUE(gadget.lastButtons.isLeft());
    EXPECT_EQ(gadget.lastLocation.x, 12);
    EXPECT_EQ(gadget.lastLocation.y, 34);
}

TEST_F(ReActionWindowTest, GadgetHelpClearsOnChangeAndHelpsOnRepeats)
{
    // The root and six children: the sixth child is gadget 7.
    auto window = makeWindow(6);
    window->open();
    window->handleInput();
    int cleared = 0;
    window->connectHelpCleared([&cleared] { ++cleared; });
    window->dispatchGadgetHelp(0); // the last help id starts at nothing
    cleared = 0;
    RecordingGadget& seventh = root->child(5);
    ASSERT_EQ(seventh.id(), 7);
    ui::IntuiMessage help[3]{};
    for (int i = 0; i < 3; ++i) {
        help[i].Class = ui::IDCMP_GADGETHELP;
        help[i].Code = i < 2 ? 7 : 0;
        post(*window, help[i]);
    }
    window->handleInput();
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(seventh.helps, 2);

    window->setBusy(true);
    window->dispatchGadgetHelp(7);
    EXPECT_EQ(cleared, 2);
    window->setBusy(false);
    window->dispatchGadgetHelp(0);
    EXPECT_EQ(cleared, 3); // the busy message did not make 7 the last id
}


TEST_F(ReActionWindowTest, TheWindowObjectIsMadeWithTheTagsOfItsKind)
{
    const VideoScreen& video = screen.video();
    const auto self = [](const ReActionWindow& window) { return reinterpret_cast<uintptr_t>(&window); };
    const auto screenWord = reinterpret_cast<uintptr_t>(video.getScreen());
    for (bool backdrop : {true, false}) {
        SCOPED_TRACE(backdrop);
        CallRecorder recorder;
        ReActionWindow window(&screen.video(), backdrop);
        const auto newObjects = recorder.callsNamed("newObject");
        ASSERT_EQ(newObjects.size(), 1u);
        const auto ports = recorder.callsNamed("allocSysObject");
        ASSERT_EQ(ports.size(), 1u);
        EXPECT_EQ(ports[0].method, ui::ASOT_PORT);
        ASSERT_EQ(ports[0].tags.size(), 2u);
        EXPECT_EQ(ports[0].tags[0], std::make_pair(ui::ASOPORT_AllocSig, uintptr_t{0}));
        EXPECT_EQ(ports[0].tags[1].first, ui::ASOPORT_Signal);
        Tags expected;
        if (backdrop) {
            expected = {{ui::WA_Borderless, 1}, {ui::WA_Backdrop, 1}, {ui::WA_SmartRefresh, 1},
                {ui::WA_NoCareRefresh, 1}, {ui::WA_AutoAdjust, 1}, {ui::WA_NewLookMenus, 1},
                {ui::WA_ReportMouse, 1}, {ui::WA_PubScreen, screenWord},
                {ui::WA_Width, 800},
                {ui::WA_Height, static_cast<uintptr_t>(600 - video.getScreen()->BarHeight - 1)},
                {ui::WINDOW_GadgetHelp, 1}, {ui::WINDOW_Position, ui::WPOS_TOPLEFT}};
        } else {
            expected = {{ui::WA_DepthGadget, 1}, {ui::WA_SmartRefresh, 1}, {ui::WA_NoCareRefresh, 1},
                {ui::WA_AutoAdjust, 1}, {ui::WA_NewLookMenus, 1}, {ui::WA_ReportMouse, 1},
                {ui::WA_PubScreen, screenWord}, {ui::WA_MinWidth, 640}, {ui::WA_MinHeight, 400},
                {ui::WA_MaxWidth, ~uintptr_t{0}}, {ui::WA_MaxHeight, ~uintptr_t{0}}, {ui::WINDOW_GadgetHelp, 1}};
        }
        const Tags& tags = newObjects[0].tags;
        ASSERT_EQ(tags.size(), expected.size() + 2);
        EXPECT_EQ(Tags(tags.begin(), tags.end() - 2), expected);
        EXPECT_EQ(tags[tags.size() - 2].first, ui::WINDOW_SharedPort);
        EXPECT_NE(tags[tags.size() - 2].second, 0u);
        EXPECT_EQ(tags.back(), std::make_pair(ui::WINDOW_UserData, self(window)));
        // The port raises the bit it was given: the window's input signal.
        const auto* port = reinterpret_cast<const ui::MsgPort*>(tags[tags.size() - 2].second);
        EXPECT_EQ(static_cast<uintptr_t>(port->mp_SigBit), ports[0].tags[1].second);
    }
}

TEST_F(ReActionWindowTest, AWindowThatCannotBeMadeLeavesNothingBehind)
{
    struct Case {
        const char* name;
        const char* failing;
        size_t portsFreed;
    };
    for (const Case& c : {Case{"no port", "allocSysObject", 0}, Case{"no window object", "newObject", 1}}) {
        SCOPED_TRACE(c.name);
        CallRecorder recorder;
        FaultPlan faults;
        faults.fail(c.failing);
        EXPECT_THROW(ReActionWindow(&screen.video(), false), std::bad_alloc);
        EXPECT_TRUE(faults.spent());
        EXPECT_EQ(recorder.callsNamed("freeSysObject").size(), c.portsFreed);
    }
}

TEST_F(ReActionWindowTest, AWindowThatDoesNotOpenStaysClosedAndSendsNothing)
{
    ui::Screen unknown{}; // a screen the layer does not know: no window opens on it
    const TagItem tags[] = {{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(&unknown)}, {TAG_END, 0}};
    test::TestWindow window("window.class", tags);
    window.setWindowListener(&log);
    window.setRootLayout(std::make_shared<TestRoot>(screen.video(), 1));
    EXPECT_THROW(window.open(), std::bad_alloc);
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(log.codes.empty());
}

// A root whose attach fails.
class FailingRoot : public ReActionRootLayout {
public:
    using ReActionRootLayout::ReActionRootLayout;
    void attach() override { throw std::runtime_error("attach"); }
};

TEST_F(ReActionWindowTest, AnAttachThatFailsClosesTheWindowAgain)
{
    ReActionWindow window(&screen.video(), false);
    window.setWindowListener(&log);
    window.setRootLayout(std::make_shared<FailingRoot>(screen.video()));
    EXPECT_THROW(window.open(), std::runtime_error);
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(log.codes.empty());
    EXPECT_EQ(ui::activeWindow(), nullptr);
}

TEST_F(ReActionWindowTest, OperationsSetTheirAttributesInOneTagList)
{
    struct Case {
        const char* name;
        std::function<void(ReActionWindow&)> operation;
        std::vector<Tags> setAttrs; // one entry per call
    };
    const Case cases[] = {
        {"centre of the screen", [](ReActionWindow& w) { w.setPosition(0); }, {{{ui::WINDOW_Position, 1}}}},
        {"under the mouse", [](ReActionWindow& w) { w.setPosition(1); }, {{{ui::WINDOW_Position, 2}}}},
        {"another position", [](ReActionWindow& w) { w.setPosition(2); }, {}},
        {"to front", [](ReActionWindow& w) { w.toFront(); }, {{{ui::WINDOW_FrontBack, 1}}}},
        {"to back", [](ReActionWindow& w) { w.toBack(); }, {{{ui::WINDOW_FrontBack, 0}}}},
        {"hidden", [](ReActionWindow& w) { w.setWindowOption(true); }, {{{ui::WA_Hidden, 1}}}},
        {"shown", [](ReActionWindow& w) { w.setWindowOption(false); }, {{{ui::WA_Hidden, 0}}}},
        {"busy", [](ReActionWindow& w) { w.setBusy(true); }, {{{ui::WA_BusyPointer, 1}, {ui::WA_PointerDelay, 1}}}},
        {"not busy, the default pointer while closed", [](ReActionWindow& w) { w.setBusy(false); },
            {{{ui::WA_BusyPointer, 0}}, {{ui::WA_Pointer, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReActionWindow window(&screen.video(), false);
        CallRecorder recorder;
        c.operation(window);
        std::vector<Tags> seen;
        for (const auto& call : recorder.callsNamed("setAttrs"))
            seen.push_back(call.tags);
        EXPECT_EQ(seen, c.setAttrs);
    }
}

TEST_F(ReActionWindowTest, TheTitleIsTheWindowsOwnCopy)
{
    ReActionWindow window(&screen.video(), false);
    CallRecorder recorder;
    window.setTitle(std::string("Purchase") + " Units");
    const auto calls = recorder.callsNamed("setAttrs");
    ASSERT_EQ(calls.size(), 1u);
    const Tags& tags = calls[0].tags;
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].first, ui::WA_Title);
    // The temporary is gone: the pointer must still read the title.
    EXPECT_STREQ(reinterpret_cast<const char*>(tags[0].second), "Purchase Units");
    EXPECT_EQ(tags[1], (std::pair<uint32_t, uintptr_t>{ui::WA_DragBar, 1}));
}

TEST_F(ReActionWindowTest, EventsOutsideTheFourAndWindowsWithoutListenerReachNobody)
{
    ReActionWindow window(&screen.video(), false);
    window.setWindowListener(&log);
    for (int32_t code : {299, 300, 301, 302, 303, 304}) {
        WindowEvent event(&window, code);
        window.sendWindowEvent(event);
    }
    window.setWindowListener(nullptr);
    WindowEvent opened(&window, WindowEvent::OPENED);
    window.sendWindowEvent(opened);
    EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 301, 302, 303}));
}

TEST_F(ReActionWindowTest, ReleasesWhileClosedUnattachedOrBusyAreDropped)
{
    struct Case {
        const char* name;
        std::function<void(ReActionWindow&)> state;
        int ups;
    };
    const Case cases[] = {
        {"open and attached", [](ReActionWindow&) {}, 1},
        {"busy", [](ReActionWindow& w) { w.setBusy(true); }, 0},
        {"unattached", [](ReActionWindow& w) { w.invalidate(); }, 0},
        {"closed", [](ReActionWindow& w) { w.close(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow(1);
        window->open();
        window->handleInput();
        const uint16_t id = root->child(0).id();
        c.state(*window);
        window->dispatchGadgetUp(id);
        window->dispatchGadgetUp(99);
        EXPECT_EQ(root->child(0).ups, c.ups);
    }
}

TEST_F(ReActionWindowTest, ReattachGivesAChangedTreeItsIdsOnlyWhileOpen)
{
    auto window = makeWindow(1);
    window->reattach();
    window->open();
    window->invalidate();
    window->dispatchGadgetUp(2);
    EXPECT_EQ(root->child(0).ups, 0);
    window->reattach();
    window->dispatchGadgetUp(root->child(0).id());
    EXPECT_EQ(root->child(0).ups, 1);
}

// A change of the tree numbers only what it added, after the last id given and past the ids another
// window gave since; the rest keep theirs, a gadget gone is reached by its id no more, and nothing
// takes a release between the change and the next attach.
TEST_F(ReActionWindowTest, AChangeNumbersOnlyWhatItAddedAndTheRestKeepTheirIds)
{
    auto window = makeWindow(2);
    window->open();
    RecordingGadget& kept = root->child(0);
    const std::shared_ptr<ReActionObject> gone = root->getChildren().at(1);
    auto other = makeWindow(3);
    other->open();
    other->close();
    auto row = ReActionLayout::create();
    auto added = std::make_shared<RecordingGadget>();
    row->add(added);
    auto& shown = static_cast<ReActionRootLayout&>(*window->getRootLayout());
    shown.add(row);
    shown.remove(gone);

    window->dispatchGadgetUp(kept.id());
    EXPECT_EQ(kept.ups, 0) << "unattached until the next attach";
    window->reattach();
    EXPECT_EQ(kept.id(), 2);
    EXPECT_EQ(ui::gadgetOf(row->getObject())->GadgetID, 4);
    EXPECT_EQ(added->id(), 5);
    window->dispatchGadgetUp(3);
    EXPECT_EQ(static_cast<RecordingGadget&>(*gone).ups, 0) << "the id of a gadget gone";

    headless.settle();
    window->handleInput();
    ASSERT_TRUE(headless.clickGadget(intuitionOf(*window), added->id())) << "the new gadget is placed";
    window->handleInput();
    EXPECT_EQ(added->ups, 1);
    window->dispatchGadgetUp(kept.id());
    EXPECT_EQ(kept.ups, 1);
}

// Ids run on from the last one given up to 65534, then from 1 again past those still held.
TEST(ReActionWindowIdsTest, IdsWrapAfter65534PastThoseStillHeld)
{
    test::TestWindow window;
    window.attach();
    TestGadget first;
    TestGadget many;
    EXPECT_EQ(window.registerGadget(&first), 1);
    for (uint32_t id = 2; id <= 65534; ++id)
        ASSERT_EQ(window.registerGadget(&many), id);
    window.unregister(many);
    EXPECT_EQ(window.registerGadget(&many), 2);
    EXPECT_EQ(window.findGadget(1), &first);
    EXPECT_EQ(window.findGadget(3), nullptr);
}

TEST_F(ReActionWindowTest, AClosingInsideANestedHandlingDeletesWhenTheOutermostEnds)
{
    auto* window = makeWindow(2).release();
    window->setCloseAction(ReActionWindow::DELETE_ON_CLOSE);
    window->open();
    window->handleInput();
    RecordingGadget& first = root->child(0);
    RecordingGadget& second = root->child(1);
    std::weak_ptr<TestRoot> rootSeen = rootRef;
    const TagItem releaseSecond[] = {{ui::LAYOUT_RelVerify, 1}, {ui::GA_ID, second.id()}, {TAG_END, 0}};
    ui::IntuiMessage inner{};
    inner.Class = ui::IDCMP_IDCMPUPDATE;
    inner.IAddress = const_cast<TagItem*>(releaseSecond);
    bool aliveAfterNested = false;
    // The first button runs a modal loop that handles the window's input again; there the
    // second one closes it.
    first.onInput = [&, window] {
        post(*window, inner);
        window->handleInput();
        aliveAfterNested = !rootSeen.expired();
    };
    int secondUps = 0;
    second.onInput = [window, &secondUps] {
        ++secondUps;
        window->close();
    };
    window->dispatchGadgetUp(first.id());
    EXPECT_EQ(secondUps, 1);
    EXPECT_TRUE(aliveAfterNested);
    EXPECT_TRUE(rootSeen.expired());
}

TEST_F(ReActionWindowTest, AGadgetDroppedByItsOwnHandlerGoesOnlyWhenTheHandlingEnds)
{
    struct Case {
        const char* name;
        uint32_t messageClass;
        bool named; // the message names the gadget: an update notification
        bool release;
    };
    const Case cases[] = {
        {"release", ui::IDCMP_IDCMPUPDATE, false, true},
        {"gadget help", ui::IDCMP_GADGETHELP, false, false},
        {"update", ui::IDCMP_IDCMPUPDATE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow(2);
        window->open();
        window->handleInput();
        RecordingGadget& gadget = root->child(1);
        const uint16_t id = gadget.id();
        const std::weak_ptr<ReActionObject> seen = gadget.weak_from_this();
        bool aliveInHandler = false;
        gadget.onInput = [&] {
            root->remove(gadget.shared_from_this());
            aliveInHandler = !seen.expired();
        };
        const TagItem named[] = {{TAG_USER + 1, reinterpret_cast<uintptr_t>(&gadget)}, {TAG_END, 0}};
        const TagItem release[] = {{ui::LAYOUT_RelVerify, 1}, {ui::GA_ID, id}, {TAG_END, 0}};
        ui::IntuiMessage messages[2]{};
        messages[0].Class = c.messageClass;
        messages[0].Code = id;
        messages[0].IAddress = c.named ? const_cast<TagItem*>(named) : c.release ? const_cast<TagItem*>(release) : nullptr;
        // A later release of the same id finds the ids stale.
        messages[1].Class = ui::IDCMP_IDCMPUPDATE;
        messages[1].IAddress = const_cast<TagItem*>(release);
        post(*window, messages[0]);
        post(*window, messages[1]);
        window->handleInput();
        EXPECT_TRUE(aliveInHandler);
        EXPECT_TRUE(seen.expired());
        EXPECT_TRUE(window->isOpen());
        EXPECT_EQ(root->getChildren().size(), 1u);
    }
}

// Takes the button it hears out of its layout, dropping the last reference to it.
struct DroppingListener : ActionListener {
    void actionPerformed(ActionEvent&) override
    {
        layout->remove(button.lock());
        aliveAfterDrop = !button.expired();
    }
    ReActionLayout* layout = nullptr;
    std::weak_ptr<ReActionButton> button;
    bool aliveAfterDrop = false;
};

TEST_F(ReActionWindowTest, AButtonThatDropsItselfWhenPressedIsFreedAfterTheHandling)
{
    auto window = makeWindow(0);
    auto button = ReActionButton::create(std::string("Done"));
    DroppingListener listener;
    listener.layout = root;
    listener.button = button;
    button->setActionListener(&listener);
    root->add(button);
    button.reset();
    window->open();
    headless.settle();
    window->handleInput();
    ASSERT_TRUE(headless.clickGadget(intuitionOf(*window), 2));
    window->handleInput();
    EXPECT_TRUE(listener.aliveAfterDrop);
    EXPECT_TRUE(listener.button.expired());
    EXPECT_TRUE(root->getChildren().empty());
}

struct MenuLog : MenuListener {
    void menuSelected(const MenuStripItem& item) override
    {
        ids.push_back(item.getId());
        if (onPick)
            onPick();
    }
    std::vector<int32_t> ids;
    std::function<void()> onPick;
};

class MenuPickTest : public ReActionWindowTest {
protected:
    // Items 1, a separator and 3, picked in one operation: the separator has no handle.
    void SetUp() override
    {
        strip.addMenu("Game");
        strip.addItem("One")->setId(1);
        strip.addSeparator();
        strip.addItem("Three")->setId(3);
        strip.setMenuListener(&picks);
        const uint16_t numbers[] = {ui::FULLMENUNUM(0, 0, ui::NOSUB), ui::FULLMENUNUM(0, 1, ui::NOSUB),
            ui::FULLMENUNUM(0, 2, ui::NOSUB)};
        for (int i = 0; i < 3; ++i)
            ui::itemAddress(strip.getMenu(), numbers[i])->NextSelect = i < 2 ? numbers[i + 1] : ui::MENUNULL;
        first = numbers[0];
    }
    MenuStrip strip;
    MenuLog picks;
    uint16_t first = 0;
};

TEST_F(MenuPickTest, AChainNotifiesEveryItemWithAHandleInOrder)
{
    auto window = makeWindow();
    window->setMenuStrip(&strip);
    window->open();
    EXPECT_EQ(ui::windowMenuStrip(intuitionOf(*window)), strip.getMenu());
    ui::IntuiMessage pick{};
    pick.Class = ui::IDCMP_MENUPICK;
    pick.Code = first;
    post(*window, pick);
    window->handleInput();
    EXPECT_EQ(picks.ids, (std::vector<int32_t>{1, 3}));
    window->dispatchMenuPick(ui::MENUNULL);
    EXPECT_EQ(picks.ids.size(), 2u);
    window->close();
    EXPECT_EQ(ui::windowMenuStrip(intuitionOf(*window)), nullptr);
}

TEST_F(MenuPickTest, AListenerThatClosesTheWindowAtTheFirstItemEndsTheChain)
{
    auto* window = makeWindow().release();
    window->setCloseAction(ReActionWindow::DELETE_ON_CLOSE);
    window->setMenuStrip(&strip);
    window->open();
    picks.onPick = [window] { window->close(); };
    ui::IntuiMessage pick{};
    pick.Class = ui::IDCMP_MENUPICK;
    pick.Code = first;
    ui::IntuiMessage later{};
    later.Class = ui::IDCMP_MENUPICK;
    later.Code = first;
    post(*window, pick);
    post(*window, later);
    window->handleInput();
    EXPECT_EQ(picks.ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 302, 301}));
}

TEST_F(ReActionWindowTest, AButtonThatClosesItsOwnWindowEndsTheHandling)
{
    struct Case {
        const char* name;
        bool deleteOutright; // the listener deletes the window itself instead of closing it
    };
    for (const Case& c : {Case{"close action 1", false}, Case{"delete", true}}) {
        SCOPED_TRACE(c.name);
        log.codes.clear();
        auto* window = makeWindow(2).release();
        window->setCloseAction(ReActionWindow::DELETE_ON_CLOSE);
        window->open();
        window->handleInput();
        RecordingGadget& first = root->child(0);
        RecordingGadget& second = root->child(1);
        std::weak_ptr<TestRoot> rootSeen = rootRef;
        bool gadgetAliveAfterClose = false;
        first.onInput = [&, window] {
            if (c.deleteOutright) {
                delete window;
                return;
            }
            window->close();
            gadgetAliveAfterClose = !rootSeen.expired();
        };
        const TagItem releaseFirst[] = {{ui::LAYOUT_RelVerify, 1}, {ui::GA_ID, first.id()}, {TAG_END, 0}};
        const TagItem releaseSecond[] = {{ui::LAYOUT_RelVerify, 1}, {ui::GA_ID, second.id()}, {TAG_END, 0}};
        ui::IntuiMessage ups[2]{};
        ups[0].Class = ups[1].Class = ui::IDCMP_IDCMPUPDATE;
        ups[0].IAddress = const_cast<TagItem*>(releaseFirst);
        ups[1].IAddress = const_cast<TagItem*>(releaseSecond);
        post(*window, ups[0]);
        post(*window, ups[1]);
        window->handleInput();
        EXPECT_TRUE(rootSeen.expired());
        EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 302, 301}));
        if (!c.deleteOutright) {
            EXPECT_TRUE(gadgetAliveAfterClose);
        }
    }
}

// Closes the window of the button it hears.
struct ClosingListener : ActionListener {
    void actionPerformed(ActionEvent&) override { window->close(); }
    ReActionWindow* window = nullptr;
};

TEST_F(ReActionWindowTest, AClickedButtonThatClosesItsWindowEndsTheHandlingBeforeTheNextClick)
{
    auto* window = makeWindow(0).release();
    window->setCloseAction(ReActionWindow::DELETE_ON_CLOSE);
    auto button = ReActionButton::create(std::string("Close"));
    ClosingListener listener;
    listener.window = window;
    button->setActionListener(&listener);
    root->add(button);
    const std::weak_ptr<ReActionButton> buttonSeen = button;
    button.reset();
    const std::weak_ptr<TestRoot> rootSeen = rootRef;
    window->open();
    headless.settle();
    window->handleInput();
    ui::Window* intuition = intuitionOf(*window);
    ASSERT_TRUE(headless.clickGadget(intuition, 2));
    ASSERT_TRUE(headless.clickGadget(intuition, 2));
    window->handleInput();
    EXPECT_TRUE(rootSeen.expired());
    EXPECT_TRUE(buttonSeen.expired());
    EXPECT_EQ(log.codes, (std::vector<int32_t>{300, 302, 301}));
}

TEST_F(MenuPickTest, AStripSetWhileClosedIsShownByTheNextOpenOnly)
{
    auto window = makeWindow();
    CallRecorder recorder;
    window->setMenuStrip(&strip);
    for (const auto& call : recorder.callsNamed("setAttrs"))
        for (const auto& tag : call.tags)
            EXPECT_NE(tag.first, ui::WINDOW_MenuStrip);
    window->open();
    EXPECT_EQ(ui::windowMenuStrip(intuitionOf(*window)), strip.getMenu());
    window->setMenuStrip(nullptr);
    EXPECT_EQ(ui::windowMenuStrip(intuitionOf(*window)), nullptr);
    ui::IntuiMessage pick{};
    pick.Class = ui::IDCMP_MENUPICK;
    pick.Code = first;
    post(*window, pick);
    window->handleInput();
    EXPECT_TRUE(picks.ids.empty());
}

// A closing window takes its strip off: a change of the strip meanwhile calls on no window, and
// the next open shows the strip as it has become.
TEST_F(MenuPickTest, AStripChangedWhileItsWindowIsClosedTouchesNoWindow)
{
    auto window = makeWindow();
    window->setMenuStrip(&strip);
    window->open();
    window->close();
    {
        CallRecorder recorder;
        strip.addItem("Four")->setId(4);
        for (const char* call : {"clearMenuStrip", "setMenuStrip", "resetMenuStrip"})
            EXPECT_TRUE(recorder.callsNamed(call).empty()) << call;
    }
    window->open();
    EXPECT_EQ(ui::windowMenuStrip(intuitionOf(*window)), strip.getMenu());
}

// Two pointer pictures in a private directory made the layer's current one.
class PointerTest : public ReActionWindowTest {
protected:
    void SetUp() override
    {
        m_previous = platform::changeDirectory(m_directory.path());
        auto pens = display::allocBitMap(16, 16, 2);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pens->penRow(y)[x] = static_cast<uint8_t>((x + y) % 4);
        ASSERT_TRUE(ilbm::writeFile(m_directory.path() + "/Pointer.ilbm",
            ilbm::encodeIlbm(*pens, {0x000000, 0x112233, 0x445566, 0x778899}, {})));
        normal = std::make_unique<Cursor>("Pointer.ilbm", screen.video(), -8, -8);
        other = std::make_unique<Cursor>("Pointer.ilbm", screen.video(), 0, 0);
    }
    void TearDown() override
    {
        window.reset();
        other.reset();
        normal.reset();
        platform::restoreDirectory(m_previous);
    }
    const void* shown() { return screen.shownPointer(); }
    void moveTo(int x, int y)
    {
        ui::IntuiMessage move{};
        move.Class = ui::IDCMP_MOUSEMOVE;
        move.MouseX = static_cast<int16_t>(x);
        move.MouseY = static_cast<int16_t>(y);
        post(*window, move);
        window->handleInput();
    }

    TemporaryDirectory m_directory;
    int m_previous = -1;
    std::unique_ptr<Cursor> normal;
    std::unique_ptr<Cursor> other;
    std::unique_ptr<ReActionWindow> window;
};

TEST_F(PointerTest, ActivationBusyStateAndTheCursorSlotsChooseThePointer)
{
    window = makeWindow();
    window->setDefaultCursor(normal.get());
    window->open();
    window->handleInput();
    EXPECT_EQ(shown(), normal->getPointer());

    // With no slot answering, a move brings back the default one.
    window->setCursor(other.get());
    EXPECT_EQ(shown(), other->getPointer());
    moveTo(5, 5);
    EXPECT_EQ(window->getCurrentCursor(), normal.get());
    EXPECT_EQ(shown(), normal->getPointer());
    {
        CallRecorder recorder;
        moveTo(6, 6);
        EXPECT_TRUE(recorder.callsNamed("setWindowPointer").empty());
    }

    // The first slot that answers decides, for the position the hook recorded.
    Location asked;
    int secondAsked = 0;
    window->connectCursorSlot([&asked, this](const Location& at) -> const Cursor* {
        asked = at;
        return at.x > 100 ? other.get() : nullptr;
    });
    window->connectCursorSlot([&secondAsked](const Location&) -> const Cursor* {
        ++secondAsked;
        return nullptr;
    });
    moveTo(120, 7);
    EXPECT_EQ(asked.x, 120);
    EXPECT_EQ(asked.y, 7);
    EXPECT_EQ(secondAsked, 0);
    EXPECT_EQ(shown(), other->getPointer());

    // Busy: moves leave the pointer alone; activation and leaving busy show the default.
    window->setBusy(true);
    EXPECT_EQ(window->getCurrentCursor(), other.get());
    moveTo(5, 5);
    EXPECT_EQ(window->getCurrentCursor(), other.get());
    window->handleActive();
    EXPECT_EQ(window->getCurrentCursor(), normal.get());
    window->setCursor(other.get());
    window->setBusy(false);
    EXPECT_EQ(window->getCurrentCursor(), normal.get());
    EXPECT_EQ(shown(), normal->getPointer());
}

// The combiner asks the slots in order and stops at the first answer.
TEST_F(PointerTest, TheCursorAtAPlaceIsTheFirstAnswerOfTheSlots)
{
    ReActionWindow window(&screen.video(), false);
    EXPECT_EQ(window.getCursorAt(Location(1, 2)), nullptr);
    const Cursor* first = normal.get();
    const Cursor* second = other.get();
    std::vector<int> asked;
    const auto slot = [&asked](int number, const Cursor* answer) {
        return [&asked, number, answer](const Location&) {
            asked.push_back(number);
            return answer;
        };
    };
    window.connectCursorSlot(slot(1, nullptr));
    EXPECT_EQ(window.getCursorAt(Location(1, 2)), nullptr);
    window.connectCursorSlot(slot(2, first));
    window.connectCursorSlot(slot(3, second));
    asked.clear();
    EXPECT_EQ(window.getCursorAt(Location(1, 2)), first);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}

TEST_F(PointerTest, InactiveIsReportedAlsoWhileBusyAndCloseWindowIsIgnored)
{
    window = makeWindow();
    window->open();
    window->handleInput();
    log.codes.clear();
    window->setBusy(true);
    ui::IntuiMessage messages[3]{};
    messages[0].Class = ui::IDCMP_INACTIVEWINDOW;
    messages[1].Class = ui::IDCMP_CLOSEWINDOW;
    messages[2].Class = ui::IDCMP_ACTIVEWINDOW;
    for (ui::IntuiMessage& message : messages)
        post(*window, message);
    window->handleInput();
    EXPECT_EQ(log.codes, (std::vector<int32_t>{303, 302}));
    EXPECT_TRUE(window->isOpen());
}

} // namespace
