/*
 * Runs platform::formatString over tables of templates and arguments and compares the text it
 * appends. The first table holds well-formed templates; the second holds templates that ask for
 * more than the arguments give, or for something that is no known conversion.
 */
#include "platform/FormatString.h"

#include <gtest/gtest.h>

using platform::FormatArgument;

TEST(FormatStringTest, ConversionsWithTextAndNumberArguments)
{
    struct Case {
        const char* templ;
        std::vector<FormatArgument> arguments;
        std::string expected;
    };
    // An unnumbered conversion goes on after the last position used, so "%2$s %s" over a, b, c
    // gives "b c". A -1 under %u shows as its low 32 bits, 4294967295, and %c takes the first
    // character of a text.
    const Case cases[] = {
        {"Can't open file %s", {"game.zel"}, "Can't open file game.zel"},
        {"%u", {0}, "0"},
        {"Release: %lu.%lu", {3, 4}, "Release: 3.4"},
        {"%s has developed:", {"Germany"}, "Germany has developed:"},
        {"%d %ld", {-5, int64_t{INT32_MIN}}, "-5 -2147483648"},
        {"%u", {int64_t{UINT32_MAX}}, "4294967295"},
        {"%u", {-1}, "4294967295"},
        {"%5u|%-5u|%05d|%5s", {7, 7, -7, "ab"}, "    7|7    |-0007|   ab"},
        {"%.3s|%-4.2s|", {"abcdef", "xyz"}, "abc|xy  |"},
        {"%x %X %lx", {255, 255, 0}, "ff FF 0"},
        {"%c%c", {65, "Zel"}, "AZ"},
        {"%2$s, %1$s", {"first", "second"}, "second, first"},
        {"%2$s %s", {"a", "b", "c"}, "b c"},
        {"100%% sure", {}, "100% sure"},
        {"line\nbreak", {}, "line\nbreak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        // Starts non-empty to show that the result is appended and what the caller already had
        // stays.
        std::string output = "kept:";
        platform::formatString(c.templ, c.arguments, output);
        EXPECT_EQ(output, "kept:" + c.expected);
    }
}

TEST(FormatStringTest, BadTemplatesNeverReadPastTheArguments)
{
    struct Case {
        const char* description;
        const char* templ;
        std::vector<FormatArgument> arguments;
        std::string expected;
    };
    // A missing argument counts as empty but keeps its padding, so %5u still gives five spaces.
    // Unknown conversions and position 0 are copied through as they stand. A huge width is cut to
    // MAX_FORMAT_WIDTH, here filled by spaces and the one letter.
    const Case cases[] = {
        {"more conversions than arguments", "%s hat %s entwickelt: %u", {"Deutschland"}, "Deutschland hat  entwickelt: "},
        {"no arguments at all", "[%s|%d|%c|%5u]", {}, "[|||     ]"},
        {"position past the arguments", "%3$s.", {"a"}, "."},
        {"position 0", "%0$s", {"a"}, "%0$s"},
        {"number where a text is asked", "%s", {42}, "42"},
        {"text where a number is asked", "%lu!", {"many"}, "many!"},
        {"unknown conversion", "%q %n %p", {"a"}, "%q %n %p"},
        {"lone percent at the end", "50%", {1}, "50%"},
        {"huge width", "%99999999999999999999s", {"a"}, std::string(platform::MAX_FORMAT_WIDTH - 1, ' ') + "a"},
        {"huge position", "%99999999999$s", {"a"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        std::string output;
        platform::formatString(c.templ, c.arguments, output);
        EXPECT_EQ(output, c.expected);
    }
}
