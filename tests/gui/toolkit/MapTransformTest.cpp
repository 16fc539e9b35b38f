/*
 * Checks the conversion between world coordinates in doubles and whole screen pixels. The scale is
 * in world units per pixel, so a world value is divided by it and then moved by the pixel offset.
 * The tests follow a point and a box there and back, pin down the rounding, and check that the
 * matrix stays in step with scale and offsets.
 */
#include "gui/toolkit/MapTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MapTransform, NewTransformIsIdentity)
{
    MapTransform t;
    EXPECT_EQ(t.getScale(), 1.0);
    EXPECT_EQ(t.getOffsetX(), 0);
    EXPECT_EQ(t.getOffsetY(), 0);
    EXPECT_TRUE(t.getMatrix().is_identity());
}

TEST(MapTransform, MapsToPixelsAndBack)
{
    MapTransform t;
    t.setScale(0.01);
    t.setOffset(5, 7);
    // 1.0 / 0.01 + 5 = 105 and 2.0 / 0.01 + 7 = 207.
    const Location pixel = t.toScreen(Point2D(1.0, 2.0));
    EXPECT_EQ(pixel.x, 105);
    EXPECT_EQ(pixel.y, 207);
    const Point2D back = t.toWorld(Location(105, 207));
    EXPECT_DOUBLE_EQ(back.x, 1.0);
    EXPECT_DOUBLE_EQ(back.y, 2.0);
}

TEST(MapTransform, TruncatesTowardZero)
{
    // The negative rows tell truncation from rounding down, which would give -1 and -2; 3.99 rules
    // out rounding to the nearest.
    const struct {
        const char* what;
        double x;
        int pixel;
    } cases[] = {
        {"-0.7 becomes 0", -0.7, 0},
        {"3.99 becomes 3", 3.99, 3},
        {"-1.5 becomes -1", -1.5, -1},
    };
    MapTransform t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(t.toScreen(Point2D(c.x, 0.0)).x, c.pixel);
    }
}

TEST(MapTransform, ScaleNeverReachesZero)
{
    // A result that is not above zero falls back to 1.0, not to the previous scale. Starting from
    // 0.02 makes the two distinguishable.
    const struct {
        const char* what;
        double start;
        double set;
        double delta;
        double expected;
    } cases[] = {
        {"set 0", 0.02, 0.0, 0.0, 1.0},
        {"set -1", 0.02, -1.0, 0.0, 1.0},
        {"set not a number", 0.02, std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0},
        {"zoom to 0", 0.02, 0.02, -0.02, 1.0},
        {"zoom below 0", 0.02, 0.02, -0.5, 1.0},
        {"zoom within range", 0.02, 0.02, 0.005, 0.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapTransform t;
        t.setScale(c.start);
        t.setScale(c.set);
        t.zoomBy(c.delta);
        EXPECT_DOUBLE_EQ(t.getScale(), c.expected);
        EXPECT_DOUBLE_EQ(t.getMatrix().sx, 1.0 / c.expected);
    }
}

TEST(MapTransform, EverySetterRebuildsTheMatrix)
{
    MapTransform t;
    t.setScale(0.5);
    t.setOffsetX(10);
    t.setOffsetY(-4);
    // Panning adds to the offsets: 10 + 3 = 13 and -4 + 2 = -2.
    t.pan(3, 2);
    EXPECT_EQ(t.getOffsetX(), 13);
    EXPECT_EQ(t.getOffsetY(), -2);
    // 1.0 / 0.5 + 13 = 15 and 1.0 / 0.5 - 2 = 0, so a matrix left over from an earlier setter
    // would show here.
    const Location p = t.toScreen(Point2D(1.0, 1.0));
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 0);
    t.reset();
    EXPECT_TRUE(t.getMatrix().is_identity());
    EXPECT_EQ(t.getOffsetX(), 0);
}

TEST(MapTransform, BoxesMapCornerByCorner)
{
    MapTransform t;
    t.setScale(0.1);
    t.setOffset(2, 3);
    // Left is 1.0 / 0.1 + 2 = 12 and bottom is 5.0 / 0.1 + 3 = 53.
    const Rectangle r = t.toScreen(Box(1.0, 2.0, 3.0, 5.0));
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.top, 23);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 53);
    // The inclusive right and bottom pixels are used as they are, without + 1.
    const Box b = t.toWorld(r);
    EXPECT_DOUBLE_EQ(b.left, 1.0);
    EXPECT_DOUBLE_EQ(b.top, 2.0);
    EXPECT_DOUBLE_EQ(b.right, 3.0);
    EXPECT_DOUBLE_EQ(b.bottom, 5.0);
}
