/*
 * Checks the matching of two sequences, with the letters of short strings as items. The helper
 * writes the new string with its matched letters in upper case, so one expected text shows both
 * what was kept and what is new. It also checks that matched items are alike and in rising order.
 */
#include "gui/render/SequenceMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The new sequence written with each kept item in upper case.
std::string kept(const std::string& before, const std::string& after, size_t maxEdits = 64)
{
    const auto matched = matchSequences(
        before.size(), after.size(), [&](size_t was, size_t is) { return before[was] == after[is]; }, maxEdits);
    if (!matched)
        return "(too many)";
    std::string shown = after;
    size_t last = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if ((*matched)[i] == NO_MATCH)
            continue;
        EXPECT_EQ(before[(*matched)[i]], after[i]) << "kept as an unlike item";
        EXPECT_TRUE(i == 0 || (*matched)[i] >= last) << "kept out of order";
        // One past the match, so the next must lie strictly later and no old item is used twice.
        last = (*matched)[i] + 1;
        // Works for lower-case letters only, so the test strings hold no others.
        shown[i] = static_cast<char>(shown[i] - 'a' + 'A');
    }
    return shown;
}

size_t keptCount(const std::string& shown)
{
    return static_cast<size_t>(std::count_if(shown.begin(), shown.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

TEST(SequenceMatchTest, KeepsALongestRunOfItemsInTheOrderOfBoth)
{
    const struct {
        const char* before;
        const char* after;
        const char* shown;
    } cases[] = {
        {"", "", ""},
        {"abc", "abc", "ABC"},
        {"", "ab", "ab"},
        {"ab", "", ""},
        {"abcd", "abxd", "ABxD"},
        {"abcd", "acd", "ACD"},
        {"abcd", "abcde", "ABCDe"},
        {"abcd", "xabcd", "xABCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept(c.before, c.after), c.shown) << c.before << " -> " << c.after;
    // Where several runs are longest, any of them.
    EXPECT_EQ(keptCount(kept("abcd", "badc")), 2u);
    EXPECT_EQ(keptCount(kept("abcabba", "cbabac")), 4u);
}

TEST(SequenceMatchTest, GivesUpPastTheEditsAllowed)
{
    // An edit is one item removed or one added: from abcd to wxyz takes 4 + 4 = 8, so 7 is one too
    // few and 8 just enough.
    EXPECT_EQ(kept("abcd", "wxyz", 7), "(too many)");
    EXPECT_EQ(kept("abcd", "wxyz", 8), "wxyz");
    EXPECT_EQ(kept("abcdef", "abxdef", 2), "ABxDEF");
}

} // namespace
