/*
 * Checks the map gadget, its private class, and the cursors a window asks it for. In the window
 * fixture a simulated pointer drives the gadget, whose notifications wait in the window's port
 * until drain handles input; the hook then passes them to RecordingMap, which stores them. Kind 4
 * reports drag input, 5 the wheel and 3 the end of a drag, each followed by 1 or 2, the kinds that
 * full and update renders give. The class must exist before a map is made and outlive it, and a
 * map has to be given its window and attached before it answers for cursors.
 */
#include "tests/gui/toolkit/TestObjects.h"

#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionGameMap.h"

#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/IdcmpUpdate.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"
#include "platform/ui/testing/WindowDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using test::TestWindow;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;
using Kinds = std::vector<uintptr_t>;

namespace {

// The gadget box of every map here, in window coordinates.
constexpr int LEFT = 20;
constexpr int TOP = 30;
constexpr int WIDTH = 100;
constexpr int HEIGHT = 60;

// Stand-ins for the cursors: only their addresses are compared.
const Cursor* fakeCursor(int which)
{
    static const int s_cursors[4] = {};
    return reinterpret_cast<const Cursor*>(&s_cursors[which]);
}
// Three distinct addresses, one for each area of the map, so a mix-up of areas shows as a wrong
// pointer. They must never be dereferenced.
const Cursor* const MAP_CURSOR = fakeCursor(0);
const Cursor* const RIGHT_CURSOR = fakeCursor(1);
const Cursor* const LEFT_CURSOR = fakeCursor(2);

// One notification as the map gadget's update got it.
struct Notification {
    uintptr_t kind;
    std::vector<std::pair<uint32_t, uintptr_t>> tags;

    // Gives the first value stored for the tag, or 0 if it is missing, so an expected 0 alone does
    // not prove that the tag was there.
    uintptr_t value(uint32_t tag) const
    {
        for (const auto& [each, data] : tags)
            if (each == tag)
                return data;
        return 0;
    }
};

// The map gadget as the game's map uses it: it keeps every notification that reaches it.
class RecordingMap : public ReActionGameMap {
public:
    // Copies the tags out, because the list belongs to the message being handled while the tests
    // look at it later.
    void update(const TagItem* tags) override
    {
        Notification notification{ui::getTagData(MAP_Kind, 0, tags), {}};
        const TagItem* cursor = tags;
        while (const TagItem* item = ui::nextTagItem(&cursor))
            notification.tags.emplace_back(item->ti_Tag, item->ti_Data);
        notifications.push_back(std::move(notification));
    }

    // The kinds in the order of arrival, which most drag tests compare as one list.
    Kinds kinds() const
    {
        Kinds found;
        for (const Notification& each : notifications)
            found.push_back(each.kind);
        return found;
    }

    using ReActionGameMap::getLeftStrip;
    using ReActionGameMap::getMapBounds;
    using ReActionGameMap::getRightStrip;

    std::vector<Notification> notifications;
};

// The window's IDCMP hook as the toolkit's windows have it: a notification naming a gadget in
// TAG_USER+1 goes to that gadget's update.
struct UpdateHook {
    UpdateHook()
    {
        // The hook carries a pointer to this object, so the object must stay where it is for as
        // long as a window uses the hook.
        hook.h_Entry = entry;
        hook.h_Data = this;
    }
    static uintptr_t entry(ui::Hook* hook, void*, void* raw)
    {
        auto* self = static_cast<UpdateHook*>(hook->h_Data);
        const auto* message = static_cast<const ui::IntuiMessage*>(raw);
        const auto* tags = static_cast<const TagItem*>(message->IAddress);
        // Other message classes and updates without tags are left alone.
        if (message->Class != ui::IDCMP_IDCMPUPDATE || !tags)
            return 0;
        // The tag holds the wrapper's address as a ReActionGadget pointer. Nothing here can tell
        // whether that wrapper still exists, so a message outlasting its map would lead to a call
        // on a destroyed object.
        if (auto* gadget = reinterpret_cast<ReActionGadget*>(ui::getTagData(TAG_USER + 1, 0, tags))) {
            // Counts deliveries apart from the map's own record, which is gone once the map is
            // deleted.
            ++self->routed;
            gadget->update(tags);
        }
        return 0;
    }

    ui::Hook hook{};
    int routed = 0;
};

// The private class for the time of a test.
struct MapClass {
    // Has to come before the first map: making a RecordingMap without the class throws
    // std::bad_alloc.
    MapClass()
        : cls(ReActionGameMap::createClass())
    {
    }
    ~MapClass() { ReActionGameMap::freeClass(cls); }
    // Not copyable, since two owners would free the same class twice.
    MapClass(const MapClass&) = delete;
    MapClass& operator=(const MapClass&) = delete;

    ui::IClass* cls;
};

std::unique_ptr<RecordingMap> makeMap(int width = WIDTH, int height = HEIGHT)
{
    auto map = std::make_unique<RecordingMap>();
    // Sets the box without a window or a layout. The map is still read-only afterwards, as it is
    // when made.
    map->setAttrs({{ui::GA_Left, LEFT}, {ui::GA_Top, TOP}, {ui::GA_Width, static_cast<uintptr_t>(width)},
        {ui::GA_Height, static_cast<uintptr_t>(height)}});
    return map;
}

// A map gadget in an open window on a headless screen, its input driven with manual ticks.
class MapInWindowTest : public ::testing::Test {
protected:
    MapInWindowTest()
        : windowTags{{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())},
                     {ui::WA_Width, 300},
                     {ui::WA_Height, 200},
                     {ui::WA_IDCMP, 0x048C0150},
                     {ui::WINDOW_IDCMPHook, reinterpret_cast<uintptr_t>(&hook.hook)},
                     {ui::WINDOW_IDCMPHookBits, ui::IDCMP_IDCMPUPDATE},
                     {TAG_END, 0}}
        , window("window.class", windowTags)
        , map(makeMap())
    {
        ui::Msg open{ui::WM_OPEN};
        opened = reinterpret_cast<ui::Window*>(ui::doMethod(window.getObject(), &open));
        // Thrown because a constructor cannot use the fatal assertions. Going on would dereference
        // a null window.
        if (!opened)
            throw std::runtime_error("the window did not open");
        ui::addGadget(opened, map->getObject());
        // The order matters: attach connects the map to the window it has been given, so setWindow
        // comes first.
        map->setWindow(&window);
        map->attach();
        headless.settle();
        // Handles whatever opening and attaching queued, so a test begins with an empty port.
        drain();
    }

    // Moves the pointer to the point relative to the map's box.
    void moveTo(int x, int y) { headless.move(opened->LeftEdge + LEFT + x, opened->TopEdge + TOP + y); }
    // Coordinates are relative to the map's box; the button is left down for the test to release.
    void pressAt(int x, int y)
    {
        moveTo(x, y);
        headless.press();
    }
    // Every result of the window's input, its code beside it; the hook runs meanwhile.
    std::vector<std::pair<uint32_t, uint16_t>> drain()
    {
        std::vector<std::pair<uint32_t, uint16_t>> results;
        int16_t code = 0;
        ui::wmHandle handle{{ui::WM_HANDLEINPUT}, &code};
        // The method returns 0 when nothing is left, and fills code afresh through the handle for
        // each result.
        while (const uintptr_t result = ui::doMethod(window.getObject(), &handle))
            results.emplace_back(static_cast<uint32_t>(result), static_cast<uint16_t>(code));
        return results;
    }
    // The gadget-ups among them, with their codes.
    std::vector<std::pair<uint32_t, uint16_t>> gadgetUps()
    {
        std::vector<std::pair<uint32_t, uint16_t>> found;
        for (const auto& each : drain())
            if ((each.first & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP)
                found.push_back(each);
        return found;
    }
    // A result joins the event class with the gadget's ID, so this matches a gadget-up from the
    // map alone.
    uint32_t mapGadgetUp() const { return ui::WMHI_GADGETUP | ui::gadgetOf(map->getObject())->GadgetID; }
    // How many notifications wait in the window's port.
    int waitingUpdates() const
    {
        int count = 0;
        // Looks through the port without taking messages out, so a later drain still finds them.
        for (ui::Node* node = ui::getHead(&opened->UserPort->mp_MsgList); node; node = ui::getSucc(node))
            if (reinterpret_cast<const ui::IntuiMessage*>(node)->Class == ui::IDCMP_IDCMPUPDATE)
                ++count;
        return count;
    }
    // A map that takes input, with nothing recorded yet.
    void makeActiveMap()
    {
        map->setReadOnly(false);
        // Draining before the clear delivers anything still queued, so that it is dropped as well
        // and cannot turn up in the test.
        drain();
        map->notifications.clear();
    }

    // The order of these members is needed in both directions. The window is built on the screen
    // and reads the hook and tags, and the map needs its class; destruction runs in reverse, so
    // the map goes before the window, the hook, the class and the screen.
    ui::testing::Headless headless;
    MapClass mapClass;
    UpdateHook hook;
    TagItem windowTags[7];
    TestWindow window;
    std::unique_ptr<RecordingMap> map;
    ui::Window* opened = nullptr;
};

} // namespace

TEST_F(MapInWindowTest, TheWindowDumpShowsTheMapInItsBox)
{
    const std::string dump = ui::testing::dumpWindows(headless.screen());
    // With the box at 20, 30 this looks for " 20,30 ". The spaces keep it from matching part of a
    // longer number.
    EXPECT_NE(dump.find(" " + std::to_string(LEFT) + "," + std::to_string(TOP) + " "), std::string::npos) << dump;
    EXPECT_NE(dump.find(" text=\"game map\""), std::string::npos) << dump;
}

// Its frame covers its whole box: the layout it is in paints no ground there. An object whose
// wrapper is gone draws nothing, so it says otherwise.
TEST_F(MapInWindowTest, TheMapSaysItDrawsAllOfItsBox)
{
    uintptr_t fills = 0;
    EXPECT_TRUE(ui::getAttr(ui::GA_FillsBox, map->getObject(), &fills));
    EXPECT_EQ(fills, 1u);
    ui::Gadget& gadget = *ui::gadgetOf(map->getObject());
    void* const wrapper = gadget.UserData;
    // Plays an object that has lost its wrapper. The real pointer is kept and put back below,
    // since the fixture's map is still in use.
    gadget.UserData = nullptr;
    EXPECT_TRUE(ui::getAttr(ui::GA_FillsBox, map->getObject(), &fills));
    EXPECT_EQ(fills, 0u);
    gadget.UserData = wrapper;
}

TEST_F(MapInWindowTest, AClickBeforeTheThirdTickGivesOneGadgetUpAndNoNotification)
{
    // 0 is a plain click and 2 the longest hold that still counts as one; the third tick starts a
    // drag.
    for (int ticks : {0, 2}) {
        SCOPED_TRACE(ticks);
        makeActiveMap();
        pressAt(50, 30);
        headless.tick(ticks);
        headless.release();
        const std::vector<std::pair<uint32_t, uint16_t>> expected{{mapGadgetUp(), ui::SELECTUP}};
        // Must come before the check on notifications, because reading the gadget-ups drains the
        // port and so delivers any updates.
        EXPECT_EQ(gadgetUps(), expected);
        EXPECT_TRUE(map->notifications.empty());
    }
}

TEST_F(MapInWindowTest, AHeldPressBecomesADragThatReportsEveryMoveAndItsEnd)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        Kinds kinds;
    };
    makeActiveMap();
    // Nothing is reported until the third tick. From then on each move gives drag input and an
    // update, even at (-5, 70), which is outside the box, and the release gives the end of the
    // drag and a full redraw.
    const Step steps[] = {
        {"the press", [&] { pressAt(50, 30); }, {}},
        {"two ticks", [&] { headless.tick(2); }, {}},
        {"the third tick", [&] { headless.tick(); }, {4, 2}},
        {"a move", [&] { moveTo(55, 32); }, {4, 2}},
        {"another move", [&] { moveTo(-5, 70); }, {4, 2}},
        {"a move back inside", [&] { moveTo(60, 40); }, {4, 2}},
        {"the release inside", [&] { headless.release(); }, {3, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        map->notifications.clear();
        step.act();
        // Delivers the step's notifications, and must follow the action and come before the
        // comparison.
        drain();
        EXPECT_EQ(map->kinds(), step.kinds);
    }
    EXPECT_TRUE(gadgetUps().empty()) << "a drag ends without a gadget-up";
}

TEST_F(MapInWindowTest, DragInputCarriesTheCodeQualifierAndPositionInTheGadget)
{
    makeActiveMap();
    pressAt(50, 30);
    headless.tick(3);
    moveTo(-5, 70);
    drain();
    // Stops here if the sequence differs, as the loop below relies on input reports at places 0
    // and 2.
    ASSERT_EQ(map->kinds(), (Kinds{4, 2, 4, 2}));
    struct Expected {
        uintptr_t code;
        uintptr_t x;
        uintptr_t y;
    };
    // The first report comes from the tick and has the position of the press, 50, 30. The second
    // comes from the move; its x of -5 is widened with its sign before it becomes an unsigned tag
    // value.
    const Expected expected[] = {{0, 50, 30}, {ui::IECODE_NOBUTTON, static_cast<uintptr_t>(intptr_t{-5}), 70}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Notification& input = map->notifications[2 * i];
        EXPECT_EQ(input.value(ReActionGameMap::MAP_Gadget), reinterpret_cast<uintptr_t>(static_cast<ReActionGadget*>(map.get())));
        EXPECT_EQ(input.value(ReActionGameMap::MAP_Code), expected[i].code);
        // Just the left button's bit is compared, so other qualifier bits may be set.
        EXPECT_EQ(input.value(ReActionGameMap::MAP_Qualifier) & ui::IEQUALIFIER_LEFTBUTTON, ui::IEQUALIFIER_LEFTBUTTON);
        EXPECT_EQ(input.value(ReActionGameMap::MAP_MouseX), expected[i].x);
        EXPECT_EQ(input.value(ReActionGameMap::MAP_MouseY), expected[i].y);
        // The tags must also arrive in this order, with none missing or added.
        const std::vector<uint32_t> order{ReActionGameMap::MAP_Gadget, ReActionGameMap::MAP_Kind, ReActionGameMap::MAP_Code,
            ReActionGameMap::MAP_Qualifier, ReActionGameMap::MAP_MouseX, ReActionGameMap::MAP_MouseY};
        std::vector<uint32_t> tags;
        for (const auto& each : input.tags)
            tags.push_back(each.first);
        EXPECT_EQ(tags, order);
    }
    // Ends the press, so the fixture is not taken down in the middle of a drag.
    headless.release();
}

TEST_F(MapInWindowTest, NotificationsAreInterimWhilePressedAndFinalAfterwards)
{
    std::vector<std::pair<uintptr_t, uint32_t>> seen;
    // Setting a null sink hands back the one installed before. It is kept so that the recording
    // sink below can pass each update on and it can be restored later.
    ui::IdcmpUpdateSink window = ui::setIdcmpUpdateSink(nullptr);
    ui::setIdcmpUpdateSink([&](const ui::IdcmpUpdate& update) {
        seen.emplace_back(ui::getTagData(ReActionGameMap::MAP_Kind, 0, update.tags), update.flags);
        window(update);
    });
    makeActiveMap();
    pressAt(50, 30);
    headless.tick(3);
    headless.release();
    // The recording sink refers to local variables, so it must be taken out before they go.
    ui::setIdcmpUpdateSink(window);
    // Drag input and its update are interim because the button is down. The end of the drag and
    // the redraw after it carry no interim flag. These are seen as they are sent, so no drain is
    // needed.
    const std::vector<std::pair<uintptr_t, uint32_t>> expected{
        {4, ui::OPUF_INTERIM}, {2, ui::OPUF_INTERIM}, {3, 0}, {1, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(MapInWindowTest, AReleaseOutsideTheBoxIsHandedOnWithoutAGadgetUp)
{
    struct Case {
        const char* name;
        int x;
        int y;
        bool gadgetUp;
    };
    // For the release the far edges count as inside: x = 100 and y = 60 still belong to the 100 by
    // 60 map, and 101 or 61 is out. The cursor's test is stricter, as it ends with the last column
    // and row.
    const Case cases[] = {
        {"left of it", -1, 10, false},
        {"right of it", WIDTH + 1, 10, false},
        {"above it", 10, -1, false},
        {"below it", 10, HEIGHT + 1, false},
        {"the top left corner", 0, 0, true},
        {"one past the last column and row, still inside", WIDTH, HEIGHT, true},
    };
    for (bool drag : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(drag ? "after a drag" : "a click");
            makeActiveMap();
            pressAt(50, 30);
            // Three ticks make the press a drag; none leaves it a click.
            headless.tick(drag ? 3 : 0);
            moveTo(c.x, c.y);
            drain();
            // Removes the reports of the drag and of the move, so what remains belongs to the
            // release.
            map->notifications.clear();
            headless.release();
            const auto ups = gadgetUps();
            // A gadget-up needs both a click and a release inside. Reading it drains the port,
            // which also delivers the notifications compared next.
            EXPECT_EQ(ups.size(), c.gadgetUp && !drag ? 1u : 0u);
            // A drag reports its end wherever the button is released, while a click reports
            // nothing through notifications.
            EXPECT_EQ(map->kinds(), drag ? (Kinds{3, 1}) : Kinds{});
        }
    }
}

TEST_F(MapInWindowTest, TheWheelIsIgnoredBeforeTheDragAndReportedDuringIt)
{
    makeActiveMap();
    pressAt(50, 30);
    headless.wheel(1);
    headless.tick(2);
    // Two ticks have passed, so this second turn of the wheel is still before the drag and must be
    // dropped like the first.
    headless.wheel(-1);
    drain();
    EXPECT_TRUE(map->notifications.empty());
    headless.tick();
    drain();
    map->notifications.clear();
    // wheel(1, 2) arrives as MAP_WheelX 2 and MAP_WheelY -1: the first argument is the vertical
    // one, and its sign is turned round on the way.
    headless.wheel(1, 2);
    drain();
    ASSERT_EQ(map->kinds(), (Kinds{5, 2}));
    const Notification& wheel = map->notifications[0];
    EXPECT_EQ(wheel.value(ReActionGameMap::MAP_WheelX), 2u);
    EXPECT_EQ(wheel.value(ReActionGameMap::MAP_WheelY), static_cast<uintptr_t>(intptr_t{-1}));
    // A wheel report has four tags, unlike the six of drag input, so a receiver must look at the
    // kind before it reads a position.
    EXPECT_EQ(wheel.tags.size(), 4u);
    headless.release();
}

TEST_F(MapInWindowTest, AReadOnlyMapIgnoresEverything)
{
    struct Case {
        const char* name;
        std::function<void(RecordingMap&)> prepare;
    };
    const Case cases[] = {
        {"as made", [](RecordingMap&) {}},
        {"made read-only again", [](RecordingMap& made) {
             made.setReadOnly(false);
             made.setReadOnly(true);
         }},
        {"cleared, but the class could not read it back", [](RecordingMap& made) {
             FaultPlan plan;
             // If getAttr fails while the map is being made active, the map stays read-only, so it
             // does not take input on a state that could not be confirmed. The plan ends with this
             // function and does not affect the input below.
             plan.fail("getAttr");
             made.setReadOnly(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh map, which has to be added to the window and attached
        // again like the fixture's first one.
        map = makeMap();
        ui::addGadget(opened, map->getObject());
        map->setWindow(&window);
        map->attach();
        c.prepare(*map);
        drain();
        map->notifications.clear();
        pressAt(50, 30);
        // Four ticks are more than a drag needs, so only the read-only state can hold the reports
        // back.
        headless.tick(4);
        moveTo(60, 35);
        headless.wheel(1);
        headless.release();
        EXPECT_TRUE(gadgetUps().empty());
        EXPECT_TRUE(map->notifications.empty());
        // The gadget must not be left looking pressed either.
        EXPECT_EQ(ui::gadgetOf(map->getObject())->Flags & ui::GFLG_SELECTED, 0);
    }
}

TEST_F(MapInWindowTest, RendersReportTheirModeAndAFullRedrawTakesTheBoxAnew)
{
    struct Case {
        const char* name;
        int width;
        int height;
        int32_t mode;
        // The render's own result: 1 when the box could be drawn, 0 when it has no width or no
        // height.
        uintptr_t result;
        Kinds kinds;
        // The bounds the map should hold afterwards, which may differ from the gadget's current
        // box.
        Rectangle bounds;
    };
    Rectangle attached;
    attached.set(LEFT, TOP, WIDTH, HEIGHT);
    Rectangle wider;
    wider.set(LEFT, TOP, 140, HEIGHT);
    // Every case changes the box after attaching. Just a full redraw of a box with some area takes
    // on the new size; an update and an unknown mode still give 1 but keep the old bounds, and the
    // unknown mode reports nothing.
    const Case cases[] = {
        {"a full redraw", 140, HEIGHT, ui::GREDRAW_REDRAW, 1, {1}, wider},
        {"an update", 140, HEIGHT, ui::GREDRAW_UPDATE, 1, {2}, attached},
        {"another mode", 140, HEIGHT, 3, 1, {}, attached},
        {"a full redraw of no width", 0, HEIGHT, ui::GREDRAW_REDRAW, 0, {}, attached},
        {"a full redraw of no height", 140, 0, ui::GREDRAW_REDRAW, 0, {}, attached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->setAttrs({{ui::GA_Width, WIDTH}, {ui::GA_Height, HEIGHT}});
        // Attaching after the size is put back makes the map take this box again, so the wider
        // bounds of one case do not reach the next.
        map->attach();
        map->setAttrs({{ui::GA_Width, static_cast<uintptr_t>(c.width)}, {ui::GA_Height, static_cast<uintptr_t>(c.height)}});
        drain();
        map->notifications.clear();
        ui::gpRender render{{ui::GM_RENDER}, nullptr, nullptr, c.mode};
        EXPECT_EQ(ui::doGadgetMethod(map->getObject(), opened, nullptr, &render), c.result);
        drain();
        EXPECT_EQ(map->kinds(), c.kinds);
        const Rectangle& bounds = map->getMapBounds();
        EXPECT_EQ(bounds.left, c.bounds.left);
        EXPECT_EQ(bounds.right, c.bounds.right);
        EXPECT_EQ(bounds.bottom, c.bounds.bottom);
        // Each strip is seven columns wide, counting both ends. With a left edge of 20 and a width
        // of 100 the last column is 119, so the right strip starts at 113; with a width of 140 it
        // starts at 153.
        EXPECT_EQ(map->getRightStrip().left, c.bounds.right - 6);
        EXPECT_EQ(map->getLeftStrip().right, c.bounds.left + 6);
    }
}

TEST_F(MapInWindowTest, TheCursorFollowsTheColumnsOfTheStripsAndTheMap)
{
    struct Case {
        const char* name;
        int x;
        int y;
        const Cursor* cursor;
    };
    // The map covers columns 20 to 119 and rows 30 to 89. Columns 20 to 26 are the left strip, 113
    // to 119 the right one and 27 to 112 the map between them. The cases sit on both sides of each
    // of these borders.
    const Case cases[] = {
        {"one pixel left of the box", LEFT - 1, 40, nullptr},
        {"the leftmost column", LEFT, 40, LEFT_CURSOR},
        {"the seventh column", LEFT + 6, 40, LEFT_CURSOR},
        {"the eighth column", LEFT + 7, 40, MAP_CURSOR},
        {"the eighth column from the right", LEFT + WIDTH - 8, 40, MAP_CURSOR},
        {"the seventh column from the right", LEFT + WIDTH - 7, 40, RIGHT_CURSOR},
        {"the rightmost column", LEFT + WIDTH - 1, 40, RIGHT_CURSOR},
        {"one pixel right of the box", LEFT + WIDTH, 40, nullptr},
        {"one row above the box", 50, TOP - 1, nullptr},
        {"the top row", 50, TOP, MAP_CURSOR},
        {"the bottom row", 50, TOP + HEIGHT - 1, MAP_CURSOR},
        {"one row below the box", 50, TOP + HEIGHT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A point inside the box also gives null as long as its cursor has not been set.
        EXPECT_EQ(map->cursorAt({c.x, c.y}), nullptr) << "no cursor set yet";
    }
    map->setCursor(MAP_CURSOR);
    map->setRightCursor(RIGHT_CURSOR);
    map->setLeftCursor(LEFT_CURSOR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map->cursorAt({c.x, c.y}), c.cursor);
        // Takes the same window coordinates, and reaches the map through the connection made by
        // attach.
        EXPECT_EQ(window.getCursorAt({c.x, c.y}), c.cursor) << "the window asks the map";
    }
}

TEST_F(MapInWindowTest, WhereTheStripsOfANarrowMapOverlapTheRightOneWins)
{
    // Ten columns, 20 to 29, are too few for two strips of seven. The left one covers 20 to 26 and
    // the right one 23 to 29, so 23 to 26 belong to both, and no column is left for the map's own
    // cursor.
    map = makeMap(10);
    ui::addGadget(opened, map->getObject());
    map->setWindow(&window);
    map->attach();
    map->setRightCursor(RIGHT_CURSOR);
    map->setLeftCursor(LEFT_CURSOR);
    map->setCursor(MAP_CURSOR);
    const std::pair<int, const Cursor*> columns[] = {
        {LEFT, LEFT_CURSOR}, {LEFT + 2, LEFT_CURSOR}, {LEFT + 3, RIGHT_CURSOR}, {LEFT + 6, RIGHT_CURSOR},
        {LEFT + 9, RIGHT_CURSOR}};
    for (const auto& [x, cursor] : columns) {
        SCOPED_TRACE(x);
        EXPECT_EQ(map->cursorAt({x, 40}), cursor);
    }
}

TEST_F(MapInWindowTest, TheWindowAsksTheMapOnlyBetweenAttachAndInvalidate)
{
    map->setCursor(MAP_CURSOR);
    const Location inside{60, 50};
    ASSERT_EQ(window.getCursorAt(inside), MAP_CURSOR);
    // The fixture has attached the map already. If this added a second connection, one would
    // survive the single invalidate below and still answer.
    map->attach();
    map->invalidate();
    EXPECT_EQ(window.getCursorAt(inside), nullptr) << "a second attach replaced the first connection";
    // Invalidating is not final, and a later attach connects the map again.
    map->attach();
    EXPECT_EQ(window.getCursorAt(inside), MAP_CURSOR);
    // Destroying the map must undo the connection by itself, or the window would ask an object
    // that is gone.
    map.reset();
    EXPECT_EQ(window.getCursorAt(inside), nullptr) << "a destroyed map is asked no more";
}

TEST_F(MapInWindowTest, ANotificationQueuedForADeletedMapNeverReachesIt)
{
    struct Case {
        const char* name;
        bool released;
    };
    const Case cases[] = {
        {"deleted after its drag ended", true},
        {"deleted while its drag is under way", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map = makeMap();
        ui::addGadget(opened, map->getObject());
        map->setWindow(&window);
        map->attach();
        makeActiveMap();
        // Set back after makeActiveMap, whose drain may deliver messages of its own.
        hook.routed = 0;
        pressAt(50, 30);
        headless.tick(3);
        moveTo(60, 35);
        if (c.released)
            headless.release();
        // Nothing has been drained, so at least the pairs for the third tick and for the move, 4,
        // 2, 4, 2, must be waiting. Without them the checks below would prove nothing.
        ASSERT_GE(waitingUpdates(), 4);
        map.reset();
        // Deleting the map takes its messages out of the port at once, as the hook would otherwise
        // call update through a dangling pointer.
        EXPECT_EQ(waitingUpdates(), 0);
        drain();
        EXPECT_EQ(hook.routed, 0);
        // In the second case the button is still down. Neither the late release nor further ticks
        // may queue anything for the map that is gone.
        headless.release();
        headless.tick(3);
        EXPECT_EQ(waitingUpdates(), 0);
    }
}

TEST(ReActionGameMapTest, TheObjectIsMadeReadOnlyReportingToTheWindowWithItsWrapper)
{
    MapClass mapClass;
    CallRecorder recorder;
    auto map = std::make_unique<RecordingMap>();
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    // Compared by class pointer, since the private class is the one made by this test's MapClass.
    EXPECT_EQ(made[0].cls, mapClass.cls);
    // ICTARGET_IDCMP sends the object's notifications to its window, and the user data leads from
    // the object back to its wrapper. The map starts read-only.
    const std::vector<std::pair<uint32_t, uintptr_t>> tags{{ui::GA_ReadOnly, 1}, {ui::GA_RelVerify, 1},
        {ui::GA_UserData, reinterpret_cast<uintptr_t>(static_cast<ReActionGadget*>(map.get()))},
        {ui::ICA_TARGET, ui::ICTARGET_IDCMP}};
    EXPECT_EQ(made[0].tags, tags);
    // Forgets the creation, so the next check sees the setter's call alone.
    recorder.clear();
    map->setReadOnly(false);
    const auto set = recorder.callsNamed("setGadgetAttrs");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].tags, (std::vector<std::pair<uint32_t, uintptr_t>>{{ui::GA_ReadOnly, 0}}));
}

TEST(ReActionGameMapTest, TheClassAndTheObjectFailWithBadAllocWhenTheyCannotBeMade)
{
    {
        FaultPlan plan;
        // The plan ends with this block, so the class can be made further down.
        plan.fail("makeClass");
        EXPECT_THROW(ReActionGameMap::createClass(), std::bad_alloc);
    }
    // Creating the class has just failed, so there is none to make a map from.
    EXPECT_THROW(RecordingMap(), std::bad_alloc) << "no class";
    MapClass mapClass;
    FaultPlan plan;
    plan.fail("newObject");
    EXPECT_THROW(RecordingMap(), std::bad_alloc);
    // Freeing a null class must be harmless.
    ReActionGameMap::freeClass(nullptr);
}

TEST(ReActionGameMapTest, TheClassAnswersTheGadgetMethodsAsTheMapsProtocolSays)
{
    MapClass mapClass;
    auto map = makeMap();
    ui::Object* object = map->getObject();
    int32_t termination = 0;
    // Sends one input message straight to the object, so no window or pointer takes part.
    // GM_GOACTIVE and GM_HANDLEINPUT share this message, and the gadget writes its termination
    // code through the pointer.
    const auto send = [&](uint32_t method, ui::InputEvent* event, int x, int y) {
        ui::gpInput input{{method}, nullptr, event, &termination, {static_cast<int16_t>(x), static_cast<int16_t>(y)}};
        return ui::doMethod(object, &input);
    };
    ui::InputEvent press{nullptr, ui::IECLASS_RAWMOUSE, 0, ui::SELECTDOWN, 0, 0, 0, 0, 0, 0};
    ui::InputEvent release{nullptr, ui::IECLASS_RAWMOUSE, 0, ui::SELECTUP, 0, 0, 0, 0, 0, 0};
    ui::InputEvent key{nullptr, ui::IECLASS_RAWKEY, 0, 0x20, 0, 0, 0, 0, 0, 0};
    ui::InputEvent timer{nullptr, ui::IECLASS_TIMER, 0, 0, 0, 0, 0, 0, 0, 0};

    EXPECT_EQ(send(ui::GM_GOACTIVE, &press, 5, 5), ui::GMR_NOREUSE) << "read-only";
    map->setReadOnly(false);
    EXPECT_EQ(send(ui::GM_GOACTIVE, nullptr, 5, 5), ui::GMR_NOREUSE) << "no event";
    // The key makes the gadget active, but without selecting it; a press of the mouse button does
    // both, as the cases below show.
    EXPECT_EQ(send(ui::GM_GOACTIVE, &key, 5, 5), ui::GMR_MEACTIVE);
    EXPECT_EQ(ui::gadgetOf(object)->Flags & ui::GFLG_SELECTED, 0) << "not a mouse event: nothing changes";

    struct Case {
        const char* name;
        int ticks;
        int x;
        int y;
        uintptr_t result;
        int32_t termination;
    };
    // A release inside always ends with SELECTUP, but GMR_VERIFY, which leads to a gadget-up, is
    // added for a click and left out after three ticks. A release outside gives GMR_REUSE, so the
    // event is handed on, and leaves the termination code alone.
    const Case cases[] = {
        {"a click", 0, 10, 10, ui::GMR_NOREUSE | ui::GMR_VERIFY, ui::SELECTUP},
        {"a click at the far ends", 2, WIDTH, HEIGHT, 10, ui::SELECTUP},
        {"a drag", 3, 10, 10, ui::GMR_NOREUSE, ui::SELECTUP},
        {"outside", 0, -1, 10, ui::GMR_REUSE, 0},
        {"outside after a drag", 5, 10, HEIGHT + 1, ui::GMR_REUSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(send(ui::GM_GOACTIVE, &press, 5, 5), ui::GMR_MEACTIVE);
        EXPECT_NE(ui::gadgetOf(object)->Flags & ui::GFLG_SELECTED, 0);
        // Each timer event counts as one tick, and the gadget stays active while the button is
        // held.
        for (int i = 0; i < c.ticks; ++i)
            EXPECT_EQ(send(ui::GM_HANDLEINPUT, &timer, 5, 5), ui::GMR_MEACTIVE);
        // Put back to 0, so a case that expects 0 cannot see the code of the case before.
        termination = 0;
        EXPECT_EQ(send(ui::GM_HANDLEINPUT, &release, c.x, c.y), c.result);
        EXPECT_EQ(termination, c.termination);
        // Going inactive must clear the selected flag, however the press ended.
        ui::gpGoInactive inactive{{ui::GM_GOINACTIVE}, nullptr, 0};
        EXPECT_EQ(ui::doMethod(object, &inactive), 0u);
        EXPECT_EQ(ui::gadgetOf(object)->Flags & ui::GFLG_SELECTED, 0);
    }
    ui::gpHitTest hit{{ui::GM_HITTEST}, nullptr, {0, 0}};
    EXPECT_EQ(ui::doMethod(object, &hit), ui::GMR_GADGETHIT);
}

TEST(ReActionGameMapTest, WithoutAWindowNothingHasACursor)
{
    MapClass mapClass;
    auto map = makeMap();
    map->setCursor(MAP_CURSOR);
    // Attaching without a window must be harmless. The point asked below is well inside the box
    // and has a cursor set, so the missing window alone gives null.
    map->attach();
    EXPECT_EQ(map->cursorAt({LEFT + 50, TOP + 10}), nullptr);
}

TEST(ReActionWindowCursorTest, TheFirstSlotThatAnswersDecidesAndTheRestAreNotAsked)
{
    struct Case {
        const char* name;
        std::vector<const Cursor*> answers;
        const Cursor* cursor;
        // The number of slots that should run, which shows whether asking stops at the first
        // answer.
        int asked;
    };
    const Case cases[] = {
        {"no slot", {}, nullptr, 0},
        {"none answers", {nullptr, nullptr}, nullptr, 2},
        {"the second answers", {nullptr, MAP_CURSOR}, MAP_CURSOR, 2},
        {"the first answers", {RIGHT_CURSOR, MAP_CURSOR}, RIGHT_CURSOR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window;
        int asked = 0;
        std::vector<Location> seen;
        // Slots are connected in the order of the answers and asked in that order. Each keeps its
        // own copy of its answer, while the counter and the list of points are shared.
        for (const Cursor* answer : c.answers)
            window.connectCursorSlot([&asked, &seen, answer](const Location& at) {
                ++asked;
                seen.push_back(at);
                return answer;
            });
        EXPECT_EQ(window.getCursorAt({3, 4}), c.cursor);
        EXPECT_EQ(asked, c.asked);
        // Every slot that was asked must get the window's point unchanged.
        for (const Location& at : seen)
            EXPECT_EQ(std::make_pair(at.x, at.y), std::make_pair(3, 4));
    }
}
