/*
 * Drives string and integer gadgets with injected keys, clicks and pastes, then compares their
 * text, cursor position and release reports with what each case expects. The table tests set a
 * field's value, activate it by a click or by the program, and hand the case to the fixture's
 * shared routine, which replays the steps and leaves the field inactive for the next case. Input
 * goes through the headless screen and is settled after each event, while reports wait in the
 * window object's queue until a test drains it. The last two tests need no window: they check
 * filtering and clamping on bare gadgets and compare a drawn column with a golden image.
 */
#include "Canvas.h"

#include "platform/display/RawEvent.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/Clipboard.h"
#include "platform/ui/classes/IntegerGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/StringGadget.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using display::RawEvent;
using test::make;
using test::tagValue;
using ui::Object;

// These values serve both as gadget IDs, which come back in the release messages, and as indexes
// into m_fields, so a new field needs a larger array and a look at the loop in SetUp that runs
// from TEXT to ELSEWHERE.
enum : uint16_t { TEXT = 1, ADDRESS = 2, NUMBER = 3, ELSEWHERE = 4 };

uintptr_t get(Object* object, uint32_t attribute)
{
    // Starts at zero, so an attribute that getAttr doesn't write reads as 0; the result of getAttr
    // itself isn't checked.
    uintptr_t value = 0;
    ui::getAttr(attribute, object, &value);
    return value;
}

std::string textOf(Object* field)
{
    // The characters are copied into the string, so the result stays usable after the field's text
    // changes. The attribute must yield a non-null pointer.
    return reinterpret_cast<const char*>(get(field, ui::STRINGA_TextVal));
}

// What the user does after activating the field.
struct Step {
    enum { Key, Elsewhere, Paste } kind;
    uint16_t raw = 0;
    uint8_t latin1 = 0;
    uint16_t qualifier = 0;
    const char* pasted = "";
};

Step typed(char c)
{
    // Each character is sent with the same raw code, so only the Latin-1 value tells one from
    // another. The cast keeps characters above 0x7F in the range 128 to 255 where char is signed.
    return {Step::Key, 0x20, static_cast<uint8_t>(c)};
}

Step rawKey(uint16_t raw)
{
    return {Step::Key, raw};
}

Step ctrl(char c)
{
    // The letter is sent as its plain Latin-1 value and the qualifier alone marks it as a control
    // key; the raw code is the same whatever the letter.
    return {Step::Key, 0x33, static_cast<uint8_t>(c), ui::IEQUALIFIER_CONTROL};
}

const Step ELSEWHERE_CLICK{Step::Elsewhere};

Step paste(const char* text)
{
    // The zeros only fill the positions before the text, as the members are initialised in order.
    return {Step::Paste, 0, 0, 0, text};
}

// The characters typed, '\r' as Return.
std::vector<Step> typing(std::string_view text)
{
    std::vector<Step> steps;
    for (char c : text)
        steps.push_back(c == '\r' ? rawKey(ui::RAWKEY_RETURN) : typed(c));
    return steps;
}

// One row of a table test: the field's ID, its starting text, the steps, then the expected text,
// cursor position and IDs of the releases in order. For the number field the start is only for the
// reader, since the test sets 5 itself.
struct Case {
    const char* name;
    uint16_t field;
    const char* start;
    std::vector<Step> steps;
    std::string text;
    size_t cursor;
    std::vector<uint32_t> ups;
};

// A window holding a text field, an address field, a number field (0 to 99) and a button to
// click elsewhere, each reporting its releases.
class FieldWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fields[TEXT] = make(ui::STRING_CLASS_NAME, {{ui::GA_ID, TEXT}, {ui::GA_RelVerify, 1},
                                                      {ui::STRINGA_MaxChars, 12}});
        m_fields[ADDRESS] = make(ui::STRING_CLASS_NAME, {{ui::GA_ID, ADDRESS}, {ui::GA_RelVerify, 1},
                                                         {ui::STRINGA_HookType, ui::SHK_IPADDRESS}});
        m_fields[NUMBER] = make(ui::INTEGER_CLASS_NAME, {{ui::GA_ID, NUMBER}, {ui::GA_RelVerify, 1},
                                                         {ui::INTEGER_Number, 5}, {ui::INTEGER_Minimum, 0},
                                                         {ui::INTEGER_Maximum, 99}});
        m_fields[ELSEWHERE] = make(ui::BUTTON_CLASS_NAME, {{ui::GA_ID, ELSEWHERE}, {ui::GA_Text, tagValue("Other")}});
        Object* column = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_Orientation, 1}, {ui::LAYOUT_SpaceOuter, 1}});
        // Adds the gadgets in ID order, the button last.
        for (uint16_t id = TEXT; id <= ELSEWHERE; ++id)
            test::set(column, {{ui::LAYOUT_AddChild, tagValue(m_fields[id])}});
        m_windowObject = make(ui::WINDOW_CLASS_NAME,
                              {{ui::WA_PubScreen, tagValue(m_headless.screen())}, {ui::WA_Title, tagValue("Fields")},
                               {ui::WA_Width, 300}, {ui::WA_Height, 200}, {ui::WA_DragBar, 1}, {ui::WA_Activate, 1},
                               {ui::WA_IDCMP, ui::IDCMP_GADGETUP | ui::IDCMP_IDCMPUPDATE},
                               {ui::WINDOW_Position, ui::WPOS_CENTERSCREEN}, {ui::WINDOW_Layout, tagValue(column)}});
        ASSERT_NE(m_windowObject, nullptr);
        ui::Msg open{ui::WM_OPEN};
        m_window = reinterpret_cast<ui::Window*>(ui::doMethod(m_windowObject, &open));
        ASSERT_NE(m_window, nullptr);
        // Opening may leave events and messages behind. They are settled and then drained, so that
        // a test's first drain holds only what the test caused.
        ASSERT_TRUE(m_headless.settle());
        drain();
    }

    void TearDown() override
    {
        ui::Msg close{ui::WM_CLOSE};
        ui::doMethod(m_windowObject, &close);
        // Only the window object is disposed here; the column and its fields hang from it.
        ui::disposeObject(m_windowObject);
    }

    // Presses and releases the button at a point given in pixels from the gadget's left edge and
    // halfway down its height. The gadget's box is relative to the window, so the window's
    // position is added to get screen coordinates. Settling after each event lets the press take
    // effect before the release arrives.
    void clickAt(Object* gadget, int xInside)
    {
        const ui::Box box = test::boxOf(gadget);
        const int x = m_window->LeftEdge + box.left + xInside;
        const int y = m_window->TopEdge + box.top + box.height / 2;
        for (RawEvent::Kind kind : {RawEvent::Kind::ButtonDown, RawEvent::Kind::ButtonUp}) {
            RawEvent event;
            event.kind = kind;
            event.x = x;
            event.y = y;
            event.button = 1;
            m_headless.inject(event);
            ASSERT_TRUE(m_headless.settle());
        }
    }

    // Sends the press and the release of one key with the same codes. The ASSERT inside returns
    // only from this helper, so a test goes on after a failure here.
    void key(uint16_t raw, uint8_t latin1 = 0, uint16_t qualifier = 0)
    {
        for (RawEvent::Kind kind : {RawEvent::Kind::KeyDown, RawEvent::Kind::KeyUp}) {
            RawEvent event;
            event.kind = kind;
            event.rawKey = raw;
            event.latin1 = latin1;
            event.qualifier = qualifier;
            m_headless.inject(event);
            ASSERT_TRUE(m_headless.settle());
        }
    }

    // Takes messages until the window object answers WMHI_LASTMSG. This empties the queue, so a
    // second call returns only what has arrived since.
    std::vector<uint32_t> drain()
    {
        std::vector<uint32_t> results;
        ui::wmHandle handle{ui::WM_HANDLEINPUT, nullptr};
        for (uint32_t result; (result = static_cast<uint32_t>(ui::doMethod(m_windowObject, &handle))) != ui::WMHI_LASTMSG;)
            results.push_back(result);
        return results;
    }

    // Keeps the gadget IDs of the release messages and discards any other message, as the whole
    // queue is drained to find them.
    std::vector<uint32_t> gadgetUps()
    {
        std::vector<uint32_t> ups;
        for (uint32_t result : drain())
            if ((result & ui::WMHI_CLASSMASK) == ui::WMHI_GADGETUP)
                ups.push_back(result & ui::WMHI_GADGETMASK);
        return ups;
    }

    // The case's steps in its active field, then the text, cursor and reports it expects; the
    // field ends inactive.
    void perform(const Case& c)
    {
        Object* field = m_fields[c.field];
        for (const Step& step : c.steps) {
            if (step.kind == Step::Key) {
                key(step.raw, step.latin1, step.qualifier);
            } else if (step.kind == Step::Elsewhere) {
                clickAt(m_fields[ELSEWHERE], 3);
            } else {
                // The clipboard must be filled before the key is sent, since the field reads it
                // while handling Ctrl-V.
                ui::setClipboardText(step.pasted);
                key(0x37, 'v', ui::IEQUALIFIER_CONTROL);
            }
        }
        // The number field's displayed text is read through GA_DumpText, the other fields' through
        // STRINGA_TextVal.
        EXPECT_EQ(reinterpret_cast<const char*>(get(field, c.field == NUMBER ? ui::GA_DumpText : ui::STRINGA_TextVal)),
                  c.text);
        EXPECT_EQ(get(field, ui::STRINGA_BufferPos), c.cursor);
        // Must be read before the click below: leaving a number field sends a release of its own,
        // which would otherwise be counted among the case's reports.
        EXPECT_EQ(gadgetUps(), c.ups);
        clickAt(m_fields[ELSEWHERE], 3);
        // Throws away what the closing click caused, including the button's own release, so that
        // the next case starts with an empty queue.
        drain();
    }

    ui::testing::Headless m_headless;
    // Indexed by gadget ID; slot 0 stays null because the IDs start at 1.
    Object* m_fields[5] = {};
    Object* m_windowObject = nullptr;
    // Set by WM_OPEN in SetUp; its edges turn gadget positions into screen positions.
    ui::Window* m_window = nullptr;
};

// Each case begins with a click near the field's right edge, which puts the cursor behind the text
// without selecting it: typing 7 after 5 gives 57. With nothing selected, Ctrl-X and Ctrl-C take
// the whole text, which is why "cut" comes back as ">cut" and "copy" pasted at the start gives
// "copycopy" with the cursor at 4.
TEST_F(FieldWindow, KeySequencesGiveTextCursorAndReports)
{
    // Cursor example: from "abc", Home and Del leave "bc", Right moves to 1, '-' gives "b-c", End
    // and '!' give "b-c!" with the cursor at 4, and Left ends at 3; nothing is reported without
    // Return, Tab or, for numbers, leaving the field. Clamping example: 5 followed by two zeros
    // reads 500, and Return turns it into 99. The line end inside a paste is dropped rather than
    // taken as Return, so that case reports once.
    const Case cases[] = {
        {"return sends", TEXT, "", {typed('h'), typed('i'), rawKey(ui::RAWKEY_RETURN)}, "hi", 2, {TEXT}},
        {"tab sends", TEXT, "ab", {rawKey(ui::RAWKEY_TAB)}, "ab", 2, {TEXT}},
        {"a click elsewhere sends nothing for text", TEXT, "", {typed('x'), ELSEWHERE_CLICK}, "x", 1, {}},
        {"a click elsewhere sends for a number", NUMBER, "5", {typed('7'), ELSEWHERE_CLICK}, "57", 2, {NUMBER}},
        {"e acute kept, euro dropped", TEXT, "", {{Step::Key, 0x12, 0xE9}, {Step::Key, 0x12, 0},
                                                  rawKey(ui::RAWKEY_RETURN)}, "\xE9", 1, {TEXT}},
        {"the address keeps digits, dots and a port's colon", ADDRESS, "", {typed('1'), typed('a'), typed('.'),
                                                                            typed('2'), typed(':'), typed('7'),
                                                                            rawKey(ui::RAWKEY_RETURN)},
         "1.2:7", 5, {ADDRESS}},
        {"a pasted line with a tab", TEXT, "", {paste("a\tb\r\n"), rawKey(ui::RAWKEY_RETURN)}, "ab", 2, {TEXT}},
        {"esc restores the text of activation", TEXT, "old", {rawKey(ui::RAWKEY_BACKSPACE), typed('x'),
                                                              rawKey(ui::RAWKEY_ESC), rawKey(ui::RAWKEY_RETURN)},
         "old", 3, {TEXT}},
        {"cursor keys, home, end, delete", TEXT, "abc", {rawKey(ui::RAWKEY_HOME), rawKey(ui::RAWKEY_DEL),
                                                         rawKey(ui::RAWKEY_CRSRRIGHT), typed('-'),
                                                         rawKey(ui::RAWKEY_END), typed('!'),
                                                         rawKey(ui::RAWKEY_CRSRLEFT)}, "b-c!", 3, {}},
        {"text past the maximum is cut", TEXT, "", {paste("0123456789abcdef"), rawKey(ui::RAWKEY_RETURN)},
         "0123456789ab", 12, {TEXT}},
        {"a number is clamped", NUMBER, "5", {typed('0'), typed('0'), rawKey(ui::RAWKEY_RETURN)}, "99", 2, {NUMBER}},
        {"no number keeps the last", NUMBER, "5", {rawKey(ui::RAWKEY_BACKSPACE), typed('-'), rawKey(ui::RAWKEY_RETURN)},
         "5", 1, {NUMBER}},
        {"cut then paste", TEXT, "cut", {ctrl('x'), typed('>'), ctrl('v'), rawKey(ui::RAWKEY_RETURN)}, ">cut", 4, {TEXT}},
        {"copy keeps the text", TEXT, "copy", {ctrl('c'), rawKey(ui::RAWKEY_HOME), ctrl('v')}, "copycopy", 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* field = m_fields[c.field];
        // The window is shared by all the cases, so the value left by the previous one is replaced
        // before the field is activated.
        if (c.field == NUMBER)
            test::set(field, {{ui::INTEGER_Number, 5}});
        else
            test::set(field, {{ui::STRINGA_TextVal, tagValue(c.start)}});
        // Keeps text cut, copied or pasted by one case from reaching the next.
        ui::setClipboardText("");
        // Three pixels in from the right edge is beyond the end of these short texts, so the
        // cursor lands after the last character.
        clickAt(field, test::boxOf(field).width - 3);
        perform(c);
        if (c.field == NUMBER) {
            // The numeric value must agree with the text shown, so the expected text of a number
            // case has to be one that std::stoi can parse.
            EXPECT_EQ(get(field, ui::INTEGER_Number), static_cast<uintptr_t>(std::stoi(c.text)));
        }
    }
}

// Activation by activateGadget differs from a click in that the whole text starts out selected, so
// the first accepted character, paste or Backspace acts on all of it.
TEST_F(FieldWindow, ActivatedByTheProgramTheTextIsSelectedAndTypingReplacesIt)
{
    const Case cases[] = {
        {"typing replaces the name", TEXT, "round2.zel", typing("round4.zel\r"), "round4.zel", 10, {TEXT}},
        {"a paste replaces it", TEXT, "old", {paste("new")}, "new", 3, {}},
        {"backspace clears it", TEXT, "old", {rawKey(ui::RAWKEY_BACKSPACE), typed('x')}, "x", 1, {}},
        {"left ends the selection at the start", TEXT, "old", {rawKey(ui::RAWKEY_CRSRLEFT), typed('x')}, "xold", 1, {}},
        {"end ends it at the end", TEXT, "old", {rawKey(ui::RAWKEY_END), typed('x')}, "oldx", 4, {}},
        {"a key the address refuses keeps it", ADDRESS, "0.0.0.0", {typed('a'), typed('1')}, "1", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is set while the field is inactive, so that activation selects the new text;
        // perform has left the field of the previous case inactive.
        test::set(m_fields[c.field], {{ui::STRINGA_TextVal, tagValue(c.start)}});
        ASSERT_TRUE(ui::activateGadget(m_fields[c.field], m_window, nullptr));
        perform(c);
    }
}

TEST_F(FieldWindow, AClickPlacesTheCursor)
{
    test::set(m_fields[TEXT], {{ui::STRINGA_TextVal, tagValue("abcdef")}});
    // Three pixels from the left edge falls before the first character, so the cursor goes to 0
    // and the next character is inserted in front.
    clickAt(m_fields[TEXT], 3);
    EXPECT_EQ(get(m_fields[TEXT], ui::STRINGA_BufferPos), 0u);
    key(0x20, '>');
    EXPECT_EQ(textOf(m_fields[TEXT]), ">abcdef");
}

TEST_F(FieldWindow, ActivateGadgetPutsTheCursorInAndKeysReachOnlyThatField)
{
    ASSERT_TRUE(ui::activateGadget(m_fields[ADDRESS], m_window, nullptr));
    key(0x01, '1');
    key(ui::RAWKEY_RETURN);
    EXPECT_EQ(textOf(m_fields[ADDRESS]), "1");
    EXPECT_EQ(textOf(m_fields[TEXT]), "");
    EXPECT_EQ(gadgetUps(), (std::vector<uint32_t>{ADDRESS}));
    // Return has ended the input, so this key must reach no field and the address stays as it was.
    key(0x01, '2');
    EXPECT_EQ(textOf(m_fields[ADDRESS]), "1") << "no field is active after Return";
}

// A number field reports when it loses the input, even to another field, while a text field
// reports only when the user finishes with a key such as Return.
TEST_F(FieldWindow, ANumberReportsWhenAnotherFieldTakesOverAndTextDoesNot)
{
    ASSERT_TRUE(ui::activateGadget(m_fields[NUMBER], m_window, nullptr));
    key(0x01, '1');
    ASSERT_TRUE(ui::activateGadget(m_fields[TEXT], m_window, nullptr));
    EXPECT_EQ(gadgetUps(), (std::vector<uint32_t>{NUMBER}));
    // The 1 went behind the existing 5. Unlike the text fields, the number field is not expected
    // to start with its content selected when the program activates it.
    EXPECT_EQ(get(m_fields[NUMBER], ui::INTEGER_Number), 51u);
    key(0x01, 'a');
    ASSERT_TRUE(ui::activateGadget(m_fields[NUMBER], m_window, nullptr));
    EXPECT_TRUE(gadgetUps().empty());
    EXPECT_EQ(textOf(m_fields[TEXT]), "a");
}

// Reports are for the user's changes only; otherwise a program that sets a field while handling a
// message could trigger itself again.
TEST_F(FieldWindow, AValueSetByTheProgramReportsNothing)
{
    const TagItem text[] = {{ui::STRINGA_TextVal, tagValue("set")}, {TAG_DONE, 0}};
    ui::setGadgetAttrs(m_fields[TEXT], m_window, nullptr, text);
    const TagItem number[] = {{ui::INTEGER_Number, 150}, {TAG_DONE, 0}};
    ui::setGadgetAttrs(m_fields[NUMBER], m_window, nullptr, number);
    ASSERT_TRUE(m_headless.settle());
    // Uses drain rather than gadgetUps, so a message of any class fails the test, not just a
    // release.
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(textOf(m_fields[TEXT]), "set");
    EXPECT_EQ(get(m_fields[NUMBER], ui::INTEGER_Number), 99u) << "clamped to the maximum";
}

TEST_F(FieldWindow, ADisabledFieldTakesNoClick)
{
    test::set(m_fields[TEXT], {{ui::GA_Disabled, 1}});
    clickAt(m_fields[TEXT], 3);
    // The key follows the click to show that the field did not become active, which its unchanged
    // text proves.
    key(0x20, 'x');
    EXPECT_EQ(textOf(m_fields[TEXT]), "");
}

TEST(TextFieldTest, ProgramTextIsFilteredAndCut)
{
    // The literal is split because a hex escape takes in all the hex digits that follow it, and b
    // to f are such digits. The control character is removed before the length is applied: cutting
    // to 5 first would leave only "abcd".
    Object* field = make(ui::STRING_CLASS_NAME, {{ui::STRINGA_MaxChars, 5},
                                                 {ui::STRINGA_TextVal, tagValue("a\x01" "bcdefgh")}});
    EXPECT_EQ(textOf(field), "abcde");
    ui::disposeObject(field);
    // No number is given, so the value read back comes from the default after clamping.
    Object* number = make(ui::INTEGER_CLASS_NAME, {{ui::INTEGER_Minimum, 10}, {ui::INTEGER_Maximum, 20}});
    EXPECT_EQ(get(number, ui::INTEGER_Number), 10u) << "the default is clamped to the range";
    ui::disposeObject(number);
}

// Draws five fields in one column: empty, with an accented character, with text too long to fit,
// disabled, and active.
TEST(TextFieldTest, FieldsInEveryState)
{
    Object* empty = make(ui::STRING_CLASS_NAME, {});
    Object* withText = make(ui::STRING_CLASS_NAME, {{ui::STRINGA_TextVal, tagValue("Caf\xE9 au lait")}});
    Object* scrolled = make(ui::STRING_CLASS_NAME,
                            {{ui::STRINGA_TextVal, tagValue("A text much longer than its field can show")}});
    Object* disabled = make(ui::STRING_CLASS_NAME, {{ui::STRINGA_TextVal, tagValue("Disabled")}, {ui::GA_Disabled, 1}});
    Object* active = make(ui::INTEGER_CLASS_NAME, {{ui::INTEGER_Number, 42}});
    Object* column = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_Orientation, 1}, {ui::LAYOUT_SpaceOuter, 1}});
    for (Object* field : {empty, withText, scrolled, disabled, active})
        test::set(column, {{ui::LAYOUT_AddChild, tagValue(field)}});
    // There is no window here to activate a field, so GM_GOACTIVE is sent straight to the gadgets.
    // That also allows two fields to be drawn as active in the same image.
    for (Object* field : {scrolled, active}) {
        ui::gpInput activate{{ui::GM_GOACTIVE}, nullptr, nullptr, nullptr, {0, 0}};
        ui::doMethod(field, &activate);
    }
    test::Canvas canvas(200, 170);
    canvas.show(column, {0, 0, 200, 170});
    test::expectMatchesGolden(canvas.bitMap(), "fields");
    // Disposes of the fields as well, as they were added to the column.
    ui::disposeObject(column);
}

} // namespace
