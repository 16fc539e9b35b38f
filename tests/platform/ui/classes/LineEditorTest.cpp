/*
 * Drives the line editor without a window: raw key codes and their characters go in, and the text,
 * the cursor and the outcome are read back. A table covers the editing keys, and separate tests
 * cover the length limit, the filtering of pastes, the text for the clipboard and scrolling. The
 * editor holds one byte for each Latin-1 character, so cursor positions count bytes; UTF-8 appears
 * only where text is pasted in or copied out.
 */
#include "platform/ui/classes/LineEditor.h"

#include "platform/ui/intuition/InputEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::LineEditor;
using Outcome = LineEditor::Outcome;

// The defaults let a case name just a raw code. The character stands before the qualifier here,
// while LineEditor::key takes them the other way round.
struct Key {
    uint16_t raw;
    uint8_t latin1 = 0;
    uint16_t qualifier = 0;
};

// One raw code serves for all characters, since the editor types the character it is given. The
// cast keeps bytes above 0x7F from turning negative.
Key ch(char c)
{
    return {0x20, static_cast<uint8_t>(c)};
}

std::vector<Key> typed(const std::string& text)
{
    std::vector<Key> keys;
    for (char c : text)
        keys.push_back(ch(c));
    return keys;
}

// The outcome belongs to the last key alone; those of earlier keys are overwritten.
struct Case {
    const char* name;
    std::string start;
    std::vector<Key> keys;
    std::string text;
    size_t cursor;
    Outcome last;
};

TEST(LineEditorTest, KeySequencesEditTheText)
{
    // Edited also answers keys that find nothing to do, such as a cursor at its end or a backspace
    // at the start. It means that the key was taken, not that the text changed.
    const Case cases[] = {
        {"typing appends", "", typed("abc"), "abc", 3, Outcome::Edited},
        {"left then type inserts", "ac", {{ui::RAWKEY_CRSRLEFT}, ch('b')}, "abc", 2, Outcome::Edited},
        {"left stops at the start", "a", {{ui::RAWKEY_CRSRLEFT}, {ui::RAWKEY_CRSRLEFT}}, "a", 0, Outcome::Edited},
        {"right stops at the end", "a", {{ui::RAWKEY_CRSRRIGHT}}, "a", 1, Outcome::Edited},
        {"home and end", "abc", {{ui::RAWKEY_HOME}, ch('>'), {ui::RAWKEY_END}, ch('<')}, ">abc<", 5, Outcome::Edited},
        {"backspace", "abc", {{ui::RAWKEY_BACKSPACE}}, "ab", 2, Outcome::Edited},
        {"backspace at the start", "abc", {{ui::RAWKEY_HOME}, {ui::RAWKEY_BACKSPACE}}, "abc", 0, Outcome::Edited},
        {"delete", "abc", {{ui::RAWKEY_HOME}, {ui::RAWKEY_DEL}}, "bc", 0, Outcome::Edited},
        {"delete at the end", "abc", {{ui::RAWKEY_DEL}}, "abc", 3, Outcome::Edited},
        {"return commits", "ab", {{ui::RAWKEY_RETURN}}, "ab", 2, Outcome::Commit},
        {"tab commits", "ab", {{ui::RAWKEY_TAB}}, "ab", 2, Outcome::Commit},
        {"esc restores", "ab", {ch('c'), {ui::RAWKEY_HOME}, {ui::RAWKEY_DEL}, {ui::RAWKEY_ESC}}, "ab", 2,
         Outcome::Restored},
        {"e acute kept", "", {{0x12, 0xE9}}, "\xE9", 1, Outcome::Edited},
        {"no character dropped", "", {{0x12, 0}}, "", 0, Outcome::Ignored},
        {"control codes dropped", "", {{0x20, 0x07}, {0x20, 0x85}, {0x20, 0x7F}}, "", 0, Outcome::Ignored},
        {"releases ignored", "", {{0x20 | ui::IECODE_UP_PREFIX, 'a'}}, "", 0, Outcome::Ignored},
        {"ctrl letters do not type", "", {{0x33, 'c', ui::IEQUALIFIER_CONTROL}}, "", 0, Outcome::Ignored},
        {"text events type", "", {{ui::IECODE_NOBUTTON, 'x'}}, "x", 1, Outcome::Edited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineEditor editor;
        // This is the text that Esc is expected to bring back, so it is set before editing begins.
        editor.setText(c.start);
        editor.begin();
        Outcome last = Outcome::Ignored;
        for (const Key& key : c.keys)
            last = editor.key(key.raw, key.qualifier, key.latin1);
        EXPECT_EQ(editor.text(), c.text);
        EXPECT_EQ(editor.cursor(), c.cursor);
        EXPECT_EQ(last, c.last);
    }
}

TEST(LineEditorTest, TheMaximumLengthCutsEveryWayIn)
{
    LineEditor editor(4);
    editor.setText("abcdef");
    EXPECT_EQ(editor.text(), "abcd");
    // At four of four characters, typing and pasting are both turned away whole.
    EXPECT_EQ(editor.key(0x20, 0, 'x'), Outcome::Ignored);
    EXPECT_FALSE(editor.insertUtf8("zz"));
    EXPECT_EQ(editor.text(), "abcd");
    // Lowering the limit cuts text already there, and the cursor has to come back with it from 4
    // to 2.
    editor.setMaxChars(2);
    EXPECT_EQ(editor.text(), "ab");
    EXPECT_EQ(editor.cursor(), 2u);
}

TEST(LineEditorTest, PastesAreFilteredToPrintableLatin1)
{
    // Each paste mixes wanted and unwanted characters: unwanted ones are dropped singly, and the
    // rest of the paste still goes in.
    const struct {
        const char* name;
        LineEditor::Accepts accepts;
        const char* pasted;
        const char* text;
    } cases[] = {
        {"a line with a tab", LineEditor::Accepts::Any, "one\ttwo\n", "onetwo"},
        {"e acute kept, euro dropped", LineEditor::Accepts::Any, "caf\xC3\xA9 5\xE2\x82\xAC", "caf\xE9 5"},
        {"broken UTF-8 dropped", LineEditor::Accepts::Any, "a\xC3", "a"},
        {"address keeps digits, dots and colons", LineEditor::Accepts::IpAddress, "host 10.0.0.1:80", "10.0.0.1:80"},
        {"integer keeps digits and signs", LineEditor::Accepts::Integer, "-12 px", "-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineEditor editor;
        editor.setAccepts(c.accepts);
        editor.insertUtf8(c.pasted);
        EXPECT_EQ(editor.text(), c.text);
    }
}

TEST(LineEditorTest, TheClipboardGetsUtf8)
{
    LineEditor editor;
    editor.setText("caf\xE9");
    EXPECT_EQ(editor.utf8(), "caf\xC3\xA9");
}

TEST(LineEditorTest, ScrollingKeepsTheCursorInView)
{
    LineEditor editor;
    editor.setText("abcdefghij");
    // Makes each character 10 pixels wide, so the expected values need no font.
    const auto width = [](const char*, size_t count) { return static_cast<int32_t>(count) * 10; };
    // The cursor stands after the tenth character and 40 pixels hold four, so 10 - 4 = 6 are
    // scrolled off.
    EXPECT_EQ(editor.scrollFor(40, width), 6u);
    editor.key(ui::RAWKEY_HOME, 0, 0);
    EXPECT_EQ(editor.scrollFor(40, width), 0u);
}

} // namespace
