/*
 * Checks the integer, string, number and bevel wrappers, first on their own and then in a real
 * window. The first tests compare the tags given to new objects and the ones sent by later
 * setters, make object creation fail, and call gadgetUp directly to see who is reported to a
 * ChangeListener. The window fixture puts a number and a text field in a layout on a headless
 * screen and drives them with injected clicks and keys, so a report has to travel through the
 * window's input handling. Changes made by the program must stay silent; just the user's are
 * reported.
 */
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/ChangeEvent.h"
#include "gui/toolkit/ChangeListener.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionBevel.h"
#include "gui/toolkit/ReActionInteger.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionNumber.h"
#include "gui/toolkit/ReActionString.h"
#include "gui/toolkit/ReActionWindow.h"

#include "platform/display/RawEvent.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/BevelImage.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/IntegerGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/Look.h"
#include "platform/ui/classes/StringGadget.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"

#include "tests/gui/toolkit/RecordedTags.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using test::setTags;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// Collects event sources in order. The lists compared below therefore also catch a field that
// reports twice, or an inner gadget that reports in place of its owner.
class Listener : public ChangeListener {
public:
    void stateChanged(ChangeEvent& event) override { sources.push_back(event.getSource()); }
    std::vector<ReActionObject*> sources;
};

// Gives the tags of the first object made of the class, as one maker may create several objects.
// If there is none, it records a failure and returns an empty list, so the caller's comparison
// fails too.
Pairs madeTags(const CallRecorder& recorder, const char* className)
{
    const auto made = recorder.callsNamed("newObject");
    for (const ui::testing::RecordedCall& call : made)
        if (call.className == className)
            return call.tags;
    ADD_FAILURE() << "no " << className << " was made";
    return {};
}

// Plays the end of a user's input by calling gadgetUp with default arguments, so no window is
// needed.
void release(ReActionGadget& gadget)
{
    gadget.gadgetUp(ButtonState(), Location());
}

} // namespace

TEST(ReActionFieldsTest, TheMakersGiveTheirClassesTagsInOrder)
{
    Font font("DejaVu Sans.font", 14);
    {
        CallRecorder recorder;
        auto field = ReActionInteger::create(7, -2, 99);
        // The minimum -2 travels in an unsigned tag value, so the expected value is the same
        // conversion, uintptr_t(-2). The order of the pairs counts as well.
        EXPECT_EQ(madeTags(recorder, ui::INTEGER_CLASS_NAME),
            (Pairs{{ui::GA_UserData, address(static_cast<ReActionGadget*>(field.get()))}, {ui::GA_RelVerify, 1},
                {ui::INTEGER_Number, 7}, {ui::INTEGER_Minimum, uintptr_t(-2)}, {ui::INTEGER_Maximum, 99},
                {ui::INTEGER_MinVisible, 3}}));
    }
    {
        CallRecorder recorder;
        auto field = ReActionInteger::create(font, 1, 0, 5);
        // The font's tag comes before the number and its limits. Three visible characters are
        // asked for here too, although the maximum 5 has one digit.
        EXPECT_EQ(madeTags(recorder, ui::INTEGER_CLASS_NAME),
            (Pairs{{ui::GA_UserData, address(static_cast<ReActionGadget*>(field.get()))}, {ui::GA_RelVerify, 1},
                {ui::GA_TextAttr, address(&font.getTextAttr())}, {ui::INTEGER_Number, 1}, {ui::INTEGER_Minimum, 0},
                {ui::INTEGER_Maximum, 5}, {ui::INTEGER_MinVisible, 3}}));
    }
    {
        CallRecorder recorder;
        auto field = ReActionString::create("10.0.0.1", font);
        const Pairs tags = madeTags(recorder, ui::STRING_CLASS_NAME);
        ASSERT_EQ(tags.size(), 5u);
        EXPECT_EQ(tags[0], std::make_pair(ui::GA_UserData, address(static_cast<ReActionGadget*>(field.get()))));
        EXPECT_EQ(tags[1], std::make_pair(ui::GA_RelVerify, uintptr_t{1}));
        EXPECT_EQ(tags[2], std::make_pair(uint32_t{0x8505500A}, uintptr_t{1}));
        // The string field gets the opened font, whereas the integer field above gets the font's
        // TextAttr.
        EXPECT_EQ(tags[3], std::make_pair(ui::STRINGA_Font, address(font.getTextFont())));
        // Just the tag is compared, because its value is a text pointer. The text itself is
        // checked through getText.
        EXPECT_EQ(tags[4].first, ui::STRINGA_TextVal);
        EXPECT_EQ(field->getText(), "10.0.0.1");
    }
}

TEST(ReActionFieldsTest, ABevelIsABarOnlyForStylesOneAndTwo)
{
    // Styles 0 and 3 are the neighbours of the two that give a bar, and -1 covers negative input.
    // These three get no bevel style and raise no error.
    const std::pair<int32_t, uintptr_t> cases[] = {
        {1, ui::BVS_SBAR_VERT}, {2, ui::BVS_SBAR_HORIZ}, {0, ui::BVS_NONE}, {3, ui::BVS_NONE}, {-1, ui::BVS_NONE}};
    for (const auto& [style, expected] : cases) {
        SCOPED_TRACE(style);
        CallRecorder recorder;
        auto bevel = ReActionBevel::create(style);
        EXPECT_EQ(madeTags(recorder, ui::BEVEL_CLASS_NAME), (Pairs{{ui::BEVEL_Style, expected}}));
        // The style is also read back from the object, to show that it took effect and was not
        // merely sent.
        uintptr_t shown = 0;
        EXPECT_TRUE(ui::getAttr(ui::BEVEL_Style, bevel->getObject(), &shown));
        EXPECT_EQ(shown, expected);
    }
}

TEST(ReActionFieldsTest, EveryMakerFailsWithBadAllocWhenItsObjectIsRefused)
{
    Font font("DejaVu Sans.font", 14);
    struct Case {
        const char* className;
        // The maker is wrapped in a function so that it runs later, under the fault plan of its
        // own case.
        std::function<void()> make;
    };
    // ReActionNumber appears twice because it is built from several objects. Once its integer
    // field is refused and once its label, and either must fail the whole maker.
    const Case cases[] = {
        {ui::BEVEL_CLASS_NAME, [] { ReActionBevel::create(1); }},
        {ui::INTEGER_CLASS_NAME, [] { ReActionInteger::create(0, 0, 1); }},
        {ui::STRING_CLASS_NAME, [&] { ReActionString::create("", font); }},
        {ui::INTEGER_CLASS_NAME, [] { ReActionNumber::create("Attempts:", 0, 0, 1); }},
        {ui::LABEL_CLASS_NAME, [&] { ReActionNumber::create("Attempts:", font, 0, 0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The plan lives for one round, so a refusal cannot carry over into the next case.
        FaultPlan plan;
        plan.fail("newObject", c.className);
        EXPECT_THROW(c.make(), std::bad_alloc);
        EXPECT_TRUE(plan.spent());
    }
}

TEST(ReActionFieldsTest, NumbersSetByTheProgramChangeTheFieldAndReportNothing)
{
    Listener listener;
    auto field = ReActionInteger::create(0, 0, 10);
    field->setChangeListener(&listener);
    // Created after the field, so the list holds the setters' tags without those used to make it.
    CallRecorder recorder;
    field->setNumber(5);
    field->setMinimum(2);
    field->setMaximum(8);
    EXPECT_EQ(setTags(recorder), (std::vector<Pairs>{{{ui::INTEGER_Number, 5}}, {{ui::INTEGER_Minimum, 2}},
                                     {{ui::INTEGER_Maximum, 8}}}));
    // 5 lies within the new limits 2 to 8, so narrowing the range leaves the number alone.
    EXPECT_EQ(field->getNumber(), 5);
    EXPECT_TRUE(listener.sources.empty());

    auto number = ReActionNumber::create("Research Attempts:", 0, 0, 10);
    number->setChangeListener(&listener);
    number->setNumber(4);
    EXPECT_EQ(number->getNumber(), 4);
    EXPECT_TRUE(listener.sources.empty());
}

TEST(ReActionFieldsTest, AFieldReadsZeroWhenItCannotBeRead)
{
    auto field = ReActionInteger::create(6, 0, 10);
    FaultPlan plan;
    // The field holds 6, so 0 can only be the fallback. A caller cannot tell this 0 from a real
    // zero, which the field's range also allows.
    plan.fail("getAttr");
    EXPECT_EQ(field->getNumber(), 0);
}

TEST(ReActionFieldsTest, TextFieldsClearEnableAndTakeOnlyTheAddressHook)
{
    Font font("DejaVu Sans.font", 14);
    Listener listener;
    auto field = ReActionString::create("", font);
    field->setChangeListener(&listener);
    EXPECT_EQ(field->getText(), "");
    field->setAttrs({{ui::STRINGA_TextVal, "hello"}});
    field->clear();
    EXPECT_EQ(field->getText(), "");

    // Recording begins after clear, which would otherwise add its own tags to the list.
    CallRecorder recorder;
    // Types 0 and 2 are ignored without sending anything. Type 1 alone, of those tried here, sets
    // a hook, the one for IP addresses.
    field->setHookType(0);
    field->setHookType(2);
    EXPECT_TRUE(setTags(recorder).empty());
    field->setHookType(1);
    // setEnabled turns its argument round for the toolkit: false sends GA_Disabled 1 and true
    // sends 0.
    field->setEnabled(false);
    field->setEnabled(true);
    field->setMinVisible(8);
    EXPECT_EQ(setTags(recorder), (std::vector<Pairs>{{{ui::STRINGA_HookType, ui::SHK_IPADDRESS}},
                                     {{ui::GA_Disabled, 1}}, {{ui::GA_Disabled, 0}}, {{ui::STRINGA_MinVisible, 8}}}));
    EXPECT_TRUE(listener.sources.empty());
}

TEST(ReActionFieldsTest, AReleaseReportsTheFieldOrTheNumberOnceAndWithoutListenerNothing)
{
    Font font("DejaVu Sans.font", 14);
    auto integer = ReActionInteger::create(0, 0, 10);
    auto text = ReActionString::create("", font);
    auto number = ReActionNumber::create("Attempts:", font, 0, 0, 10);
    release(*integer);
    release(*text);
    // Guards the index below. The integer field is the second child of the number.
    ASSERT_EQ(number->getChildren().size(), 2u);
    auto* inner = dynamic_cast<ReActionInteger*>(number->getChildren()[1].get());
    ASSERT_NE(inner, nullptr);
    // These three releases come before any listener is set, so they must neither fail nor show up
    // in the list later.
    release(*inner);

    Listener listener;
    integer->setChangeListener(&listener);
    text->setChangeListener(&listener);
    number->setChangeListener(&listener);
    release(*integer);
    release(*text);
    release(*inner);
    // Releasing the inner integer field reports the number that holds it, never the inner field,
    // so listeners need not know how a number is built.
    EXPECT_EQ(listener.sources, (std::vector<ReActionObject*>{integer.get(), text.get(), number.get()}));

    // A null listener disconnects the field: the next release leaves the count at 3.
    integer->setChangeListener(nullptr);
    release(*integer);
    EXPECT_EQ(listener.sources.size(), 3u);
}

namespace {

// A window on a headless screen with a number and a text field in a column.
class FieldsInWindowTest : public ::testing::Test {
protected:
    FieldsInWindowTest()
    {
        // The root layout needs the screen's draw info, and the window needs its layout before it
        // opens. Settling and handling input at the end clears away what opening caused, so each
        // test starts with an idle window.
        drawInfo = ui::getScreenDrawInfo(headless.screen());
        auto root = ReActionRootLayout::create(drawInfo);
        root->setOrientation(ReActionLayout::VERTICAL);
        root->add(number);
        root->add(text);
        window.setRootLayout(root);
        number->setChangeListener(&listener);
        text->setChangeListener(&listener);
        window.open();
        headless.settle();
        window.handleInput();
    }
    ~FieldsInWindowTest() override
    {
        // The destructor's body runs before the members go, so the window closes while its fields,
        // the draw info and the screen still exist.
        window.close();
        ui::freeScreenDrawInfo(headless.screen(), drawInfo);
    }

    ui::Window* intuition() const
    {
        // Stays 0 if the window does not answer, and the result is then a null pointer.
        uintptr_t open = 0;
        ui::getAttr(ui::WINDOW_Window, window.getObject(), &open);
        return reinterpret_cast<ui::Window*>(open);
    }
    uint16_t idOf(const ReActionObject& gadget) const { return ui::gadgetOf(gadget.getObject())->GadgetID; }
    // Each character is sent with the same raw code, so latin1 alone tells them apart. Return ends
    // the entry, and only then is the window's input handled.
    void type(const std::string& keys)
    {
        for (char c : keys)
            key(0x20, static_cast<uint8_t>(c));
        key(ui::RAWKEY_RETURN, 0);
        window.handleInput();
    }
    void key(uint16_t raw, uint8_t latin1)
    {
        // A key is pressed and released, with a settle after each, so one event is dealt with
        // before the next arrives.
        for (auto kind : {display::RawEvent::Kind::KeyDown, display::RawEvent::Kind::KeyUp}) {
            display::RawEvent event;
            event.kind = kind;
            event.rawKey = raw;
            event.latin1 = latin1;
            headless.inject(event);
            headless.settle();
        }
    }

    // Declared first because the window below is built on its screen. Being first, it is also
    // destroyed last.
    ui::testing::Headless headless;
    Font font{"DejaVu Sans.font", 14};
    ui::DrawInfo* drawInfo = nullptr;
    std::shared_ptr<ReActionNumber> number = ReActionNumber::create("Research Attempts:", font, 0, 0, 99);
    std::shared_ptr<ReActionString> text = ReActionString::create("", font);
    Listener listener;
    ReActionWindow window{headless.screen(), false};
};

} // namespace

TEST_F(FieldsInWindowTest, TypingAndReturnReportTheNumberAndTheFieldOnceEach)
{
    auto* inner = number->getChildren()[1].get();
    // The click aims at the inner integer field, because that is the gadget with the ID the screen
    // knows.
    ASSERT_TRUE(headless.clickGadget(intuition(), idOf(*inner)));
    window.handleInput();
    // Activating the field by a click is not yet a change; the report comes with Return.
    EXPECT_TRUE(listener.sources.empty());
    type("42");
    EXPECT_EQ(number->getNumber(), 42);
    ASSERT_EQ(listener.sources, (std::vector<ReActionObject*>{number.get()}));

    // Made active by the program this time. The listener's list is not cleared, so the last check
    // covers both fields in order.
    text->activate();
    type("hello");
    EXPECT_EQ(text->getText(), "hello");
    EXPECT_EQ(listener.sources, (std::vector<ReActionObject*>{number.get(), text.get()}));
}
