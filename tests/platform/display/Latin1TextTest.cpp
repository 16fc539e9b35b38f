/*
 * Checks the conversion between UTF-8 and Latin-1 text in both directions. What Latin-1 cannot
 * show, or what is not well-formed UTF-8, is dropped without a substitute, and the text around it
 * stays.
 */
#include "platform/display/Latin1Text.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(Latin1Text, Utf8KeepsWhatLatin1CanShowAndDropsTheRest)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string latin1;
    };
    // 0xC1 0x81 would decode to (1 << 6) | 1 = 0x41, but UTF-8 allows 'A' as a single byte only,
    // so nothing comes out.
    const Case cases[] = {
        {"plain ASCII", "Panzer 4", "Panzer 4"},
        {"accented letters", "K\xC3\xB6ln \xC3\xA9t\xC3\xA9", "K\xF6ln \xE9t\xE9"},
        {"the last Latin-1 character", "\xC3\xBF", "\xFF"},
        {"beyond Latin-1: the euro sign", "5 \xE2\x82\xAC", "5 "},
        {"four-byte characters", "a\xF0\x9F\x98\x80z", "az"},
        {"an overlong form of 'A'", "\xC1\x81", ""},
        {"a lead byte without its continuation", "x\xC3", "x"},
        {"a stray continuation byte", "\x80y", "y"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(latin1FromUtf8(each.utf8), each.latin1) << each.name;
}

TEST(Latin1Text, EveryLatin1CharacterRoundTripsThroughUtf8)
{
    std::string all;
    for (int code = 1; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_EQ(latin1FromUtf8(utf8FromLatin1(all)), all);
    // 0xE4 splits into 0xC0 | 3 and 0x80 | 0x24.
    EXPECT_EQ(utf8FromLatin1("\xE4"), "\xC3\xA4");
}

} // namespace
} // namespace display
