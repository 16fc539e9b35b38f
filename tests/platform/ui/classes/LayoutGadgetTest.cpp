/*
 * Checks how layout gadgets measure, place, draw and own their children, and how a page group
 * behaves inside one. A test builds a small object tree from tag lists, gives the root a box
 * through place or show, then reads back limits, boxes, recorded hook calls or pixels.
 * Text-dependent sizes are worked out from the real font by textWidth plus the padding constants,
 * so they follow the font in use. A child goes with its layout when that is disposed, so disposing
 * the root normally ends a test; a child marked CHILD_NoDispose has to be disposed by the test
 * itself.
 */
#include "Canvas.h"

#include "platform/display/FontEngine.h"
#include "platform/display/Layer.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/classes/BevelImage.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/classes/PageGadget.h"
#include "platform/ui/intuition/DrawInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

using test::boxOf;
using test::make;
using test::set;
using test::tagValue;
using ui::Box;
using ui::Object;

// Opens the font, measures with it and closes it again on each call. The face and its 14 pixels
// have to match what gadgets use when no font is given, because the result is compared with widths
// the layout measured itself.
int32_t textWidth(const char* text)
{
    const display::TextAttr attr{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};
    display::TextFont* font = display::openDiskFont(attr);
    const int32_t width = font->textLength(text, static_cast<uint32_t>(std::string(text).size()));
    display::closeFont(font);
    return width;
}

// Everything but the text stays at its default, which is what makes BUTTON_EXTRA and BUTTON_HEIGHT
// apply to the result.
Object* button(const char* text)
{
    return make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tagValue(text)}});
}

Object* layout(std::initializer_list<TagItem> tags)
{
    return make(ui::LAYOUT_CLASS_NAME, tags);
}

// Can be asked of an object that has no box yet: callers use it straight after creation or after a
// change of attributes.
ui::LayoutLimits limitsOf(Object* object)
{
    ui::LayoutLimits limits{};
    ui::layoutLimits(object, &limits, nullptr, nullptr);
    return limits;
}

// A button's size: its text, 6 by 3 pixels of padding and a 2-pixel bevel all round.
constexpr int32_t BUTTON_EXTRA = 2 * (6 + 2);
// The first 14 is the font height that textWidth also opens, so a button comes to 24 pixels high;
// BUTTON_EXTRA comes to 16.
constexpr int32_t BUTTON_HEIGHT = 14 + 2 * (3 + 2);

TEST(LayoutGadgetTest, ACaptionedGroupIsAsLargeAsItsFrameCaptionAndChildrenNeed)
{
    Object* ok = button("OK");
    Object* group = layout({{ui::LAYOUT_BevelStyle, ui::BVS_GROUP}, {ui::LAYOUT_Label, tagValue("Options")},
                            {ui::LAYOUT_AddChild, tagValue(ok)}});
    ASSERT_NE(group, nullptr);
    const ui::LayoutLimits limits = limitsOf(group);
    // The etched frame takes 6 pixels a side; the caption line (14) and 4 more at the top.
    const int32_t caption = textWidth("Options") + 16;
    // Two demands compete and the larger wins: the button (text plus 16) inside two frame sides of
    // 6, or the caption plus 16.
    EXPECT_EQ(limits.MinWidth, std::max(textWidth("OK") + BUTTON_EXTRA + 12, caption));
    // 18 above the child (caption 14 and 4 more), 24 for the button and 6 for the frame below it
    // make 48.
    EXPECT_EQ(limits.MinHeight, 18 + BUTTON_HEIGHT + 6);
    EXPECT_EQ(limits.MaxWidth, ui::UNLIMITED_SIZE);

    set(group, {{ui::LAYOUT_ShrinkWrap, 1}});
    // The limits were already asked for once above, yet no flush is needed here: the attribute was
    // set on the group itself. A change made directly to a child goes unnoticed until the domain
    // cache is flushed.
    EXPECT_EQ(limitsOf(group).MaxWidth, limitsOf(group).MinWidth) << "shrink-wrapped: no wider than its minimum";
    EXPECT_EQ(limitsOf(group).MaxHeight, limitsOf(group).MinHeight);
    ui::disposeObject(group);
}

TEST(LayoutGadgetTest, TheCaptionWidensAGroupWhoseChildrenAreNarrow)
{
    // Without a style or a minimum this image asks for no room that matters, so the caption alone
    // decides the group's width.
    Object* tiny = make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_NONE}});
    Object* group = layout({{ui::LAYOUT_BevelStyle, ui::BVS_GROUP},
                            {ui::LAYOUT_Label, tagValue("A rather long caption")},
                            {ui::LAYOUT_AddImage, tagValue(tiny)}});
    EXPECT_EQ(limitsOf(group).MinWidth, textWidth("A rather long caption") + 16);
    ui::disposeObject(group);
}

// One call of the hook. The message is kept by value so that it can be read after the call has
// returned; the bitmap is kept only to compare its address.
struct BackFillCall {
    display::BitMap* bitMap;
    ui::BackFillMessage message;
};

// Finds the vector to append to in h_Data, so that vector has to live as long as an object may
// call the hook. It draws nothing: the tests look at the arguments and not at pixels.
uintptr_t recordBackFill(ui::Hook* hook, void* rastPort, void* message)
{
    static_cast<std::vector<BackFillCall>*>(hook->h_Data)->push_back(
        {static_cast<display::RastPort*>(rastPort)->bitMap, *static_cast<ui::BackFillMessage*>(message)});
    return 0;
}

TEST(LayoutGadgetTest, TheBackFillHookGetsTheInclusiveRectangleAndTheOffsetFromTheLayer)
{
    std::vector<BackFillCall> calls;
    ui::Hook hook{recordBackFill, nullptr, &calls};
    test::Canvas canvas(300, 200);
    auto layers = display::newLayerInfo();
    // The corners are inclusive, so the layer is 200 by 100 pixels. It starts away from the
    // bitmap's origin on purpose: with a layer at (0, 0) the bounds and the offsets could not be
    // told apart.
    auto layer = display::createLayer(*layers, canvas.bitMap(), {20, 10, 219, 109});
    // The rast port only borrows the layer, which has to stay alive until the last show.
    canvas.rastPort().layer = layer.get();
    Object* filled = layout({{ui::GA_BackFill, tagValue(&hook)}});
    canvas.show(filled, {5, 7, 50, 30});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].bitMap, &canvas.bitMap()) << "the hook draws into the layer's bitmap";
    EXPECT_EQ(calls[0].message.Layer, layer.get());
    // Bounds count from the bitmap's corner: the layer's left 20 plus the gadget's left 5, and 10
    // plus 7 for the top.
    EXPECT_EQ(calls[0].message.Bounds.MinX, 25);
    EXPECT_EQ(calls[0].message.Bounds.MinY, 17);
    // The right edge is the last pixel inside: 25 + 50 - 1 is 74, and 17 + 30 - 1 is 46 for the
    // bottom.
    EXPECT_EQ(calls[0].message.Bounds.MaxX, 74);
    EXPECT_EQ(calls[0].message.Bounds.MaxY, 46);
    // The offsets count from the layer's corner, so they are simply the gadget's own left and top.
    EXPECT_EQ(calls[0].message.OffsetX, 5);
    EXPECT_EQ(calls[0].message.OffsetY, 7);

    // The first show is forgotten, so that the count below covers the second one alone.
    calls.clear();
    // Added to a layout that has already been shown. Its width weight of 0 keeps it from being
    // stretched, and it loses its bevel because a frameless button has its ground painted by the
    // hook of its layout.
    Object* inner = button("Inner");
    set(filled, {{ui::LAYOUT_AddChild, tagValue(inner)}, {ui::CHILD_WeightedWidth, 0}});
    set(inner, {{ui::BUTTON_BevelStyle, ui::BVS_NONE}});
    canvas.show(filled, {5, 7, 150, 30});
    ASSERT_EQ(calls.size(), 2u) << "the layout's ground, then a frameless button's from its layout";
    EXPECT_EQ(calls[1].message.OffsetX, boxOf(inner).left);
    // The button's box counts from the layer, so the layer's left edge of 20 has to be added to
    // get the place in the bitmap.
    EXPECT_EQ(calls[1].message.Bounds.MinX, 20 + boxOf(inner).left);
    ui::disposeObject(filled);
}

// An image child that brings no size demand of its own, so that the CHILD_ tags and the weights
// alone decide its box.
Object* spacer()
{
    return make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_NONE}});
}

// Images keep their place in the Image structure itself, so it is read from there; boxOf is used
// for gadgets.
Box imageBox(Object* image)
{
    const ui::Image* i = ui::imageOf(image);
    return {i->LeftEdge, i->TopEdge, i->Width, i->Height};
}

// Tries the left edge as an image attribute and then as a gadget one, so it serves both kinds. It
// is also called with pointers to disposed objects and relies on getAttr answering false for them.
bool alive(Object* object)
{
    uintptr_t value = 0;
    return ui::getAttr(ui::IA_Left, object, &value) || ui::getAttr(ui::GA_Left, object, &value);
}

TEST(LayoutGadgetTest, ChildTagsFollowTheChildTheyComeAfter)
{
    Object* first = spacer();
    Object* second = spacer();
    Object* row = layout({{ui::LAYOUT_AddImage, tagValue(first)}, {ui::CHILD_WeightedWidth, 100},
                          {ui::LAYOUT_AddImage, tagValue(second)}, {ui::CHILD_WeightedWidth, 300}});
    // 404 pixels less the gap of 4 leave 400 to share, so weights of 100 and 300 turn directly
    // into pixels.
    test::Canvas::place(row, {0, 0, 404, 40});
    EXPECT_EQ(imageBox(first), (Box{0, 0, 100, 40})) << "weights 100 to 300 of 400 pixels and 4 between";
    EXPECT_EQ(imageBox(second), (Box{104, 0, 300, 40}));

    set(row, {{ui::LAYOUT_ModifyChild, tagValue(first)}, {ui::CHILD_WeightedWidth, 300},
              {ui::CHILD_MinHeight, 50}});
    test::Canvas::place(row, {0, 0, 404, 40});
    // The weights are now 300 to 300, so each child gets 200 of the 400 pixels. The minimum height
    // of 50 beats the layout's 40, and the child sticks out below instead of being squeezed.
    EXPECT_EQ(imageBox(first), (Box{0, 0, 200, 50}));
    EXPECT_EQ(imageBox(second).width, 200);
    EXPECT_FALSE(ui::rethinkLayout(row, nullptr, nullptr, false)) << "50 pixels high do not fit in 40";
    ui::disposeObject(row);
}

// The placement holds while placing the children again would leave each, and its label, where
// it is and fitting.
TEST(LayoutGadgetTest, ThePlacementHoldsUntilAChildOrItsLabelWouldGoElsewhere)
{
    // Plain borrowed pointers for the changes to work on; the row owns the other three once it has
    // been built.
    struct Parts {
        Object* row;
        Object* child;
        Object* label;
        Object* bar;
    };
    // Each change is made to a row that has already been placed, and holds is the answer expected
    // from placementHolds afterwards.
    const struct {
        const char* what;
        std::function<void(const Parts&)> change;
        bool holds;
    } cases[] = {
        {"nothing changed", [](const Parts&) {}, true},
        {"the child moved", [](const Parts& p) { set(p.child, {{ui::GA_Left, 3}}); }, false},
        {"its label moved", [](const Parts& p) { set(p.label, {{ui::IA_Left, 3}}); }, false},
        {"an image asks for more room",
            [](const Parts& p) { set(p.row, {{ui::LAYOUT_ModifyChild, tagValue(p.bar)}, {ui::CHILD_MinWidth, 300}}); },
            false},
        {"more room than the layout has",
            [](const Parts& p) { set(p.row, {{ui::LAYOUT_ModifyChild, tagValue(p.bar)}, {ui::CHILD_MinWidth, 500}}); },
            false},
        {"the layout's own box changed", [](const Parts& p) { set(p.row, {{ui::GA_Width, 300}}); }, false},
    };
    // A new tree is built for each case, since a change would otherwise carry over into the next
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The children have to exist before the row that takes them, so the row starts as null and
        // is filled in next.
        Parts parts{nullptr, button("A"), make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue("Name")}}),
                    make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_BUTTON}})};
        parts.row = layout({{ui::LAYOUT_AddChild, tagValue(parts.child)}, {ui::CHILD_Label, tagValue(parts.label)},
                            {ui::LAYOUT_AddImage, tagValue(parts.bar)}});
        // The width of 400 matters to the cases: a minimum of 500 can never fit in it, and setting
        // the row's width to 300 really changes its box.
        test::Canvas::place(parts.row, {0, 0, 400, 40});
        c.change(parts);
        EXPECT_EQ(ui::placementHolds(parts.row, nullptr), c.holds);
        ui::disposeObject(parts.row);
    }
}

TEST(LayoutGadgetTest, ChildrenAreDisposedWithTheLayoutUnlessTheyAreNotItsToDispose)
{
    Object* owned = button("Owned");
    Object* kept = button("Kept");
    Object* label = make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue("Name")}});
    // Child tags apply to the child added last, so the label belongs to the first button and
    // CHILD_NoDispose spares only the second.
    Object* row = layout({{ui::LAYOUT_AddChild, tagValue(owned)}, {ui::CHILD_Label, tagValue(label)},
                          {ui::LAYOUT_AddChild, tagValue(kept)}, {ui::CHILD_NoDispose, 1}});
    ui::disposeObject(row);
    EXPECT_FALSE(alive(owned));
    EXPECT_FALSE(alive(label)) << "a child's label belongs to the layout";
    EXPECT_TRUE(alive(kept));
    // The spared child must also forget its container, or it would keep pointing at a disposed
    // layout.
    EXPECT_EQ(ui::containerOf(kept), nullptr);
    // With CHILD_NoDispose the duty to dispose the button stays with the test.
    ui::disposeObject(kept);
}

TEST(LayoutGadgetTest, RemovingAChildDisposesItUnlessItIsNotTheLayoutsToDispose)
{
    Object* owned = button("Owned");
    Object* kept = button("Kept");
    Object* row = layout({{ui::LAYOUT_AddChild, tagValue(owned)},
                          {ui::LAYOUT_AddChild, tagValue(kept)}, {ui::CHILD_NoDispose, 1}});
    set(row, {{ui::LAYOUT_RemoveChild, tagValue(kept)}, {ui::LAYOUT_RemoveChild, tagValue(owned)}});
    // One tag list removes both children. The spared one only loses its container, while the other
    // is disposed at once and not when the row goes.
    EXPECT_TRUE(alive(kept));
    EXPECT_EQ(ui::containerOf(kept), nullptr);
    EXPECT_FALSE(alive(owned));
    ui::disposeObject(kept);
    ui::disposeObject(row);
}

TEST(LayoutGadgetTest, AChildThatCannotBeTakenIsLeftOut)
{
    // The inner layout is added with CHILD_NoDispose, so it can be checked after its container is
    // gone.
    Object* outer = layout({});
    Object* inner = layout({});
    Object* child = spacer();
    set(outer, {{ui::LAYOUT_AddChild, tagValue(inner)}, {ui::CHILD_NoDispose, 1}});
    set(inner, {{ui::LAYOUT_AddImage, tagValue(child)}, {ui::CHILD_MinWidth, 30}});
    // Itself, the layout holding it, a child twice, an image as a gadget, no object at all, a
    // child as its own label.
    set(inner, {{ui::LAYOUT_AddChild, tagValue(inner)}, {ui::CHILD_MinWidth, 500},
                {ui::LAYOUT_AddChild, tagValue(outer)}, {ui::CHILD_MinWidth, 500},
                {ui::LAYOUT_AddImage, tagValue(child)}, {ui::CHILD_MinWidth, 500},
                {ui::LAYOUT_AddChild, tagValue(child)}, {ui::LAYOUT_AddChild, 0}, {ui::CHILD_MinWidth, 500},
                {ui::LAYOUT_ModifyChild, tagValue(child)}, {ui::CHILD_Label, tagValue(child)}});
    // Had the outer layout been taken into its own child, the two would contain each other.
    EXPECT_EQ(ui::containerOf(outer), nullptr);
    EXPECT_EQ(ui::containerOf(inner), outer);
    // The tags behind a refused child have to be dropped with it. If one fell through to the child
    // taken before, the minimum would be 500 instead of 30; a second copy of the child would add
    // to it too.
    EXPECT_EQ(limitsOf(inner).MinWidth, 30) << "one child, as it was";
    test::Canvas canvas(100, 50);
    // Walks the whole tree once, which could not come to an end if a layout had ended up inside
    // itself.
    canvas.show(outer, {0, 0, 100, 50});
    ui::disposeObject(outer);
    EXPECT_TRUE(alive(inner));
    ui::disposeObject(inner);
}

TEST(LayoutGadgetTest, AChildDisposedOnItsOwnLeavesItsLayout)
{
    Object* gone = spacer();
    Object* stays = spacer();
    Object* row = layout({{ui::LAYOUT_AddImage, tagValue(gone)}, {ui::LAYOUT_AddImage, tagValue(stays)}});
    // The row still holds this image, so its disposal has to take it off the row's list; otherwise
    // the show below would reach a dead object.
    ui::disposeObject(gone);
    test::Canvas canvas(100, 50);
    canvas.show(row, {0, 0, 100, 50});
    // The remaining child gets all 100 pixels: neither the share of the lost one nor the gap
    // beside it is left over.
    EXPECT_EQ(imageBox(stays), (Box{0, 0, 100, 50}));
    ui::disposeObject(row);
}

TEST(LayoutGadgetTest, ADomainWiderThanTheBoxIsReportedAndStillDrawn)
{
    // The domain string stands for the widest text the button must have room for, so its minimum
    // is far larger than the single letter shown needs.
    Object* wide = make(ui::BUTTON_CLASS_NAME, {{ui::GA_Text, tagValue("W")},
                                                {ui::BUTTON_DomainString, tagValue("A domain far wider than the box")}});
    Object* row = layout({{ui::LAYOUT_AddChild, tagValue(wide)}});
    test::Canvas canvas(60, 30);
    test::Canvas::place(row, {0, 0, 60, 30});
    // False is the answer when the minimum does not fit the box. The child is placed all the same,
    // as the next check shows.
    EXPECT_FALSE(ui::rethinkLayout(row, nullptr, nullptr, true));
    EXPECT_GT(boxOf(wide).width, 60) << "the child keeps its minimum";
    // Drawing has to cope with a child wider than the canvas.
    canvas.show(row, {0, 0, 60, 30});
    test::Canvas::place(row, {0, 0, 400, 30});
    // The same tree fits as soon as it gets 400 pixels, so the earlier failure leaves nothing
    // behind.
    EXPECT_TRUE(ui::rethinkLayout(row, nullptr, nullptr, false));
    ui::disposeObject(row);
}

// In a column the gadgets beside labels of different widths line up after the widest; in a row
// each label takes only its own room.
TEST(LayoutGadgetTest, LabelledChildrenOfAColumnLineUp)
{
    for (const bool vertical : {true, false}) {
        Object* shortOne = button("A");
        Object* longOne = button("B");
        Object* shortLabel = make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue("U.K.")}});
        Object* longLabel = make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue("Robot Script:")}});
        Object* group = layout({{ui::LAYOUT_Orientation, vertical ? ui::LAYOUT_ORIENT_VERT : ui::LAYOUT_ORIENT_HORIZ},
                                {ui::LAYOUT_AddChild, tagValue(shortOne)}, {ui::CHILD_Label, tagValue(shortLabel)},
                                {ui::LAYOUT_AddChild, tagValue(longOne)}, {ui::CHILD_Label, tagValue(longLabel)}});
        test::Canvas::place(group, {0, 0, 400, 100});
        EXPECT_TRUE(ui::rethinkLayout(group, nullptr, nullptr, false));
        // In a column the left edges can be compared directly. In a row the gadgets stand at
        // different places anyway, so the distance from each label to its gadget is compared, and
        // it must be smaller for the shorter label.
        if (vertical)
            EXPECT_EQ(boxOf(shortOne).left, boxOf(longOne).left);
        else
            EXPECT_LT(boxOf(shortOne).left - imageBox(shortLabel).left, boxOf(longOne).left - imageBox(longLabel).left);
        ui::disposeObject(group);
    }
}

TEST(LayoutGadgetTest, NoWeightAnywhereLeavesTheRoomToTheAlignment)
{
    Object* a = make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_BUTTON}});
    Object* b = make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_BUTTON}});
    Object* row = layout({{ui::LAYOUT_HorizAlignment, ui::LALIGN_RIGHT}, {ui::LAYOUT_VertAlignment, ui::LALIGN_CENTER},
                          {ui::LAYOUT_AddImage, tagValue(a)}, {ui::CHILD_WeightedWidth, 0},
                          {ui::CHILD_WeightedHeight, 0}, {ui::CHILD_MinWidth, 20}, {ui::CHILD_MinHeight, 10},
                          {ui::LAYOUT_AddImage, tagValue(b)}, {ui::CHILD_WeightedWidth, 0},
                          {ui::CHILD_WeightedHeight, 0}, {ui::CHILD_MinWidth, 30}, {ui::CHILD_MinHeight, 10}});
    test::Canvas::place(row, {10, 0, 200, 30});
    EXPECT_TRUE(ui::rethinkLayout(row, nullptr, nullptr, false));
    // The children need 20 + 4 + 30, so 54 pixels. The box ends at 10 + 200, which puts the first
    // at 210 - 54 = 156. A height of 10 centred in 30 leaves 10 above.
    EXPECT_EQ(imageBox(a), (Box{156, 10, 20, 10}));
    // The first child's 156 + 20 and the gap of 4 give 180, and 30 more end exactly at the right
    // edge of 210.
    EXPECT_EQ(imageBox(b), (Box{180, 10, 30, 10}));
    ui::disposeObject(row);
}

TEST(LayoutGadgetTest, TheFillPatternLaysTheFillPenOverBackground)
{
    // Two rows of 16 pixels, highest bit leftmost: 0x5555 begins with a clear bit and 0xAAAA with
    // a set one. Set bits take the fill pen and clear ones the background, which gives a
    // checkerboard.
    static const uint16_t PATTERN[2] = {0x5555, 0xAAAA};
    test::Canvas canvas(20, 20);
    Object* filled = layout({{ui::LAYOUT_FillPen, 5}, {ui::LAYOUT_FillPattern, tagValue(PATTERN)}});
    canvas.show(filled, {0, 0, 20, 20});
    EXPECT_EQ(canvas.pixel(0, 0), canvas.penColor(0));
    EXPECT_EQ(canvas.pixel(1, 0), canvas.penColor(5));
    EXPECT_EQ(canvas.pixel(0, 1), canvas.penColor(5));
    EXPECT_EQ(canvas.pixel(1, 1), canvas.penColor(0));
    ui::disposeObject(filled);
}

// The areas drawn through the layer, as the layer tells them.
void recordDrawn(void* areas, const display::Bounds& area)
{
    // The context pointer set beside the callback is the vector to fill.
    static_cast<std::vector<display::Bounds>*>(areas)->push_back(area);
}

bool sameArea(const display::Bounds& one, const display::Bounds& other)
{
    return one.minX == other.minX && one.minY == other.minY && one.maxX == other.maxX && one.maxY == other.maxY;
}

// A layout drawn among its container's children stands on the ground the container has just
// painted under them: it paints its own only when it has one, or when the ground is tiled.
TEST(LayoutGadgetTest, ANestedLayoutPaintsNoGroundItsContainerHasJustPaintedUnderIt)
{
    static const uint16_t PATTERN[2] = {0x5555, 0xAAAA};
    std::vector<BackFillCall> calls;
    ui::Hook hook{recordBackFill, nullptr, &calls};
    // The tags are extra ones for each layout, and innerPainted says whether the inner layout's
    // exact area should turn up among those drawn.
    struct Case {
        const char* what;
        std::vector<TagItem> outer, inner;
        bool innerPainted;
    };
    const Case cases[] = {
        {"on the background pen", {}, {}, false},
        {"on a patterned fill", {{ui::LAYOUT_FillPen, 5}, {ui::LAYOUT_FillPattern, tagValue(PATTERN)}}, {}, false},
        {"with a fill of its own", {}, {{ui::LAYOUT_FillPen, 6}}, true},
        {"on a tiled ground", {{ui::GA_BackFill, tagValue(&hook)}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Canvas canvas(120, 60);
        auto layers = display::newLayerInfo();
        // This layer starts at the origin, so gadget boxes and recorded areas can be compared
        // without an offset.
        auto layer = display::createLayer(*layers, canvas.bitMap(), {0, 0, 119, 59});
        std::vector<display::Bounds> drawn;
        // Set before the first show, since the container's ground is expected as the very first
        // area.
        layer->drawn = recordDrawn;
        layer->drawnContext = &drawn;
        canvas.rastPort().layer = layer.get();
        std::vector<TagItem> innerTags = c.inner;
        // newObject takes a bare tag array, which has to be ended by TAG_DONE.
        innerTags.push_back({TAG_DONE, 0});
        Object* inner = ui::newObject(nullptr, ui::LAYOUT_CLASS_NAME, innerTags.data());
        std::vector<TagItem> outerTags = c.outer;
        // The zero weights keep the inner layout at 40 by 20, clearly smaller than its container,
        // so the container's own ground can never be mistaken for the inner one.
        outerTags.insert(outerTags.end(), {{ui::LAYOUT_AddChild, tagValue(inner)}, {ui::CHILD_MinWidth, 40},
                                           {ui::CHILD_MinHeight, 20}, {ui::CHILD_WeightedWidth, 0},
                                           {ui::CHILD_WeightedHeight, 0}, {TAG_DONE, 0}});
        Object* outer = ui::newObject(nullptr, ui::LAYOUT_CLASS_NAME, outerTags.data());
        canvas.show(outer, {10, 5, 100, 50});
        const Box box = boxOf(inner);
        // Recorded areas have inclusive corners, hence the 1 taken off each far edge.
        const display::Bounds innerArea{box.left, box.top, box.left + box.width - 1, box.top + box.height - 1};
        const auto painted = std::count_if(drawn.begin(), drawn.end(), [&](const auto& area) { return sameArea(area, innerArea); });
        EXPECT_EQ(painted, c.innerPainted ? 1 : 0);
        // Has to stop the test here, since front() of an empty vector is undefined.
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(sameArea(drawn.front(), {10, 5, 109, 54})) << "the container's ground comes first";
        ui::disposeObject(outer);
    }

    // Drawn on its own, it paints its ground.
    test::Canvas canvas(120, 60);
    Object* inner = layout({});
    Object* outer = layout({{ui::LAYOUT_AddChild, tagValue(inner)}});
    canvas.show(outer, {0, 0, 100, 50});
    // Pen 3 covers everything the first show painted, so background at the inner corner can only
    // come from the render message that follows.
    canvas.rastPort().setAPen(3);
    canvas.rastPort().rectFill(0, 0, 99, 49);
    // Sent straight to the inner layout and not through its container, so nobody has prepared the
    // ground for it.
    ui::gpRender render{{ui::GM_RENDER}, nullptr, &canvas.rastPort(), ui::GREDRAW_REDRAW};
    ui::doMethod(inner, &render);
    EXPECT_EQ(canvas.pixel(boxOf(inner).left, boxOf(inner).top), canvas.penColor(0));
    ui::disposeObject(outer);
}

// A gadget of a private class that draws nothing, and answers whether it draws all of its box.
struct BoxFiller {
    // Makes an unnamed subclass of gadgetclass without instance data, so that only its dispatcher
    // differs from the parent.
    BoxFiller()
        : cls(ui::makeClass(nullptr, "gadgetclass", nullptr, 0))
    {
        // The lambda captures nothing, so it can serve as a plain function; all it needs arrives
        // in its arguments.
        cls->cl_Dispatcher.h_Entry = [](ui::Hook* hook, void* object, void* raw) -> uintptr_t {
            auto* message = static_cast<ui::Msg*>(raw);
            // The value goes into the caller's storage, and the result of 1 says that the
            // attribute is known.
            if (message->MethodID == ui::OM_GET && static_cast<ui::opGet*>(message)->opg_AttrID == ui::GA_FillsBox) {
                *static_cast<ui::opGet*>(message)->opg_Storage = 1;
                return 1;
            }
            // Swallowing the render leaves the pixels of the box as they were, so the test sees
            // whether the layout painted there before.
            if (message->MethodID == ui::GM_RENDER)
                return 0;
            // Creation, disposal, placement and the rest stay with the parent class.
            return ui::doSuperMethod(ui::dispatcherClass(hook), static_cast<Object*>(object), message);
        };
    }
    // The objects of a class have to be gone before the class is freed: the test declares the
    // filler first and disposes each row inside its loop.
    ~BoxFiller() { ui::freeClass(cls); }
    ui::IClass* cls;
};

// A layout paints no ground under a child that draws all of its box, around it as ever.
TEST(LayoutGadgetTest, NoGroundGoesUnderAChildThatDrawsAllOfItsBox)
{
    const BoxFiller filler;
    const struct {
        const char* what;
        bool fills;
    } cases[] = {{"a child that draws all of its box", true}, {"one that does not say so", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Canvas canvas(120, 60);
        // Pen 3 marks every pixel nobody has painted since.
        canvas.rastPort().setAPen(3);
        canvas.rastPort().rectFill(0, 0, 119, 59);
        // The plain gadget is the control case: it does not claim to fill its box, so the ground
        // goes under it.
        Object* child = c.fills ? ui::newObject(filler.cls, nullptr, nullptr) : make("gadgetclass", {});
        Object* row = layout({{ui::LAYOUT_AddChild, tagValue(child)}, {ui::CHILD_MinWidth, 40}, {ui::CHILD_MinHeight, 20},
                              {ui::CHILD_WeightedWidth, 0}, {ui::CHILD_WeightedHeight, 0}});
        canvas.show(row, {10, 5, 100, 50});
        const Box box = boxOf(child);
        // Stops if the child did not get exactly its minimum, because the pixels beside it would
        // then prove nothing.
        ASSERT_EQ(box.width, 40);
        const uint32_t ground = canvas.penColor(0);
        EXPECT_EQ(canvas.pixel(box.left, box.top), c.fills ? canvas.penColor(3) : ground);
        EXPECT_EQ(canvas.pixel(box.left + box.width - 1, box.top + box.height - 1), c.fills ? canvas.penColor(3) : ground);
        EXPECT_EQ(canvas.pixel(box.left + box.width, box.top), ground) << "beside it";
        EXPECT_EQ(canvas.pixel(box.left, box.top + box.height), ground) << "below it";
        // The last pixel of the row's own box: 10 + 100 - 1 and 5 + 50 - 1.
        EXPECT_EQ(canvas.pixel(109, 54), ground);
        ui::disposeObject(row);
    }
}

TEST(LayoutGadgetTest, ImagesGetTheGroundPenOfTheirLayout)
{
    Object* plain = spacer();
    Object* onFill = spacer();
    Object* inner = layout({{ui::LAYOUT_FillPen, 6}, {ui::LAYOUT_AddImage, tagValue(onFill)}});
    Object* outer = layout({{ui::LAYOUT_AddImage, tagValue(plain)}, {ui::LAYOUT_AddChild, tagValue(inner)}});
    // Nothing is drawn in this test, so the pens must have reached the images by the time placing
    // is done.
    test::Canvas::place(outer, {0, 0, 100, 40});
    uintptr_t pen = 99;
    ASSERT_TRUE(ui::getAttr(ui::IA_BGPen, plain, &pen));
    // Without a fill pen on its layout, the image gets the background pen of the default look.
    EXPECT_EQ(pen, ui::lookPen(nullptr, ui::BACKGROUNDPEN));
    ASSERT_TRUE(ui::getAttr(ui::IA_BGPen, onFill, &pen));
    EXPECT_EQ(pen, 6u);
    ui::disposeObject(outer);
}

TEST(LayoutGadgetTest, FlushingTheDomainCacheMeasuresChangedChildrenAgain)
{
    Object* child = button("A");
    Object* inner = layout({{ui::LAYOUT_AddChild, tagValue(child)}});
    Object* outer = layout({{ui::LAYOUT_AddChild, tagValue(inner)}});
    // This first question measures the tree and fills the caches of both layouts.
    const uint16_t before = limitsOf(outer).MinWidth;
    set(child, {{ui::GA_Text, tagValue("A much longer text")}});
    EXPECT_EQ(limitsOf(outer).MinWidth, before) << "measured once, kept";
    // Called on the outer layout only, but it must reach the inner one as well, since the changed
    // button sits two levels down.
    ui::flushLayoutDomainCache(outer);
    EXPECT_EQ(limitsOf(outer).MinWidth, textWidth("A much longer text") + BUTTON_EXTRA);
    ui::disposeObject(outer);
}

TEST(LayoutGadgetTest, TheInterfaceHandsOutTheLayoutAndPageClasses)
{
    EXPECT_EQ(ui::layoutGetClass(), ui::findPublicClass("layout.gadget"));
    EXPECT_EQ(ui::pageGetClass(), ui::findPublicClass("page.gadget"));
    // The comparison before this would also pass with two null pointers.
    EXPECT_NE(ui::pageGetClass(), nullptr);
}

TEST(LayoutGadgetTest, APageGroupShowsItsCurrentPageAndAsksForTheLargest)
{
    // One page asks only for width and the other only for height, so the group's 40 by 30 can come
    // from neither page alone: the larger value is taken in each direction.
    Object* small = layout({{ui::LAYOUT_FillPen, 3}, {ui::LAYOUT_AddImage, tagValue(spacer())}, {ui::CHILD_MinWidth, 40}});
    Object* large = layout({{ui::LAYOUT_FillPen, 6}, {ui::LAYOUT_AddImage, tagValue(spacer())}, {ui::CHILD_MinHeight, 30}});
    Object* pages = make(ui::PAGE_CLASS_NAME, {{ui::PAGE_Add, tagValue(small)}, {ui::PAGE_Add, tagValue(large)}});
    Object* row = layout({{ui::LAYOUT_AddChild, tagValue(pages)}});
    EXPECT_EQ(limitsOf(row).MinWidth, 40);
    EXPECT_EQ(limitsOf(row).MinHeight, 30);
    test::Canvas canvas(50, 40);
    canvas.show(row, {0, 0, 50, 40});
    // The first page added is current from the start, so its fill pen covers the middle of the
    // canvas.
    EXPECT_EQ(canvas.pixel(25, 20), canvas.penColor(3));
    set(pages, {{ui::PAGE_Current, 1}});
    canvas.show(row, {0, 0, 50, 40});
    // Pages count from 0, so PAGE_Current 1 is the second one, and its ground has to cover what
    // the first left behind.
    EXPECT_EQ(canvas.pixel(25, 20), canvas.penColor(6));
    ui::disposeObject(row);
    EXPECT_FALSE(alive(large)) << "pages belong to their group";
}

} // namespace
