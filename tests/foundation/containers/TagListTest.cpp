/*
 * Checks that a TagList, read through the raw array from getTags, holds its pairs in the order
 * they were added and closes with a TAG_DONE entry, even when empty.
 */
#include "foundation/containers/TagList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The entries up to and including the terminator.
std::vector<std::pair<uint32_t, uintptr_t>> entries(const TagList& list)
{
    std::vector<std::pair<uint32_t, uintptr_t>> found;
    // The array carries no length here: the walk stops only at TAG_DONE, so a list without it
    // would be read past its end.
    const TagItem* item = list.getTags();
    for (;; ++item) {
        found.emplace_back(item->ti_Tag, item->ti_Data);
        if (item->ti_Tag == TAG_DONE)
            return found;
    }
}

} // namespace

TEST(TagListTest, AlwaysEndsWithTheTerminator)
{
    struct Case {
        const char* what;
        int adds;
    };
    // 25 pairs make the list grow, which must lose neither the earlier pairs nor the terminator.
    for (const Case c : {Case{"new", 0}, Case{"three pairs", 3}, Case{"past the first room", 25}}) {
        SCOPED_TRACE(c.what);
        TagList list;
        std::vector<std::pair<uint32_t, uintptr_t>> expected;
        for (int i = 1; i <= c.adds; ++i) {
            const auto tag = 0x80000000u + static_cast<uint32_t>(i);
            list.add(tag, static_cast<uintptr_t>(i * 10));
            expected.emplace_back(tag, i * 10);
        }
        expected.emplace_back(TAG_DONE, 0);
        EXPECT_EQ(entries(list), expected);
    }
}

TEST(TagListTest, PairsKeepTheirOrderAndRepeats)
{
    TagList list;
    int object = 0;
    list.add(7, uintptr_t{1});
    list.add(7, uintptr_t{2});
    list.add(9, &object);
    const auto found = entries(list);
    // Three pairs and the terminator; the repeated tag 7 is not merged.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], (std::pair<uint32_t, uintptr_t>{7, 1}));
    EXPECT_EQ(found[1], (std::pair<uint32_t, uintptr_t>{7, 2}));
    EXPECT_EQ(found[2].second, reinterpret_cast<uintptr_t>(&object)) << "an address fits whole";
}
