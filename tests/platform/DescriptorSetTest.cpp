/*
 * Checks DescriptorSet by adding and removing descriptors and comparing its end and membership
 * afterwards. The table concentrates on the edges of 32-bit words, on removals that leave whole
 * words empty and on numbers outside the stored range.
 */
#include "platform/DescriptorSet.h"

#include <gtest/gtest.h>

using platform::DescriptorSet;

TEST(DescriptorSetTest, MembersAndEnd)
{
    struct Case {
        const char* what;
        std::vector<int> added;
        std::vector<int> removed;
        // The highest member plus one, or 0 for an empty set. With 40 and 96 added and 96 removed
        // it must fall back over the emptied words to 41.
        int end;
    };
    const Case cases[] = {
        {"empty", {}, {}, 0},
        {"descriptor 0 is a member", {0}, {}, 1},
        {"gaps between members", {0, 2, 5}, {}, 6},
        {"the highest removed", {0, 2, 5}, {5}, 3},
        {"255 and 256, either side of the old fixed end", {255, 256}, {}, 257},
        {"the last of a word", {31}, {}, 32},
        {"the first of a word", {3, 32}, {}, 33},
        {"the highest word's member removed", {40, 96}, {96}, 41},
        {"far beyond, with a word between", {3, 5000}, {}, 5001},
        {"negatives are never members", {-1, -300}, {}, 0},
        {"a removal beyond the words", {7}, {4000}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DescriptorSet set;
        for (int fd : c.added)
            set.add(fd);
        for (int fd : c.removed)
            set.remove(fd);
        EXPECT_EQ(set.end(), c.end);
        for (int fd : c.added) {
            const bool removed = std::find(c.removed.begin(), c.removed.end(), fd) != c.removed.end();
            // A negative number was passed to add as well, yet must not be found.
            EXPECT_EQ(set.contains(fd), fd >= 0 && !removed) << fd;
        }
    }
}

TEST(DescriptorSetTest, ClearEmptiesTheSet)
{
    DescriptorSet set;
    set.add(3);
    set.add(900);
    set.clear();
    EXPECT_FALSE(set.contains(3));
    EXPECT_FALSE(set.contains(900));
    EXPECT_EQ(set.end(), 0);
}
