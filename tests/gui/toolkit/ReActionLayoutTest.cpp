/*
 * Holds layouts, and the fields built on them, to two kinds of evidence: the tags they send to the
 * toolkit's objects, and what stands in a headless window once they are laid out. For the first, a
 * CallRecorder is started just before the calls of interest and its lists are compared in order.
 * For the second, openWindowOf shows a root layout, a change marks a layout as pending, attach on
 * the root lays it out, and headless.settle() lets the drawing happen. Counters captured by a
 * gadget class's dispatcher tell how often a child was measured or drawn. The window tests end
 * with closeWindow, which closes the window before the layout goes.
 */
#include "gui/toolkit/ReActionLayout.h"

#include "tests/gui/toolkit/TestObjects.h"
#include "tests/gui/toolkit/RecordedTags.h"
#include "tests/gui/toolkit/TestScreen.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include "gui/toolkit/Font.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using test::setTags;
using test::TestWindow;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// Counts the invalidations that reach it as the owner of a layout.
class Owner : public test::Wrapper<ReActionObject> {
public:
    // The cast says which constructor is meant, the one that takes an object; Plain below passes a
    // class name instead. An owner needs no object here, since just its invalidate is called.
    Owner()
        : Wrapper(static_cast<ui::Object*>(nullptr))
    {
    }
    // The call ends here and is passed to nobody, so the count is exactly the number of
    // invalidations that came up from the layout.
    void invalidate() override { ++invalidations; }
    int invalidations = 0;
};

// Shows whether a re-layout is pending.
class Layout : public ReActionLayout {
public:
    using ReActionLayout::isRelayoutPending;
};

// Wraps a bare rootclass object, which is neither a gadget nor an image, so that a layout has to
// refuse it.
class Plain : public test::Wrapper<ReActionObject> {
public:
    Plain()
        : Wrapper("rootclass")
    {
    }
};

// Reads an attribute back from the object itself, as a check that does not rest on the recorded
// calls.
uintptr_t attribute(const ReActionObject& object, uint32_t tag)
{
    // Starts at 0 because a failed read does not end the test: EXPECT_TRUE notes the failure and
    // the function still returns.
    uintptr_t value = 0;
    EXPECT_TRUE(ui::getAttr(tag, object.getObject(), &value));
    return value;
}

// A window of the size on the headless screen that shows the layout, open and attached, the layout
// attached in it; null when it does not open.
std::unique_ptr<TestWindow> openWindowOf(ui::testing::Headless& headless, ReActionLayout& root, int32_t width, int32_t height)
{
    // The layout's object goes in when the window object is made, so it is already part of the
    // window when that opens. The sizes are cast because a tag's data is an unsigned integer and
    // braces allow no narrowing.
    const TagItem tags[] = {{ui::WA_PubScreen, address(headless.screen())}, {ui::WA_Width, static_cast<uintptr_t>(width)},
        {ui::WA_Height, static_cast<uintptr_t>(height)}, {ui::WINDOW_Layout, address(root.getObject())}, {TAG_END, 0}};
    auto window = std::make_unique<TestWindow>("window.class", tags);
    ui::Msg open{ui::WM_OPEN};
    // A result of 0 means that no window opened. Returning before anything is attached leaves the
    // layout without a pointer to a window object that is about to be destroyed.
    if (ui::doMethod(window->getObject(), &open) == 0)
        return nullptr;
    window->attach();
    // The window has to be set before attach: a layout with no window is neither laid out again
    // nor marked as pending.
    root.setWindow(window.get());
    root.attach();
    return window;
}

// A gadget dispatcher that counts the times it is asked for its size, which it gives as 40 by 20.
test::TestClass::Dispatch countingDomains(int& asked)
{
    // The counter is captured by reference, so it must outlive the class and the gadgets made of
    // it. The tests also set it back to 0 between phases through that same reference.
    return [&asked](ui::IClass* cls, ui::Object* object, ui::Msg* message) {
        // Whatever is not a question about size goes to the superclass, so the gadget otherwise
        // behaves as its base class does.
        if (message->MethodID != ui::GM_DOMAIN)
            return ui::doSuperMethod(cls, object, message);
        ++asked;
        // The same box is given whichever domain is asked for, so minimum, nominal and maximum
        // agree and the gadget's size never depends on the question.
        static_cast<ui::gpDomain*>(message)->gpd_Domain = {0, 0, 40, 20};
        return uintptr_t{1};
    };
}

// A column of a wide button over an empty slot, where a test adds its child.
struct ColumnWithSlot {
    // The order of these two members matters: the tests unpack the struct as [column, slot], which
    // binds by order of declaration and not by name.
    std::shared_ptr<Layout> column = std::make_shared<Layout>();
    std::shared_ptr<Layout> slot = std::make_shared<Layout>();

    ColumnWithSlot()
    {
        // Vertical, so that the wide button sets the width of the column. A narrower child in the
        // slot then leaves that width as it is, and a wider one pushes it out.
        column->setOrientation(ReActionLayout::VERTICAL);
        column->add(ReActionButton::create(std::string("A wide button")));
        column->add(slot);
    }
};

// Closes the window, then lets go of the layout it shows as its own.
void closeWindow(TestWindow& window, std::shared_ptr<Layout>& root)
{
    // Locals go in reverse order, so a window declared after its root would be destroyed first.
    // Here the layout goes first instead, while the window object still exists, and that is why
    // the window has to be closed by then. The pointer is taken by reference so that the test's
    // own one is emptied, not a copy.
    ui::Msg close{ui::WM_CLOSE};
    ui::doMethod(window.getObject(), &close);
    root.reset();
}

} // namespace

TEST(ReActionLayoutTest, ChildrenAreAddedAsGadgetsOrImagesAndNeverDisposedByTheLayout)
{
    ReActionLayout layout;
    auto button = ReActionButton::create(std::string("Go"));
    auto nested = ReActionLayout::create();
    auto label = ReActionLabel::create("Caption");
    // Started after the children are made, so that the tags recorded come from the three adds
    // alone.
    CallRecorder recorder;
    layout.add(button);
    layout.add(nested);
    layout.add(label);
    // A gadget goes in by LAYOUT_AddChild and an image by LAYOUT_AddImage, and a nested layout
    // counts as a gadget. CHILD_NoDispose goes along in the same call, which leaves the child's
    // object to its own wrapper.
    EXPECT_EQ(setTags(recorder),
        (std::vector<Pairs>{{{ui::LAYOUT_AddChild, address(button->getObject())}, {ui::CHILD_NoDispose, 1}},
            {{ui::LAYOUT_AddChild, address(nested->getObject())}, {ui::CHILD_NoDispose, 1}},
            {{ui::LAYOUT_AddImage, address(label->getObject())}, {ui::CHILD_NoDispose, 1}}}));
    // Gadgets and images share one list, in the order they were added.
    EXPECT_EQ(layout.getChildren(), (std::vector<std::shared_ptr<ReActionObject>>{button, nested, label}));
}

TEST(ReActionLayoutTest, AnythingButAGadgetOrAnImageIsRefused)
{
    ReActionLayout layout;
    // An object of the wrong kind and a null pointer are refused alike, with the same message.
    for (const std::shared_ptr<ReActionObject>& child :
        {std::shared_ptr<ReActionObject>(std::make_shared<Plain>()), std::shared_ptr<ReActionObject>()}) {
        CallRecorder recorder;
        try {
            layout.add(child);
            // Notes the failure without leaving the loop, so the checks below still run for this
            // child.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "invalid ReActionObject passed to add");
        }
        // The refusal has to come before anything changes: no call is made and the list of
        // children stays empty.
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_TRUE(layout.getChildren().empty());
    }
}

TEST(ReActionLayoutTest, SettersSendTheirTagsAndOutOfRangeValuesNothingOrNoFrame)
{
    using L = ReActionLayout;
    // One setter call, or a pair of them, with the tags it should send. The outer list of sent has
    // one entry per call and the inner one the tags of that call, so an empty outer list means
    // that nothing is sent.
    struct Case {
        const char* description;
        std::function<void(L&)> set;
        std::vector<Pairs> sent;
    };
    // Enum values are given as numbers so that their mapping is pinned down. Horizontal alignments
    // 2, 3 and 4 become 0, 2 and 1; vertical ones 1, 3 and 5 become 0, 2 and 1. A value of the
    // other axis sends nothing, as does orientation 3. Bevels differ: 9 is out of range but still
    // sends 4, the same as bevel 0, so an earlier frame does not stay. Where a row calls two
    // setters, two separate calls are expected.
    const Case cases[] = {
        {"row", [](L& l) { l.setOrientation(L::Orientation(1)); }, {{{ui::LAYOUT_Orientation, 0}}}},
        {"column", [](L& l) { l.setOrientation(L::Orientation(2)); }, {{{ui::LAYOUT_Orientation, 1}}}},
        {"orientation 3", [](L& l) { l.setOrientation(L::Orientation(3)); }, {}},
        {"horizontal top", [](L& l) { l.setHorizontalAlignment(L::Alignment(1)); }, {}},
        {"horizontal left", [](L& l) { l.setHorizontalAlignment(L::Alignment(2)); }, {{{ui::LAYOUT_HorizAlignment, 0}}}},
        {"horizontal centre", [](L& l) { l.setHorizontalAlignment(L::Alignment(3)); }, {{{ui::LAYOUT_HorizAlignment, 2}}}},
        {"horizontal right", [](L& l) { l.setHorizontalAlignment(L::Alignment(4)); }, {{{ui::LAYOUT_HorizAlignment, 1}}}},
        {"horizontal bottom", [](L& l) { l.setHorizontalAlignment(L::Alignment(5)); }, {}},
        {"vertical top", [](L& l) { l.setVerticalAlignment(L::Alignment(1)); }, {{{ui::LAYOUT_VertAlignment, 0}}}},
        {"vertical left", [](L& l) { l.setVerticalAlignment(L::Alignment(2)); }, {}},
        {"vertical centre", [](L& l) { l.setVerticalAlignment(L::Alignment(3)); }, {{{ui::LAYOUT_VertAlignment, 2}}}},
        {"vertical right", [](L& l) { l.setVerticalAlignment(L::Alignment(4)); }, {}},
        {"vertical bottom", [](L& l) { l.setVerticalAlignment(L::Alignment(5)); }, {{{ui::LAYOUT_VertAlignment, 1}}}},
        {"vertical 6", [](L& l) { l.setVerticalAlignment(L::Alignment(6)); }, {}},
        {"bevel 0", [](L& l) { l.setBevelStyle(L::BevelStyle(0)); }, {{{ui::LAYOUT_BevelStyle, 4}}}},
        {"bevel 1", [](L& l) { l.setBevelStyle(L::BevelStyle(1)); }, {{{ui::LAYOUT_BevelStyle, 0}}}},
        {"bevel 4", [](L& l) { l.setBevelStyle(L::BevelStyle(4)); }, {{{ui::LAYOUT_BevelStyle, 3}}}},
        {"bevel 5", [](L& l) { l.setBevelStyle(L::BevelStyle(5)); }, {{{ui::LAYOUT_BevelStyle, 14}}}},
        {"bevel 9", [](L& l) { l.setBevelStyle(L::BevelStyle(9)); }, {{{ui::LAYOUT_BevelStyle, 4}}}},
        {"shrink wrap", [](L& l) { l.setShrinkWrap(true); }, {{{ui::LAYOUT_ShrinkWrap, 1}}}},
        {"even size", [](L& l) { l.setEvenSize(false); }, {{{ui::LAYOUT_EvenSize, 0}}}},
        {"fixed", [](L& l) { l.setFixedHoriz(true), l.setFixedVert(false); },
            {{{ui::LAYOUT_FixedHoriz, 1}}, {{ui::LAYOUT_FixedVert, 0}}}},
        {"spacing", [](L& l) { l.setSpaceInner(false), l.setSpaceOuter(true); },
            {{{ui::LAYOUT_SpaceInner, 0}}, {{ui::LAYOUT_SpaceOuter, 1}}}},
        {"option", [](L& l) { l.setLayoutOption(true); }, {{{ui::LAYOUT_Option, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // A new layout for each case, made before the recorder, keeps its creation and the earlier
        // cases out of the comparison.
        ReActionLayout layout;
        CallRecorder recorder;
        c.set(layout);
        EXPECT_EQ(setTags(recorder), c.sent);
    }
}

TEST(ReActionLayoutTest, ALabelIsCentredInTheTopEdgeOfItsFrame)
{
    ReActionLayout layout;
    CallRecorder recorder;
    layout.setLabel("Reports", ReActionLayout::GROUP_FRAME);
    const auto sent = setTags(recorder);
    // The sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 3u);
    // Just the tag is compared, as its data is not known to the test. The text, its place and the
    // frame go in one call, in this order.
    EXPECT_EQ(sent[0][0].first, ui::LAYOUT_Label);
    EXPECT_EQ(sent[0][1], std::make_pair(ui::LAYOUT_LabelPlace, uintptr_t{0}));
    EXPECT_EQ(sent[0][2], std::make_pair(ui::LAYOUT_BevelStyle, uintptr_t{2}));
}

TEST(ReActionLayoutTest, ChildSettingsNameTheChildFirst)
{
    ReActionLayout layout;
    std::shared_ptr<ReActionObject> child = ReActionButton::create();
    layout.add(child);
    const uintptr_t object = address(child->getObject());
    CallRecorder recorder;
    // The child tags apply to the child named before them, so LAYOUT_ModifyChild must lead each
    // call. A weight of 0 is sent like any other value, and setChildMinSize(7, 8) sends width and
    // height together in one call instead of two.
    layout.setChildNominalSize(child, true);
    layout.setChildWeightedWidth(child, 0);
    layout.setChildWeightedHeight(child, 50);
    layout.setChildMinWidth(child, 30);
    layout.setChildMinHeight(child, 40);
    layout.setChildMinSize(child, Size(7, 8));
    EXPECT_EQ(setTags(recorder),
        (std::vector<Pairs>{{{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_NominalSize, 1}},
            {{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_WeightedWidth, 0}},
            {{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_WeightedHeight, 50}},
            {{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_MinWidth, 30}},
            {{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_MinHeight, 40}},
            {{ui::LAYOUT_ModifyChild, object}, {ui::CHILD_MinWidth, 7}, {ui::CHILD_MinHeight, 8}}}));

    recorder.clear();
    // The text cannot be sent as it is: a label object is made for it first, and CHILD_Label then
    // follows the tag that names the child.
    layout.setChildLabel(child, "Name");
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::LABEL_CLASS_NAME);
    const auto sent = setTags(recorder);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 2u);
    EXPECT_EQ(sent[0][1].first, ui::CHILD_Label);

    FaultPlan faults;
    // Makes the creation of the label fail. The setter must throw before it sends anything, so the
    // child is not given a label that does not exist.
    faults.fail("newObject", ui::LABEL_CLASS_NAME);
    recorder.clear();
    EXPECT_THROW(layout.setChildLabel(child, "None"), std::bad_alloc);
    EXPECT_TRUE(setTags(recorder).empty());
}

TEST(ReActionLayoutTest, ChangesInvalidateAndAreLaidOutAgainOnlyInAWindow)
{
    Owner owner;
    Layout layout;
    // The owner has to be set before the first change, or the counts below would miss it.
    layout.setOwner(&owner);
    auto button = ReActionButton::create();
    layout.add(button);
    EXPECT_EQ(owner.invalidations, 1);
    EXPECT_FALSE(layout.isRelayoutPending()) << "a layout of no window";
    layout.remove(button);
    EXPECT_EQ(owner.invalidations, 2);
    EXPECT_FALSE(layout.isRelayoutPending());

    TestWindow window;
    // From here on changes are marked as pending, since there is a window in which they can be
    // laid out. The mark stays until attach.
    layout.setWindow(&window);
    layout.add(button);
    EXPECT_TRUE(layout.isRelayoutPending());
    layout.attach();
    EXPECT_FALSE(layout.isRelayoutPending());
    const int before = owner.invalidations;
    // The button's invalidation climbs to the layout and from there to the owner, which adds one
    // to the count.
    button->invalidate();
    EXPECT_EQ(owner.invalidations, before + 1) << "the child's owner is the layout";
    layout.remove(button);
    EXPECT_TRUE(layout.isRelayoutPending());
    // Removal has cut the button off from the layout, so this call reaches nobody. Of the two
    // counted since before, one came from the button while it was a child and one from remove.
    button->invalidate();
    EXPECT_EQ(owner.invalidations, before + 2) << "only the removal itself";
}

TEST(ReActionLayoutTest, ClearingAnEmptyLayoutAndRemovingAStrangerSendNothing)
{
    Owner owner;
    ReActionLayout layout;
    layout.setOwner(&owner);
    CallRecorder recorder;
    // Clearing invalidates once even when there is nothing to remove. Removing a button that is
    // not a child does not, so the count stays at 1.
    layout.clear();
    EXPECT_EQ(owner.invalidations, 1);
    layout.remove(ReActionButton::create());
    EXPECT_EQ(owner.invalidations, 1);
    EXPECT_TRUE(setTags(recorder).empty());
}

TEST(ReActionLayoutTest, ClearingRemovesEveryChildInOrder)
{
    ReActionLayout layout;
    auto first = ReActionButton::create();
    auto second = ReActionLabel::create("x");
    layout.add(first);
    layout.add(second);
    CallRecorder recorder;
    layout.clear();
    // The children go one by one from the front, each in a call of its own, not in one call with
    // two tags.
    EXPECT_EQ(setTags(recorder), (std::vector<Pairs>{{{ui::LAYOUT_RemoveChild, address(first->getObject())}},
                                     {{ui::LAYOUT_RemoveChild, address(second->getObject())}}}));
    EXPECT_TRUE(layout.getChildren().empty());
}

TEST(ReActionLayoutTest, AttachNumbersTheLayoutBeforeItsChildrenInOrder)
{
    TestWindow window;
    auto outer = ReActionLayout::create();
    // The inner layout stands between the button and the label so that the numbering has to go
    // down into it before it goes on.
    auto inner = ReActionLayout::create();
    auto first = ReActionButton::create();
    auto second = ReActionButton::create();
    auto label = ReActionLabel::create("x");
    outer->add(first);
    outer->add(inner);
    inner->add(second);
    outer->add(label);
    window.attach();
    // The window is needed before attach, which enters the gadgets in it so that findGadget can
    // turn an ID back into its wrapper.
    outer->setWindow(&window);
    outer->attach();
    const auto id = [](const ReActionGadget& gadget) { return ui::gadgetOf(gadget.getObject())->GadgetID; };
    // The numbers run depth first, parent before children: outer 1, first 2, inner 3, and then
    // second gets 4 from within inner.
    EXPECT_EQ(id(*outer), 1);
    EXPECT_EQ(id(*first), 2);
    EXPECT_EQ(id(*inner), 3);
    EXPECT_EQ(id(*second), 4);
    EXPECT_EQ(window.findGadget(4), second.get());
}

TEST(ReActionLayoutTest, ALayoutDisposesItsOwnObjectAndNoneOfItsChildren)
{
    auto child = ReActionButton::create();
    // Kept as a raw pointer for the question after the layout is gone. It stays valid because
    // child still holds the wrapper that owns the object.
    ui::Object* childObject = child->getObject();
    auto layout = ReActionLayout::create();
    layout->add(child);
    CallRecorder recorder;
    layout.reset();
    const auto disposed = recorder.callsNamed("disposeObject");
    // One call is the layout's own object. A second one would mean that the button's object had
    // been disposed too, and its wrapper would be left with a dangling pointer.
    ASSERT_EQ(disposed.size(), 1u);
    EXPECT_EQ(disposed[0].className, ui::LAYOUT_CLASS_NAME);
    uintptr_t text = 0;
    EXPECT_TRUE(ui::getAttr(ui::GA_Text, childObject, &text)) << "the child's object lives on";
}

TEST(ReActionLayoutTest, ARootLayoutLeavesItsObjectToTheWindowThatShowsIt)
{
    test::TestScreen screen;
    auto root = ReActionRootLayout::create(screen.video());
    ui::Object* object = root->getObject();
    {
        // The window object takes the layout in when it is made; it need not be open for that.
        const TagItem tags[] = {{ui::WINDOW_Layout, address(object)}, {TAG_DONE, 0}};
        TestWindow window("window.class", tags);
        CallRecorder recorder;
        // The wrapper goes while the window still holds the object. Disposing it here would leave
        // the window with a dangling pointer, so the object must still have the window as its
        // container.
        root.reset();
        EXPECT_TRUE(recorder.callsNamed("disposeObject").empty());
        EXPECT_EQ(ui::containerOf(object), window.getObject());
    }
    // Never shown, it disposes its own.
    auto lone = ReActionRootLayout::create(screen.video());
    CallRecorder recorder;
    lone.reset();
    EXPECT_EQ(recorder.callsNamed("disposeObject").size(), 1u);
}

TEST(ReActionLayoutTest, ARootLayoutDefersItsLayoutOnTheScreensDrawInfo)
{
    test::TestScreen screen;
    // Started after the screen, so that the one newObject call expected below is the layout's.
    CallRecorder recorder;
    auto root = ReActionRootLayout::create(screen.video());
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::LAYOUT_CLASS_NAME);
    EXPECT_EQ(made[0].tags, (Pairs{{ui::GA_DrawInfo, address(screen.video().getDrawInfo())}, {ui::LAYOUT_DeferLayout, 1}}));
}

TEST(ReActionLayoutTest, TheMinimumSizeIsThePlatformsMeasure)
{
    test::TestScreen screen;
    auto layout = ReActionLayout::create();
    auto button = ReActionButton::create(std::string("A long text to measure"));
    layout->add(button);
    ui::LayoutLimits limits{};
    // The platform's own measure is taken first, on the same screen, and serves as the expected
    // value.
    ui::layoutLimits(layout->getObject(), &limits, nullptr, screen.screen());
    const Size size = layout->getMinimumSize(screen.video());
    // Keeps the two comparisons below from passing merely because both sides are 0.
    EXPECT_GT(size.getWidth(), 0u);
    EXPECT_EQ(size.getWidth(), limits.MinWidth);
    EXPECT_EQ(size.getHeight(), limits.MinHeight);
}

TEST(ReActionFieldTest, AFieldIsACaptionAndAnUnframedRightJustifiedValue)
{
    // Started before the field is made, since the calls of interest are those of its creation.
    CallRecorder recorder;
    auto field = ReActionField::create("Treasury");
    const auto sent = setTags(recorder);
    ASSERT_EQ(field->getChildren().size(), 2u);
    auto* label = dynamic_cast<ReActionLabel*>(field->getChildren()[0].get());
    auto* value = dynamic_cast<ReActionButton*>(field->getChildren()[1].get());
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    std::vector<Pairs> own;
    std::vector<Pairs> ofValue;
    // Splits the calls by class: the field's own layout in one list, the rest in the other. The
    // order within each list is kept, but not the order between them.
    for (const auto& call : recorder.callsNamed("setGadgetAttrs"))
        (call.className == ui::LAYOUT_CLASS_NAME ? own : ofValue).push_back(call.tags);
    // The caption goes in as an image and the value as a gadget. Each is named in a
    // LAYOUT_ModifyChild call that follows its own add, because a layout can modify just what it
    // already holds.
    EXPECT_EQ(own, (std::vector<Pairs>{{{ui::LAYOUT_ShrinkWrap, 1}}, {{ui::LAYOUT_HorizAlignment, 2}},
                       {{ui::LAYOUT_VertAlignment, 2}},
                       {{ui::LAYOUT_AddImage, address(label->getObject())}, {ui::CHILD_NoDispose, 1}},
                       {{ui::LAYOUT_ModifyChild, address(label->getObject())}, {ui::CHILD_WeightedHeight, 0}},
                       {{ui::LAYOUT_AddChild, address(value->getObject())}, {ui::CHILD_NoDispose, 1}},
                       {{ui::LAYOUT_ModifyChild, address(value->getObject())}, {ui::CHILD_WeightedHeight, 0}}}));
    EXPECT_EQ(ofValue, (std::vector<Pairs>{{{ui::GA_ReadOnly, 1}}, {{ui::BUTTON_BevelStyle, 4}},
                           {{ui::BUTTON_Justification, 2}}}));
    EXPECT_EQ(attribute(*value, ui::GA_ReadOnly), 1u);
    EXPECT_EQ(attribute(*value, ui::BUTTON_BevelStyle), 4u);
    EXPECT_EQ(attribute(*value, ui::BUTTON_Justification), 2u);
    const auto text = reinterpret_cast<const char*>(attribute(*value, ui::GA_Text));
    // Both a null pointer and an empty text count as showing nothing.
    EXPECT_TRUE(text == nullptr || *text == '\0') << "shows nothing yet";
    // Seven calls for the layout and three for the value make ten, so no set call is left out of
    // the two lists.
    EXPECT_EQ(sent.size(), own.size() + ofValue.size());
}

TEST(ReActionFieldTest, TheSettersReachOnlyTheValue)
{
    auto field = ReActionField::create("Income");
    auto* value = dynamic_cast<ReActionButton*>(field->getChildren()[1].get());
    ASSERT_NE(value, nullptr);
    CallRecorder recorder;
    // An int32_t and a long both end up as BUTTON_Integer, one call for each setter.
    field->setInteger(int32_t{1200});
    field->setInteger(7L);
    field->setText("Spring");
    field->setDomainString("8888");
    const auto calls = recorder.callsNamed("setGadgetAttrs");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].tags, (Pairs{{ui::BUTTON_Integer, 1200}}));
    EXPECT_EQ(calls[1].tags, (Pairs{{ui::BUTTON_Integer, 7}}));
    EXPECT_EQ(calls[2].tags[0].first, ui::GA_Text);
    EXPECT_EQ(calls[3].tags[0].first, ui::BUTTON_DomainString);
    for (const auto& call : calls)
        EXPECT_EQ(call.className, ui::BUTTON_CLASS_NAME);
    // The text is read back after setDomainString, so this also shows that the domain string did
    // not replace it.
    EXPECT_STREQ(reinterpret_cast<const char*>(attribute(*value, ui::GA_Text)), "Spring");
}

TEST(ReActionFieldTest, AFontServesTheCaptionAndTheValue)
{
    Font font("DejaVu Sans Bold.font", 16);
    CallRecorder recorder;
    auto field = ReActionField::create("Phase", font);
    const uintptr_t attr = address(&font.getTextAttr());
    const auto made = recorder.callsNamed("newObject");
    // The two parts get the font in different ways: the label as the first tag when it is made,
    // the value through a set call of its own.
    bool labelHasFont = false;
    for (const auto& call : made) {
        if (call.className == ui::LABEL_CLASS_NAME)
            labelHasFont = !call.tags.empty() && call.tags[0] == std::make_pair(ui::IA_Font, attr);
    }
    EXPECT_TRUE(labelHasFont);
    const auto calls = recorder.callsNamed("setGadgetAttrs");
    bool valueHasFont = false;
    // One matching call is enough, whatever else is sent to the button before or after it.
    for (const auto& call : calls)
        valueHasFont |= call.className == ui::BUTTON_CLASS_NAME && call.tags == Pairs{{ui::GA_TextAttr, attr}};
    EXPECT_TRUE(valueHasFont);
}

TEST(ReActionLayoutTest, AChildAddedInAnOpenWindowIsPlacedAtTheNextAttach)
{
    ui::testing::Headless headless;
    auto root = std::make_shared<Layout>();
    const auto window = openWindowOf(headless, *root, 300, 200);
    ASSERT_TRUE(window);

    auto button = ReActionButton::create(std::string("New"));
    root->add(button);
    EXPECT_TRUE(root->isRelayoutPending());
    // Being added gives the button no box yet; its width stays 0 until the layout is laid out.
    EXPECT_EQ(ui::gadgetOf(button->getObject())->Width, 0);
    root->attach();
    EXPECT_FALSE(root->isRelayoutPending());
    EXPECT_GT(ui::gadgetOf(button->getObject())->Width, 0) << "laid out again in the open window";

    closeWindow(*window, root);
}

// A change inside a nested layout lays out again only as far out as children move: a child that
// fits the room the column already has costs the inner layout alone, a wider one the whole window.
TEST(ReActionLayoutTest, AChangeIsLaidOutOnlyAsFarOutAsChildrenMove)
{
    struct Case {
        const char* name;
        const char* added;
        // How many layouts are laid out again by a call of their own. It is 1 in both cases: the
        // work starts at one layout, and what differs is how far out that one is.
        size_t layouts;
        bool neighbourMoves;
    };
    // The column is as wide as "A wide button". "A" fits into that, so the neighbour stays; the
    // long text widens the column and pushes the neighbour along.
    const Case cases[] = {
        {"narrower than the column", "A", 1, false},
        {"wider than the column", "A far wider button than any in the column", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::Headless headless;
        auto root = std::make_shared<Layout>();
        const auto [column, slot] = ColumnWithSlot();
        auto neighbour = ReActionButton::create(std::string("Neighbour"));
        root->add(column);
        root->add(neighbour);
        // With a weight of 0 the column takes no share of the spare width. Its width then follows
        // its content, and the neighbour's left edge shows whether it changed.
        root->setChildWeightedWidth(column, 0);
        const auto window = openWindowOf(headless, *root, 600, 200);
        ASSERT_TRUE(window);
        const int16_t left = ui::gadgetOf(neighbour->getObject())->LeftEdge;

        auto added = ReActionButton::create(std::string(c.added));
        slot->add(added);
        // Started after the window has opened and the child is added, so it counts what attach
        // does and not the first layout.
        CallRecorder recorder;
        root->attach();
        EXPECT_EQ(recorder.callsNamed("rethinkLayout").size(), c.layouts);
        // The marks must be gone at all three levels, whichever of them was laid out, or the next
        // attach would do the work again.
        EXPECT_FALSE(slot->isRelayoutPending() || column->isRelayoutPending() || root->isRelayoutPending());
        EXPECT_GT(ui::gadgetOf(added->getObject())->Width, 0) << "the new child is placed";
        EXPECT_EQ(ui::gadgetOf(neighbour->getObject())->LeftEdge != left, c.neighbourMoves);

        closeWindow(*window, root);
    }
}

// A layout laid out again measures what it holds once, as often as a measure of its limits asks:
// the check whether its children stay where they are and the placing share one measure.
TEST(ReActionLayoutTest, ALayoutLaidOutAgainMeasuresItsChildrenOnce)
{
    ui::testing::Headless headless;
    int asked = 0;
    // The counter and the class are declared before the root, so they outlive its gadgets even
    // when an assertion ends the test early.
    test::TestClass counted("gadgetclass", 0, countingDomains(asked));
    auto root = std::make_shared<Layout>();
    root->add(std::make_shared<test::TestGadget>(counted.get()));
    const auto window = openWindowOf(headless, *root, 600, 200);
    ASSERT_TRUE(window);

    // Opening the window has already measured the gadget. Without the flush the kept sizes could
    // answer and the count would not be that of a full measure.
    ui::flushLayoutDomainCache(root->getObject());
    asked = 0;
    ui::LayoutLimits limits{};
    ui::layoutLimits(root->getObject(), &limits, nullptr, nullptr);
    // The number of questions in one measure is up to the platform, so it is taken as a yardstick
    // and not written down as a constant.
    const int oneMeasure = asked;
    ASSERT_GT(oneMeasure, 0);

    // The new button takes room from the gadget beside it, so the check finds a child that moves
    // and the placing has to follow. If each took a measure of its own, the count would exceed one
    // measure.
    root->add(ReActionButton::create(std::string("Moves the first")));
    CallRecorder recorder;
    asked = 0;
    root->attach();
    ASSERT_EQ(recorder.callsNamed("rethinkLayout").size(), 1u) << "the layout is laid out again";
    EXPECT_EQ(asked, oneMeasure);

    closeWindow(*window, root);
}

// A child added in one layout, fitting the room it has, measures again only the layouts it is in:
// a gadget in another one is not asked for its size.
TEST(ReActionLayoutTest, AChildAddedMeasuresAgainOnlyTheLayoutsItIsIn)
{
    ui::testing::Headless headless;
    int asked = 0;
    test::TestClass counted("gadgetclass", 0, countingDomains(asked));
    auto root = std::make_shared<Layout>();
    auto aside = std::make_shared<Layout>();
    aside->add(std::make_shared<test::TestGadget>(counted.get()));
    const auto [column, slot] = ColumnWithSlot();
    root->add(aside);
    root->add(column);
    const auto window = openWindowOf(headless, *root, 600, 200);
    ASSERT_TRUE(window);

    // Narrower than the column's wide button, so the column keeps its width and nothing beside it
    // has to move.
    auto added = ReActionButton::create(std::string("A"));
    slot->add(added);
    // Set back after the window has opened, which measured the gadget in the other layout as well.
    asked = 0;
    root->attach();
    EXPECT_EQ(asked, 0) << "the other layout keeps its measures";
    EXPECT_GT(ui::gadgetOf(added->getObject())->Width, 0) << "the new child is placed";

    closeWindow(*window, root);
}

// A button whose text grew in one layout is given its room at the next attach that another
// change brings: the layouts it is in measure it again.
TEST(ReActionLayoutTest, AButtonThatGrewIsGivenItsRoomAtTheNextAttach)
{
    ui::testing::Headless headless;
    auto root = std::make_shared<Layout>();
    auto column = std::make_shared<Layout>();
    auto grown = ReActionButton::create(std::string("A"));
    column->add(grown);
    auto slot = std::make_shared<Layout>();
    root->add(column);
    root->add(slot);
    // Keeps the column at the width its content needs, so that a longer text has to show in the
    // button's width.
    root->setChildWeightedWidth(column, 0);
    const auto window = openWindowOf(headless, *root, 600, 200);
    ASSERT_TRUE(window);
    const int16_t before = ui::gadgetOf(grown->getObject())->Width;

    grown->setText("A far wider text than before");
    // This is the change that marks a layout as pending. It lies in another layout than the grown
    // button, so the new width shows that the old measure of the column was not used again.
    slot->add(ReActionButton::create(std::string("B")));
    root->attach();
    EXPECT_GT(ui::gadgetOf(grown->getObject())->Width, before);

    closeWindow(*window, root);
}

// The pixels of the gadget's box in the open window of the window object.
std::vector<uint32_t> pixelsOf(const ReActionGadget& gadget, const TestWindow& window)
{
    uintptr_t open = 0;
    EXPECT_TRUE(ui::getAttr(ui::WINDOW_Window, window.getObject(), &open));
    // The window has to be open: its pointer is used here without a further check.
    const display::RastPort& rastPort = *reinterpret_cast<ui::Window*>(open)->RPort;
    std::vector<uint32_t> pixels;
    const ui::Gadget* box = ui::gadgetOf(gadget.getObject());
    // Goes row by row from the top left corner, so a box of 40 by 20 gives 800 values. Boxes of
    // different sizes never compare equal, as their lists differ in length. The counters are int,
    // so an edge plus a size is not cut to 16 bits.
    for (int y = box->TopEdge; y < box->TopEdge + box->Height; ++y)
        for (int x = box->LeftEdge; x < box->LeftEdge + box->Width; ++x)
            pixels.push_back(rastPort.readPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    return pixels;
}

// A button that the views of a batch change again and again is drawn at the display's next
// present, with the last change, as a drawing of it then would show it; not at each change.
TEST(ReActionLayoutTest, AButtonChangedInABatchShowsItsLastChangeAtThePresent)
{
    ui::testing::Headless headless;
    auto root = std::make_shared<Layout>();
    auto button = ReActionButton::create(std::string("One"));
    root->add(button);
    const auto window = openWindowOf(headless, *root, 300, 100);
    ASSERT_TRUE(window);
    // Gives invalidations a way up from the button through the root to the window.
    root->setOwner(window.get());
    // Lets the drawing due from the opening finish first; otherwise it could change the pixels
    // after they were taken as the starting picture.
    ASSERT_TRUE(headless.settle());
    const std::vector<uint32_t> shown = pixelsOf(*button, *window);

    button->setText("Two");
    button->setInteger(int32_t{3});
    button->setText("Four");
    EXPECT_EQ(pixelsOf(*button, *window), shown) << "not drawn at the changes";
    // With a wait of zero this just asks for the present state: the changes have left drawing to
    // be done.
    EXPECT_FALSE(ui::isDisplaySettled(std::chrono::milliseconds(0)));
    ASSERT_TRUE(headless.settle());
    const std::vector<uint32_t> presented = pixelsOf(*button, *window);
    EXPECT_NE(presented, shown);
    // Draws the button directly in its current state. Equal pixels mean that the present showed
    // "Four" and no mixture with "Two" or 3.
    button->redraw();
    EXPECT_EQ(pixelsOf(*button, *window), presented) << "the present drew the last change";

    closeWindow(*window, root);
}

// Each change of a batch is laid out at once, so that clicks find the new children, and what it
// moves is drawn once for the whole batch, at the display's next present.
TEST(ReActionLayoutTest, ABatchOfChangesIsPlacedAtOnceAndDrawnOnceAtThePresent)
{
    ui::testing::Headless headless;
    int renders = 0;
    test::TestClass counted("gadgetclass", 0, [&renders](ui::IClass* cls, ui::Object* object, ui::Msg* message) {
        // Adds 1 for a render and 0 for any other message, then passes the message on, so counting
        // does not change the gadget.
        renders += message->MethodID == ui::GM_RENDER;
        return ui::doSuperMethod(cls, object, message);
    });
    auto root = std::make_shared<Layout>();
    auto column = std::make_shared<Layout>();
    column->setOrientation(ReActionLayout::VERTICAL);
    column->add(std::make_shared<test::TestGadget>(counted.get()));
    root->add(column);
    const auto window = openWindowOf(headless, *root, 600, 300);
    ASSERT_TRUE(window);
    root->setOwner(window.get());
    ASSERT_TRUE(headless.settle());

    // Set back once the display has settled, so the drawing from the opening is not counted.
    renders = 0;
    for (const char* text : {"One", "Two", "Three"}) {
        SCOPED_TRACE(text);
        auto added = ReActionButton::create(std::string(text));
        column->add(added);
        // Attach runs once per button, three times in all, as separate changes would bring it
        // about.
        root->attach();
        EXPECT_GT(ui::gadgetOf(added->getObject())->Width, 0) << "placed at once";
    }
    EXPECT_EQ(renders, 0) << "nothing drawn before the present";
    EXPECT_FALSE(ui::isDisplaySettled(std::chrono::milliseconds(0)));
    ASSERT_TRUE(headless.settle());
    // Exactly one: three would mean a drawing for each attach, and 0 that the gadget was not drawn
    // again after its column was laid out anew.
    EXPECT_EQ(renders, 1);

    closeWindow(*window, root);
}
