/*
 * Presses, releases and moves a simulated mouse over button gadgets in a window on a headless
 * screen, then checks the selected flag, the results the window reports and the pixels shown. The
 * fixture builds buttons, row and window from the inside out. Input goes in as raw events and is
 * settled before anything is read, and results are taken from the window until its queue is empty.
 * The tests after the fixture need less: one opens a window around a backfilled layout, and the
 * sizing tests ask a layout for its limits without a window.
 */
#include "Canvas.h"

#include "platform/display/RawEvent.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using display::RawEvent;
using test::make;
using test::tagValue;
using ui::Object;

// These IDs come back in the low bits of a gadget-up result, so they must differ. The test that
// adds a button at run time takes 4, the next free number.
enum : uint16_t { PUSH = 1, READ_ONLY = 2, DISABLED = 3 };

// A window on a headless screen holding a row of three buttons: one to push, one read-only and
// one disabled, each reporting its releases.
class ButtonWindow : public ::testing::Test {
protected:
    // Opening and activating the window may itself leave results behind. They are drained at the
    // end, so that what a test reads later comes from its own input.
    void SetUp() override
    {
        // The empty braces make a zeroed tag item, which ends a tag list just as TAG_DONE does.
        // The button then has no attribute beyond the common ones.
        m_push = button("Push", PUSH, {});
        m_readOnly = button("Read-only", READ_ONLY, {ui::GA_ReadOnly, 1});
        m_disabled = button("Disabled", DISABLED, {ui::GA_Disabled, 1});
        m_row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_SpaceOuter, 1},
                                                   {ui::LAYOUT_AddChild, tagValue(m_push)},
                                                   {ui::LAYOUT_AddChild, tagValue(m_readOnly)},
                                                   {ui::LAYOUT_AddChild, tagValue(m_disabled)}});
        // The IDCMP flags let gadget releases through to the window. Without IDCMP_GADGETUP the
        // tests that expect a release would have nothing to read.
        m_windowObject = make(ui::WINDOW_CLASS_NAME,
                              {{ui::WA_PubScreen, tagValue(m_headless.screen())}, {ui::WA_Title, tagValue("Buttons")},
                               {ui::WA_Width, 420}, {ui::WA_Height, 120}, {ui::WA_DragBar, 1}, {ui::WA_DepthGadget, 1},
                               {ui::WA_Activate, 1},
                               {ui::WA_IDCMP, ui::IDCMP_GADGETUP | ui::IDCMP_IDCMPUPDATE},
                               {ui::WINDOW_Position, ui::WPOS_CENTERSCREEN}, {ui::WINDOW_Layout, tagValue(m_row)}});
        ASSERT_NE(m_windowObject, nullptr);
        // WM_OPEN returns the window pointer as a plain number, with zero for failure, hence the
        // cast and the null check.
        ui::Msg open{ui::WM_OPEN};
        m_window = reinterpret_cast<ui::Window*>(ui::doMethod(m_windowObject, &open));
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_headless.settle());
        drain();
    }

    // The window is closed before its object is disposed. The row and buttons are not disposed
    // here, since they go with the window object that holds the layout. The screen lives in
    // m_headless, which is destroyed after this has run.
    void TearDown() override
    {
        ui::Msg close{ui::WM_CLOSE};
        ui::doMethod(m_windowObject, &close);
        ui::disposeObject(m_windowObject);
    }

    // The extra tag stands last on purpose: when it is empty it ends the list, and any tag placed
    // after it would be lost.
    static Object* button(const char* text, uint16_t id, TagItem extra)
    {
        return make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tagValue(text)}, {ui::GA_ID, id}, {ui::GA_RelVerify, 1},
                                            {ui::CHILD_NoDispose, 0}, extra});
    }

    // The middle of the gadget on the screen.
    std::pair<int, int> middleOf(Object* gadget) const
    {
        // The gadget's box is relative to the window, while raw events use screen coordinates, so
        // the window's corner is added. With the window at 100 and a box at 10 that is 60 wide, x
        // is 100 + 10 + 30 = 140.
        const ui::Box box = test::boxOf(gadget);
        return {m_window->LeftEdge + box.left + box.width / 2, m_window->TopEdge + box.top + box.height / 2};
    }

    // Waits until the event has been worked through, so a caller can check the gadget on the next
    // line. A failed assertion here leaves this helper alone and marks the test failed; the
    // calling test still runs on.
    void mouse(RawEvent::Kind kind, std::pair<int, int> at)
    {
        RawEvent event;
        event.kind = kind;
        event.x = at.first;
        event.y = at.second;
        event.button = 1;
        m_headless.inject(event);
        ASSERT_TRUE(m_headless.settle());
    }

    // The window's results until none is left.
    std::vector<uint32_t> drain()
    {
        std::vector<uint32_t> results;
        // One WM_HANDLEINPUT call yields one result, and WMHI_LASTMSG means the queue is empty.
        // Reading consumes: a second drain without new input returns an empty list. The null
        // pointer says that the code word of a result is not wanted.
        ui::wmHandle handle{ui::WM_HANDLEINPUT, nullptr};
        for (uint32_t result; (result = static_cast<uint32_t>(ui::doMethod(m_windowObject, &handle))) != ui::WMHI_LASTMSG;)
            results.push_back(result);
        return results;
    }

    // A result packs its class in the high bits and the gadget ID in the low ones, so one mask
    // picks the releases and the other leaves the ID. Results of other classes are dropped and
    // cannot be read again afterwards.
    std::vector<uint32_t> gadgetUps()
    {
        std::vector<uint32_t> ups;
        for (uint32_t result : drain()) {
            if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP)
                ups.push_back(result & ui::WMHI_GADGETMASK);
        }
        return ups;
    }

    // Reads the state the gadget itself keeps, not what is drawn.
    bool pressed(Object* gadget) const { return (ui::gadgetOf(gadget)->Flags & ui::GFLG_SELECTED) != 0; }

    // Declared first and so destroyed last: the screen must outlast whatever was opened on it.
    ui::testing::Headless m_headless;
    Object* m_row = nullptr;
    Object* m_push = nullptr;
    Object* m_readOnly = nullptr;
    Object* m_disabled = nullptr;
    Object* m_windowObject = nullptr;
    ui::Window* m_window = nullptr;
};

TEST_F(ButtonWindow, APressAndReleaseInsideSendsOneGadgetUp)
{
    // Press and release are separate calls, so that the state in between can be checked. The flag
    // must be set while the button is held and cleared by the release.
    mouse(RawEvent::Kind::ButtonDown, middleOf(m_push));
    EXPECT_TRUE(pressed(m_push)) << "pressed while held";
    mouse(RawEvent::Kind::ButtonUp, middleOf(m_push));
    EXPECT_FALSE(pressed(m_push));
    EXPECT_EQ(gadgetUps(), (std::vector<uint32_t>{PUSH}));
}

TEST_F(ButtonWindow, AReleaseOutsideSendsNothing)
{
    mouse(RawEvent::Kind::ButtonDown, middleOf(m_push));
    // One pixel in from the left edge and on the second-last row: still within the window, but off
    // the button. At a height of 120 that is row 118.
    const auto outside = std::make_pair(m_window->LeftEdge + 1, m_window->TopEdge + m_window->Height - 2);
    mouse(RawEvent::Kind::Move, outside);
    EXPECT_FALSE(pressed(m_push)) << "it shows unpressed while the pointer is off it";
    mouse(RawEvent::Kind::Move, middleOf(m_push));
    EXPECT_TRUE(pressed(m_push)) << "and pressed again when it is back";
    // Leaves the button a second time, so that the release comes after the gadget has been both
    // left and re-entered.
    mouse(RawEvent::Kind::Move, outside);
    mouse(RawEvent::Kind::ButtonUp, outside);
    EXPECT_FALSE(pressed(m_push));
    EXPECT_TRUE(gadgetUps().empty());
}

TEST_F(ButtonWindow, ReadOnlyAndDisabledButtonsCannotBePressed)
{
    // Both buttons get a full press and release on the same spot, which on the first button would
    // give a gadget-up. The result list is read once after the loop and must be empty for the two
    // together.
    for (Object* button : {m_readOnly, m_disabled}) {
        mouse(RawEvent::Kind::ButtonDown, middleOf(button));
        EXPECT_FALSE(pressed(button));
        mouse(RawEvent::Kind::ButtonUp, middleOf(button));
    }
    EXPECT_TRUE(gadgetUps().empty());
}

TEST_F(ButtonWindow, AChildAddedWhileOpenIsPlacedDrawnAndPressedAfterTheLayoutIsRethought)
{
    Object* added = button("Added", 4, {ui::GA_TextAttr, 0});
    test::set(m_row, {{ui::LAYOUT_AddChild, tagValue(added)}});
    // Adding the child does not rely on the window being opened again: rethinking the layout must
    // give the new button a box. The box is read after this call, and the mouse positions below
    // are worked out from it.
    EXPECT_TRUE(ui::rethinkLayout(m_row, m_window, nullptr, true));
    EXPECT_GT(test::boxOf(added).width, 0);
    // The right edge must stay inside the window, so the three older buttons have to make room for
    // the fourth.
    EXPECT_LT(test::boxOf(added).left + test::boxOf(added).width, m_window->Width);
    mouse(RawEvent::Kind::ButtonDown, middleOf(added));
    mouse(RawEvent::Kind::ButtonUp, middleOf(added));
    EXPECT_EQ(gadgetUps(), (std::vector<uint32_t>{4}));
}

TEST_F(ButtonWindow, AChangeMadeWithTheWindowShowsAtOnce)
{
    // Settles first so that drawing still pending from the opening does not count as a change.
    ASSERT_TRUE(m_headless.settle());
    const auto before = m_headless.capture();
    const TagItem text[] = {{ui::GA_Text, tagValue("Changed")}, {TAG_DONE, 0}};
    // Goes through setGadgetAttrs with the window, because the gadget needs to know where it is
    // shown to redraw itself. Nothing else in this test asks for a redraw.
    ui::setGadgetAttrs(m_push, m_window, nullptr, text);
    ASSERT_TRUE(m_headless.settle());
    const auto after = m_headless.capture();
    const ui::Box box = test::boxOf(m_push);
    int changed = 0;
    // The box is relative to the window and the captures cover the screen, so the window's corner
    // is added to both coordinates. Each differing pixel adds one; a single one is enough to prove
    // a redraw.
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            changed += before->pixelRow(m_window->TopEdge + y)[m_window->LeftEdge + x] !=
                       after->pixelRow(m_window->TopEdge + y)[m_window->LeftEdge + x];
    EXPECT_GT(changed, 0);
}

// A backfill that paints its rectangle red straight into the bitmap, as a tiled one blits.
uintptr_t paintRed(ui::Hook*, void* object, void* raw)
{
    // A backfill hook gets the RastPort as its object and the rectangle in its message.
    auto* rastPort = static_cast<display::RastPort*>(object);
    const auto& bounds = static_cast<ui::BackFillMessage*>(raw)->Bounds;
    // The bounds are inclusive, hence the <= in both loops: MinX 0 and MaxX 199 cover 200 pixels.
    // Writing the rows directly bypasses the RastPort's drawing calls, so the window has to show
    // pixels it was not told about by them.
    for (int y = bounds.MinY; y <= bounds.MaxY; ++y)
        for (int x = bounds.MinX; x <= bounds.MaxX; ++x)
            rastPort->bitMap->pixelRow(y)[x] = 0xFFFF0000;
    return 0;
}

TEST(LayoutInWindowTest, WhatTheBackFillDrawsIsShown)
{
    ui::testing::Headless headless;
    // The layout is given the address of this local hook, so the hook has to live until the window
    // object is disposed at the end of the test.
    ui::Hook hook{paintRed, nullptr, nullptr};
    Object* root = make(ui::LAYOUT_CLASS_NAME, {{ui::GA_BackFill, tagValue(&hook)}});
    Object* windowObject = make(ui::WINDOW_CLASS_NAME,
                                {{ui::WA_PubScreen, tagValue(headless.screen())}, {ui::WA_Width, 200}, {ui::WA_Height, 100},
                                 {ui::WA_Borderless, 1}, {ui::WINDOW_Layout, tagValue(root)}});
    ui::Msg open{ui::WM_OPEN};
    auto* window = reinterpret_cast<ui::Window*>(ui::doMethod(windowObject, &open));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(headless.settle());
    const auto shown = headless.capture();
    // The middle of the 200 by 100 window. Being borderless, it has no frame that could cover the
    // layout there.
    EXPECT_EQ(shown->pixelRow(window->TopEdge + 50)[window->LeftEdge + 100], 0xFFFF0000u);
    ui::Msg close{ui::WM_CLOSE};
    ui::doMethod(windowObject, &close);
    ui::disposeObject(windowObject);
}

// Width and height are each the content plus padding plus bevel. A glyph takes 10 + 12 + 4 = 26 by
// 10 + 6 + 4 = 20 with the default bevel. Without a bevel the 4 falls away, giving 22 by 16, and
// the thin one adds 2, giving 24 by 18. An empty button keeps the height of a text row, 20 + 4 =
// 24, and a width of 12 + 4 = 16.
TEST(ButtonGadgetTest, ItIsAsLargeAsItsContentPaddingAndBevel)
{
    struct Case {
        const char* what;
        std::vector<TagItem> tags;
        int32_t width;
        int32_t height;
    };
    const int32_t textRow = 14 + 2 * 3;
    const Case cases[] = {
        {"a glyph", {{ui::BUTTON_AutoButton, ui::BAG_LFARROW}}, 10 + 12 + 4, 10 + 6 + 4},
        {"no frame", {{ui::BUTTON_AutoButton, ui::BAG_RTARROW}, {ui::BUTTON_BevelStyle, ui::BVS_NONE}}, 22, 16},
        {"a thin frame", {{ui::BUTTON_AutoButton, ui::BAG_UPARROW}, {ui::BUTTON_BevelStyle, ui::BVS_THIN}}, 24, 18},
        {"nothing to show", {}, 16, textRow + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TagItem> tags = c.tags;
        tags.push_back({TAG_DONE, 0});
        Object* button = ui::newObject(nullptr, ui::BUTTON_CLASS_NAME, tags.data());
        // The button is the row's one child and no outer spacing is asked for, so the row's
        // minimum size is that of the button. Disposing the row disposes the button too.
        Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(button)}});
        ui::LayoutLimits limits{};
        ui::layoutLimits(row, &limits, nullptr, nullptr);
        EXPECT_EQ(limits.MinWidth, c.width);
        EXPECT_EQ(limits.MinHeight, c.height);
        ui::disposeObject(row);
    }
}

TEST(ButtonGadgetTest, ANumberAndADomainStringAreShownAndSizedAsTheySay)
{
    Object* button = make(ui::BUTTON_CLASS_NAME, {{ui::BUTTON_Integer, 1200}});
    uintptr_t shown = 0;
    ASSERT_TRUE(ui::getAttr(ui::GA_DumpText, button, &shown));
    EXPECT_STREQ(reinterpret_cast<const char*>(shown), "1200");
    uintptr_t number = 0;
    ASSERT_TRUE(ui::getAttr(ui::BUTTON_Integer, button, &number));
    EXPECT_EQ(number, 1200u);
    Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddChild, tagValue(button)}});
    ui::LayoutLimits before{};
    ui::layoutLimits(row, &before, nullptr, nullptr);
    // Eight digits are wider than the four of "1200", so the minimum width has to grow although
    // the text shown stays the same.
    test::set(button, {{ui::BUTTON_DomainString, tagValue("00000000")}});
    // The layout may still hold the sizes measured by the first query. Without the flush the
    // second query could answer with those.
    ui::flushLayoutDomainCache(row);
    ui::LayoutLimits after{};
    ui::layoutLimits(row, &after, nullptr, nullptr);
    EXPECT_GT(after.MinWidth, before.MinWidth);
    ASSERT_TRUE(ui::getAttr(ui::GA_DumpText, button, &shown));
    EXPECT_STREQ(reinterpret_cast<const char*>(shown), "1200") << "the domain string is not shown";
    ui::disposeObject(row);
}

} // namespace
