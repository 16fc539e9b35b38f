/*
 * Feeds tables of templates, keywords and command lines to the argument parser and compares the
 * results row by row. A parse gives either one slot per template item or no slots and an error
 * code, which is read separately through ioErr(). Because that code outlives a call, each row
 * first sets it to a marker value. The remaining tests cover the lookup of a keyword, the
 * splitting of a line into arguments and the texts for error codes.
 */
#include "platform/DosError.h"
#include "platform/ReadArgs.h"

#include <gtest/gtest.h>

using platform::ArgSlot;
using platform::ArgSlots;

namespace {

// Set before each parse, so that a success which resets the error to 0 is told apart from one that
// leaves it alone.
constexpr int32_t UNTOUCHED = 9999;
// A slot that got no value. It differs from an empty string: LANGUAGE with nothing given yields
// this, while "LANGUAGE=" yields "".
const ArgSlot NONE = std::monostate();

// For a count of 3 the result is "ITEM0,ITEM1,ITEM2". The comma goes in front of all but the
// first, since an empty item would itself make the template bad.
std::string manyItems(size_t count)
{
    std::string templ;
    for (size_t i = 0; i < count; ++i)
        templ += (i ? ",ITEM" : "ITEM") + std::to_string(i);
    return templ;
}

} // namespace

TEST(ReadArgsTest, TemplatesAgainstArguments)
{
    struct Case {
        const char* description;
        std::string templ;
        std::vector<std::string> arguments;
        int32_t error; // 0: parsed, and the slots are these
        // In the order of the template, not of the arguments: "VIEW" alone against
        // "SERVER/S,VIEW/S" fills the second slot.
        ArgSlots slots;
    };
    // A few rows need a second look. In "x=y.lua" the part before the sign is no keyword, so the
    // whole word is the script; against LANGUAGE/K the like "FOO=bar" finds no item to take it and
    // is one too many. With "TO b a" the keyword takes b, and a is left for FROM. 2147483648 is
    // one more than an int32_t holds.
    const Case cases[] = {
        {"language: none", "LANGUAGE/K", {}, 0, {NONE}},
        {"language: given", "LANGUAGE/K", {"LANGUAGE", "deutsch"}, 0, {std::string("deutsch")}},
        {"language: any case, with =", "LANGUAGE/K", {"language=deutsch"}, 0, {std::string("deutsch")}},
        {"language: empty value after =", "LANGUAGE/K", {"LANGUAGE="}, 0, {std::string()}},
        {"language: value without keyword", "LANGUAGE/K", {"deutsch"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"language: unknown keyword", "LANGUAGE/K", {"FOO", "bar"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"language: unknown keyword with =", "LANGUAGE/K", {"FOO=bar"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"language: keyword without value", "LANGUAGE/K", {"LANGUAGE"}, platform::ERROR_KEY_NEEDS_ARG, {}},
        {"language: given twice", "LANGUAGE/K", {"LANGUAGE", "a", "LANGUAGE", "b"},
         platform::ERROR_TOO_MANY_ARGS, {}},
        {"language: alias", "L=LANGUAGE/K", {"l", "dansk"}, 0, {std::string("dansk")}},
        {"script: missing", "SCRIPT/A", {}, platform::ERROR_REQUIRED_ARG_MISSING, {}},
        {"script: given", "SCRIPT/A", {"robots/axis.lua"}, 0, {std::string("robots/axis.lua")}},
        {"script: by keyword", "SCRIPT/A", {"SCRIPT", "a b.lua"}, 0, {std::string("a b.lua")}},
        {"script: = in a path", "SCRIPT/A", {"x=y.lua"}, 0, {std::string("x=y.lua")}},
        {"script: keyword without value", "SCRIPT/A", {"script"}, platform::ERROR_KEY_NEEDS_ARG, {}},
        {"script: two paths", "SCRIPT/A", {"a.lua", "b.lua"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"log: no switch", "SERVER/S,VIEW/S", {}, 0, {NONE, NONE}},
        {"log: one switch", "SERVER/S,VIEW/S", {"view"}, 0, {NONE, true}},
        {"log: both switches", "SERVER/S,VIEW/S", {"VIEW", "SERVER"}, 0, {true, true}},
        {"log: switch with a value", "SERVER/S,VIEW/S", {"SERVER=1"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"log: unknown word", "SERVER/S,VIEW/S", {"ALL"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"empty template, no arguments", "", {}, 0, {}},
        {"empty template, an argument", "", {"x"}, platform::ERROR_TOO_MANY_ARGS, {}},
        {"number", "COUNT/N", {"42"}, 0, {int32_t{42}}},
        {"negative number", "COUNT/N/K", {"COUNT=-7"}, 0, {int32_t{-7}}},
        {"not a number", "COUNT/N", {"4x"}, platform::ERROR_BAD_NUMBER, {}},
        {"number too large", "COUNT/N", {"2147483648"}, platform::ERROR_BAD_NUMBER, {}},
        {"positional after a keyword", "FROM/A,TO/K", {"TO", "b", "a"}, 0, {std::string("a"), std::string("b")}},
        {"unknown modifier", "LANGUAGE/Q", {}, platform::ERROR_BAD_TEMPLATE, {}},
        {"required switch", "SERVER/S/A", {}, platform::ERROR_BAD_TEMPLATE, {}},
        {"empty item", "SERVER/S,,VIEW/S", {}, platform::ERROR_BAD_TEMPLATE, {}},
        {"most items", manyItems(platform::MAX_ARG_ITEMS), {}, 0, ArgSlots(platform::MAX_ARG_ITEMS)},
        {"too many items", manyItems(platform::MAX_ARG_ITEMS + 1), {}, platform::ERROR_BAD_TEMPLATE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        platform::setIoErr(UNTOUCHED);
        const auto slots = platform::readArgs(c.templ, c.arguments);
        if (c.error == 0) {
            // Stops the whole test, because the next line reads the slots and there would be none.
            ASSERT_TRUE(slots.has_value()) << "error " << platform::ioErr();
            EXPECT_EQ(*slots, c.slots);
            EXPECT_EQ(platform::ioErr(), UNTOUCHED);
        } else {
            EXPECT_FALSE(slots.has_value());
            EXPECT_EQ(platform::ioErr(), c.error);
        }
    }
}

TEST(ReadArgsTest, FindArgGivesTheItemIndex)
{
    struct Case {
        const char* templ;
        const char* keyword;
        int32_t index;
    };
    // A keyword must match as a whole but in any case, so LANG does not find LANGUAGE. An alias
    // gives the index of its item, modifiers are not part of the name, and a bad template finds
    // nothing.
    const Case cases[] = {
        {"LANGUAGE/K", "LANGUAGE", 0}, {"LANGUAGE/K", "language", 0}, {"LANGUAGE/K", "LANG", -1},
        {"SERVER/S,VIEW/S", "VIEW", 1}, {"SERVER/S,VIEW/S", "LOG", -1}, {"L=LANGUAGE/K", "L", 0},
        {"SCRIPT/A", "SCRIPT/A", -1}, {"LANGUAGE/Q", "LANGUAGE", -1}, {"", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.keyword);
        EXPECT_EQ(platform::findArg(c.templ, c.keyword), c.index);
    }
}

TEST(ReadArgsTest, SplitArgumentsKeepsQuotedTextTogether)
{
    struct Case {
        const char* commandLine;
        std::vector<std::string> arguments;
    };
    // Inside quotes the star is an escape: *" gives a quote, *n a newline, ** one star and *e the
    // byte 0x1b. Outside quotes it is an ordinary character, so a*b stays. An empty pair of quotes
    // is still an argument, and a quote left open runs to the end of the line.
    const Case cases[] = {
        {"", {}},
        {"  SERVER \t VIEW\n", {"SERVER", "VIEW"}},
        {"SCRIPT \"My Robots/axis.lua\"", {"SCRIPT", "My Robots/axis.lua"}},
        {"\"a*\"b*nc**d*e\"", {"a\"b\nc*d\x1b"}},
        {"\"\" x", {"", "x"}},
        {"\"never closed", {"never closed"}},
        {"a*b", {"a*b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(platform::splitArguments(c.commandLine), c.arguments);
    }
}

TEST(ReadArgsTest, FaultTextNamesTheReason)
{
    EXPECT_EQ(platform::faultText(platform::ERROR_REQUIRED_ARG_MISSING), "required argument missing");
    EXPECT_EQ(platform::faultText(platform::ERROR_BREAK), "***Break");
    // A code without a text of its own is given by its number.
    EXPECT_EQ(platform::faultText(12345), "error 12345");
}
