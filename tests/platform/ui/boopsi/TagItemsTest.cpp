/*
 * Checks walking, searching and cloning of tag lists, above all how the control tags steer them.
 * The lists at the top are shared by the walking and lookup tests, so both are held to the same
 * view of a list. Pairs that must not be seen carry the value 99, which makes a wrong step easy to
 * spot.
 */
#include "platform/ui/boopsi/TagItems.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uintptr_t>>;

constexpr uint32_t A = TAG_USER + 1;
constexpr uint32_t B = TAG_USER + 2;
constexpr uint32_t C = TAG_USER + 3;

// Collects what nextTagItem yields, in order. The function moves the cursor itself and returns
// null at the end, also for a null list.
Pairs walk(const TagItem* list)
{
    Pairs found;
    const TagItem* cursor = list;
    while (const TagItem* item = ui::nextTagItem(&cursor))
        found.emplace_back(item->ti_Tag, item->ti_Data);
    return found;
}

uintptr_t address(const TagItem* list)
{
    return reinterpret_cast<uintptr_t>(list);
}

const TagItem TAIL[] = {{C, 30}, {TAG_DONE, 0}};
const TagItem PLAIN[] = {{A, 10}, {B, 20}, {TAG_DONE, 0}};
const TagItem IGNORED[] = {{TAG_IGNORE, A}, {A, 10}, {TAG_IGNORE, 0}, {B, 20}, {TAG_DONE, 0}};
// The 2 counts the pairs after the TAG_SKIP pair: B 99 and C 99 are passed over and the walk goes
// on at B 20.
const TagItem SKIPPED[] = {{A, 10}, {TAG_SKIP, 2}, {B, 99}, {C, 99}, {B, 20}, {TAG_DONE, 0}};
// The walk moves to TAIL and ends with it, so the B 99 behind TAG_MORE is out of reach. TAIL has
// to be defined earlier, since its address is taken here.
const TagItem MORE[] = {{A, 10}, {TAG_MORE, address(TAIL)}, {B, 99}, {TAG_DONE, 0}};
const TagItem MORE_NULL[] = {{A, 10}, {TAG_MORE, 0}, {B, 99}, {TAG_DONE, 0}};
const TagItem REPEATED[] = {{A, 10}, {A, 11}, {TAG_DONE, 0}};
const TagItem EMPTY[] = {{TAG_DONE, 0}};

TEST(TagItemsTest, WalkingPassesOverControlTags)
{
    struct Case {
        const char* what;
        const TagItem* list;
        Pairs expected;
    };
    const Case cases[] = {
        {"plain pairs", PLAIN, {{A, 10}, {B, 20}}},
        {"TAG_IGNORE passes one pair over", IGNORED, {{A, 10}, {B, 20}}},
        {"TAG_SKIP passes its own number of pairs over", SKIPPED, {{A, 10}, {B, 20}}},
        {"TAG_MORE goes on in the other list and never comes back", MORE, {{A, 10}, {C, 30}}},
        {"TAG_MORE to null ends the list", MORE_NULL, {{A, 10}}},
        {"repeats stay", REPEATED, {{A, 10}, {A, 11}}},
        {"only the end", EMPTY, {}},
        {"a null list is empty", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walk(c.list), c.expected);
    }
}

TEST(TagItemsTest, TheEndStaysTheEnd)
{
    // At the end nextTagItem sets the cursor to null, and a further call with that null must again
    // give null.
    const TagItem* cursor = PLAIN;
    while (ui::nextTagItem(&cursor)) {
    }
    EXPECT_EQ(ui::nextTagItem(&cursor), nullptr);
    EXPECT_EQ(cursor, nullptr);
}

TEST(TagItemsTest, LookupsFindTheFirstPairOfATag)
{
    struct Case {
        const char* what;
        const TagItem* list;
        uint32_t tag;
        bool found;
        // No list holds a 7, so reading one can only mean the fallback was used.
        uintptr_t value; // getTagData with the fallback 7
    };
    const Case cases[] = {
        {"present", PLAIN, B, true, 20},
        {"absent: the fallback", PLAIN, C, false, 7},
        {"the first of repeats", REPEATED, A, true, 10},
        {"behind TAG_MORE", MORE, C, true, 30},
        {"after TAG_MORE in the first list: not there", MORE, B, false, 7},
        {"in pairs TAG_SKIP passes over: not there", SKIPPED, C, false, 7},
        {"the tag TAG_IGNORE carries as its value: not there", IGNORED, TAG_IGNORE, false, 7},
        {"a null list", nullptr, A, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TagItem* item = ui::findTagItem(c.tag, c.list);
        EXPECT_EQ(item != nullptr, c.found);
        EXPECT_EQ(ui::getTagData(c.tag, 7, c.list), c.value);
    }
}

TEST(TagItemsTest, AValueAboveThirtyTwoBitsSurvivesAClone)
{
    static_assert(sizeof(uintptr_t) == 8, "pointer-sized tag values");
    // This is 0x100000005; a clone that kept only 32 bits would read back as 5.
    const uintptr_t wide = (uintptr_t{1} << 32) + 5;
    const TagItem list[] = {{A, wide}, {B, ~uintptr_t{0}}, {TAG_DONE, 0}};
    TagItem* copy = ui::cloneTagItems(list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(walk(copy), (Pairs{{A, wide}, {B, ~uintptr_t{0}}}));
    ui::freeTagItems(copy);
}

TEST(TagItemsTest, ACloneStandsOnItsOwn)
{
    TagItem tail[] = {{C, 30}, {TAG_DONE, 0}};
    // The walk drops the TAG_IGNORE pair, takes A 10, skips B 99 and follows TAG_MORE to C 30. The
    // clone is therefore A, C, TAG_DONE, with the end at index 2.
    const TagItem list[] = {{TAG_IGNORE, 0}, {A, 10}, {TAG_SKIP, 1}, {B, 99}, {TAG_MORE, address(tail)}};
    TagItem* copy = ui::cloneTagItems(list);
    ASSERT_NE(copy, nullptr);
    // A clone that still pointed into tail would now give 31.
    tail[0].ti_Data = 31; // the original changes after the clone
    EXPECT_EQ(walk(copy), (Pairs{{A, 10}, {C, 30}}));
    EXPECT_EQ(copy[0].ti_Tag, A) << "control tags are not copied";
    EXPECT_EQ(copy[2].ti_Tag, TAG_DONE);
    ui::freeTagItems(copy);
}

TEST(TagItemsTest, CloningNothingGivesAnEmptyList)
{
    // Null and a bare TAG_DONE must both give a real list that the caller owns and frees, so the
    // result can be walked without a null check.
    for (const TagItem* list : {static_cast<const TagItem*>(nullptr), EMPTY}) {
        TagItem* copy = ui::cloneTagItems(list);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy[0].ti_Tag, TAG_DONE);
        ui::freeTagItems(copy);
    }
    ui::freeTagItems(nullptr);
}

} // namespace
