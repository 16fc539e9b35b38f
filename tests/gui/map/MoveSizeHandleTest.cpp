/*
 * Checks how the handle turns a point into a drag direction and into a hit, using offsets from one
 * fixed centre. It also checks that a hidden handle answers neither and that the text follows the
 * count.
 */
#include "gui/map/MoveSizeHandle.h"

#include "tests/gui/map/MapTestSupport.h"

#include <gtest/gtest.h>

namespace {

const Location CENTRE(100, 80);

struct PointCase {
    int dx;
    int dy; // down is positive, as on the screen
    uint32_t direction;
    bool inside;
};

class MoveSizeHandleTest : public ::testing::Test {
protected:
    maptest::TestServices services;
    MoveSizeHandle handle{services, UnitMoveId(7), CENTRE};
};

TEST_F(MoveSizeHandleTest, ShownHandleTellsItsPartsWithinItsCircle)
{
    handle.setShown(true);
    // Direction and hit are judged apart: (-22, 1) still gives LEFT but lies outside, since 22² +
    // 1² = 485 exceeds 22² = 484. Below the centre the larger offset picks the part, so (-10, 1)
    // is LEFT and (-1, 10) is LOWER. Straight above there is no part, yet the point is inside.
    const PointCase cases[] = {
        {0, 0, MoveSizeHandle::NONE, true},
        {0, -5, MoveSizeHandle::NONE, true},
        {0, 5, MoveSizeHandle::LOWER, true},
        {-22, 0, MoveSizeHandle::LEFT, true},
        {-22, 1, MoveSizeHandle::LEFT, false},
        {-10, 1, MoveSizeHandle::LEFT, true},
        {-1, 10, MoveSizeHandle::LOWER, true},
        {10, 1, MoveSizeHandle::RIGHT, true},
        {1, 10, MoveSizeHandle::LOWER, true},
        {22, 0, MoveSizeHandle::RIGHT, true},
        {0, 22, MoveSizeHandle::LOWER, true},
        {0, 23, MoveSizeHandle::LOWER, false},
    };
    for (const PointCase& c : cases) {
        const Location at(CENTRE.x + c.dx, CENTRE.y + c.dy);
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        EXPECT_EQ(handle.dragDirection(at), c.direction);
        EXPECT_EQ(handle.contains(at), c.inside);
    }
}

TEST_F(MoveSizeHandleTest, HiddenHandleHasNoPartAndContainsNothing)
{
    for (const Location& at : {CENTRE, Location(CENTRE.x - 10, CENTRE.y + 1), Location(CENTRE.x, CENTRE.y + 5)}) {
        EXPECT_EQ(handle.dragDirection(at), MoveSizeHandle::NONE);
        EXPECT_FALSE(handle.contains(at));
    }
}

TEST_F(MoveSizeHandleTest, TextIsMadeOnlyWhenTheCountChanges)
{
    // A count of zero on a new handle gives an empty text, not "0".
    handle.setCount(0);
    EXPECT_EQ(handle.getText(), "");
    handle.setCount(3);
    EXPECT_EQ(handle.getText(), "3");
    EXPECT_EQ(handle.getCount(), 3u);
    handle.setCount(12);
    EXPECT_EQ(handle.getText(), "12");
}

} // namespace
