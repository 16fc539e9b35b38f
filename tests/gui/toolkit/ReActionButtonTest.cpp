/*
 * Checks that a button object is created with the right tags, that the setters send the right
 * attribute changes and that a press reaches the listener. Several tests record the platform calls
 * around one operation and compare the tag lists with literal pairs, so the order of the tags
 * counts too. Others read an attribute back from the object or follow an image's lifetime through
 * a weak pointer. A press is made by calling gadgetUp directly, so no window or input event is
 * needed.
 */
#include "gui/toolkit/ReActionButton.h"

#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Font.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionImage.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"

#include "tests/gui/toolkit/RecordedTags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using test::setTags;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// A plain image object of the layer.
class Picture : public ReActionImage {
public:
    // With no class pointer, the object is made from the public class of that name. It needs no
    // tags, because the tests only compare its address.
    Picture() { setObject(ui::newObject(nullptr, "imageclass", nullptr)); }
};

// Keeps the sources in the order of the events and does not own them. Only the pointer is stored,
// not the event, which is passed by reference and need not outlive the call.
class Listener : public ActionListener {
public:
    void actionPerformed(ActionEvent& event) override { sources.push_back(event.getSource()); }
    std::vector<ReActionObject*> sources;
};

// Gives the raw attribute word, which the caller casts to a string pointer where the tag holds a
// text. An attribute the object does not know fails the test and gives 0.
uintptr_t attribute(const ReActionButton& button, uint32_t tag)
{
    uintptr_t value = 0;
    EXPECT_TRUE(ui::getAttr(tag, button.getObject(), &value));
    return value;
}

} // namespace

TEST(ReActionButtonTest, EachMakerGivesItsTagsThenTheWrapperAndRelVerify)
{
    auto picture = std::make_shared<Picture>();
    struct Case {
        const char* description;
        // Holding the making in a function delays it until the recorder of that case exists.
        std::function<std::shared_ptr<ReActionButton>()> make;
        Pairs tags;
    };
    // The explicit types choose the overload: int32_t for a number, a pointer to the base class
    // for a picture. The -7 is sign-extended to pointer width, as the recorded tag value is.
    const Case cases[] = {
        {"none", [] { return ReActionButton::create(); }, {}},
        {"a number", [] { return ReActionButton::create(int32_t{-7}); }, {{ui::BUTTON_Integer, uintptr_t(-7)}}},
        {"a glyph", [] { return ReActionButton::create(ReActionButton::LEFT_ARROW); },
            {{ui::BUTTON_AutoButton, ui::BAG_LFARROW}}},
        {"a picture", [&] { return ReActionButton::create(std::shared_ptr<ReActionImage>(picture)); },
            {{ui::GA_Image, address(picture->getObject())}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // A new recorder for each case means that exactly one newObject call has to be found.
        CallRecorder recorder;
        std::shared_ptr<ReActionButton> button = c.make();
        const auto made = recorder.callsNamed("newObject");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].className, ui::BUTTON_CLASS_NAME);
        Pairs expected = c.tags;
        // The cast comes before the address is taken, because a base part can lie at another
        // address than the whole button. The recorded user data has to be the ReActionGadget
        // pointer.
        expected.emplace_back(ui::GA_UserData, address(static_cast<ReActionGadget*>(button.get())));
        expected.emplace_back(ui::GA_RelVerify, 1);
        EXPECT_EQ(made[0].tags, expected);
    }
}

TEST(ReActionButtonTest, ATextButtonShowsItsText)
{
    std::shared_ptr<ReActionButton> button = ReActionButton::create(std::string("Attack"));
    EXPECT_STREQ(reinterpret_cast<const char*>(attribute(*button, ui::GA_Text)), "Attack");
    button->clearText();
    EXPECT_STREQ(reinterpret_cast<const char*>(attribute(*button, ui::GA_Text)), "");
}

TEST(ReActionButtonTest, GlyphsMapToThePlatformGlyphs)
{
    // The numbers 0, 11 and -1 have no platform glyph, yet the tag is still sent, with the value
    // 0.
    const std::pair<int32_t, uintptr_t> cases[] = {
        {0, 0}, {1, ui::BAG_POPFILE}, {3, ui::BAG_POPFONT}, {4, ui::BAG_POPTIME}, {5, ui::BAG_POPSCREEN},
        {6, ui::BAG_CHECKBOX}, {9, ui::BAG_RTARROW}, {10, ui::BAG_LFARROW}, {11, 0}, {-1, 0},
    };
    for (const auto& [glyph, value] : cases) {
        SCOPED_TRACE(glyph);
        CallRecorder recorder;
        ReActionButton button(static_cast<ReActionButton::Glyph>(glyph));
        const auto made = recorder.callsNamed("newObject");
        ASSERT_EQ(made.size(), 1u);
        ASSERT_FALSE(made[0].tags.empty());
        // Only the first tag is compared, because the wrapper and GA_RelVerify follow it for every
        // button.
        EXPECT_EQ(made[0].tags.front(), std::make_pair(ui::BUTTON_AutoButton, value));
    }
}

TEST(ReActionButtonTest, SettersSendTheirTagsAndOutOfRangeValuesNothing)
{
    Font font("DejaVu Sans.font", 14);
    struct Case {
        const char* description;
        std::function<void(ReActionButton&)> set;
        // One list of pairs for each attribute call. An empty vector means that the setter must
        // not make a call at all, which differs from a call without tags.
        std::vector<Pairs> sent;
    };
    // setEnabled is turned round, since the platform's attribute says disabled: true sends 0.
    // Bevel styles 1 to 4 become 4, 0, 1 and 2, and justifications 1 to 3 become 0 to 2. Values
    // outside those ranges send nothing. A long is narrowed to int32_t and then sign-extended, so
    // -5L arrives as the same word as int32_t{-5}.
    const Case cases[] = {
        {"enabled", [](ReActionButton& b) { b.setEnabled(true); }, {{{ui::GA_Disabled, 0}}}},
        {"disabled", [](ReActionButton& b) { b.setEnabled(false); }, {{{ui::GA_Disabled, 1}}}},
        {"read-only", [](ReActionButton& b) { b.setReadOnly(true); }, {{{ui::GA_ReadOnly, 1}}}},
        {"a number", [](ReActionButton& b) { b.setInteger(int32_t{1200}); }, {{{ui::BUTTON_Integer, 1200}}}},
        {"a long number", [](ReActionButton& b) { b.setInteger(-5L); }, {{{ui::BUTTON_Integer, uintptr_t(int32_t{-5})}}}},
        {"no frame", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(1)); }, {{{ui::BUTTON_BevelStyle, 4}}}},
        {"thin frame", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(2)); }, {{{ui::BUTTON_BevelStyle, 0}}}},
        {"button frame", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(3)); }, {{{ui::BUTTON_BevelStyle, 1}}}},
        {"group frame", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(4)); }, {{{ui::BUTTON_BevelStyle, 2}}}},
        {"bevel 0", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(0)); }, {}},
        {"bevel 5", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(5)); }, {}},
        {"bevel 9", [](ReActionButton& b) { b.setBevelStyle(ReActionButton::BevelStyle(9)); }, {}},
        {"left", [](ReActionButton& b) { b.setJustification(ReActionButton::Justification(1)); }, {{{ui::BUTTON_Justification, 0}}}},
        {"centre", [](ReActionButton& b) { b.setJustification(ReActionButton::Justification(2)); }, {{{ui::BUTTON_Justification, 1}}}},
        {"right", [](ReActionButton& b) { b.setJustification(ReActionButton::Justification(3)); }, {{{ui::BUTTON_Justification, 2}}}},
        {"justification 0", [](ReActionButton& b) { b.setJustification(ReActionButton::Justification(0)); }, {}},
        {"justification 4", [](ReActionButton& b) { b.setJustification(ReActionButton::Justification(4)); }, {}},
        {"a font", [&](ReActionButton& b) { b.setFont(font); }, {{{ui::GA_TextAttr, address(&font.getTextAttr())}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The button is made before the recorder, so the calls that create it stay out of the
        // comparison.
        ReActionButton button;
        CallRecorder recorder;
        c.set(button);
        EXPECT_EQ(setTags(recorder), c.sent);
    }
}

TEST(ReActionButtonTest, TextsAreHandedOverAndCopiedByThePlatform)
{
    ReActionButton button;
    CallRecorder recorder;
    {
        // Both strings are gone at the end of this block, before the text is read back, so the
        // platform must have taken its own copy.
        std::string text = "Income";
        button.setText(text);
        button.setDomainString(std::string("88888"));
    }
    const auto sent = setTags(recorder);
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0].size(), 1u);
    // Only the tags are compared. Their values are addresses of characters whose life ended with
    // the block above.
    EXPECT_EQ(sent[0][0].first, ui::GA_Text);
    ASSERT_EQ(sent[1].size(), 1u);
    EXPECT_EQ(sent[1][0].first, ui::BUTTON_DomainString);
    EXPECT_STREQ(reinterpret_cast<const char*>(attribute(button, ui::GA_Text)), "Income");
}

TEST(ReActionButtonTest, ANewButtonHasCommandZeroAndTellsNobody)
{
    ReActionButton button;
    EXPECT_EQ(button.getCommand(), 0);
    // There is nothing to compare afterwards: the call only has to return although no listener is
    // set.
    button.gadgetUp(ButtonState(), Location());
}

TEST(ReActionButtonTest, APressTellsTheSharedListenerOnceWithItsButton)
{
    // Declared before the buttons, the listener outlives them, as they are given just a plain
    // pointer to it.
    Listener listener;
    ReActionButton first(std::string("One"));
    ReActionButton second(std::string("Two"));
    first.setCommand(1);
    second.setCommand(2);
    first.setActionListener(&listener);
    second.setActionListener(&listener);
    // The second button is pressed, not the first, so a source or command taken from the wrong
    // button would show.
    second.gadgetUp(ButtonState(), Location(3, 4));
    ASSERT_EQ(listener.sources.size(), 1u);
    EXPECT_EQ(listener.sources[0], &second);
    // The downcast is valid because the source is second itself, as the line above has compared.
    EXPECT_EQ(static_cast<ReActionButton*>(listener.sources[0])->getCommand(), 2);
    // A null listener detaches the button, so the next press must leave the count at 1.
    second.setActionListener(nullptr);
    second.gadgetUp(ButtonState(), Location());
    EXPECT_EQ(listener.sources.size(), 1u);
}

TEST(ReActionButtonTest, ANewImageReleasesTheFormerOne)
{
    auto first = std::make_shared<Picture>();
    auto second = std::make_shared<Picture>();
    std::weak_ptr<Picture> watch = first;
    // The braces are needed: with parentheses the line would declare a function that takes a
    // parameter named first. The converted pointer shares ownership with first, so the weak
    // pointer still follows the same picture.
    ReActionButton button{std::shared_ptr<ReActionImage>(first)};
    // From here on the button alone keeps the first picture alive, so its end below can come only
    // from setImage.
    first.reset();
    EXPECT_FALSE(watch.expired());
    CallRecorder recorder;
    button.setImage(second);
    EXPECT_TRUE(watch.expired());
    // Both tags travel in one call. Setting an image later also sends BUTTON_ImageOption, which
    // creating a button with a picture does not.
    EXPECT_EQ(setTags(recorder), (std::vector<Pairs>{{{ui::GA_Image, address(second->getObject())},
                                     {ui::BUTTON_ImageOption, 1}}}));
    EXPECT_EQ(attribute(button, ui::GA_Image), address(second->getObject()));
}

TEST(ReActionButtonTest, NoObjectThrowsBadAlloc)
{
    FaultPlan faults;
    // The fault is tied to the button class, and the check at the end shows that it was used.
    faults.fail("newObject", ui::BUTTON_CLASS_NAME);
    EXPECT_THROW(ReActionButton::create(std::string("No")), std::bad_alloc);
    EXPECT_TRUE(faults.spent());
}
