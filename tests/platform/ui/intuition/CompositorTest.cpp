/*
 * Checks how damaged screen areas are collected and how stacked planes are composed into a frame.
 * The first tests feed rectangles to a damage list and compare the clipped, merged result. The
 * others add planes to a compositor, mark damage, compose into a small frame and read single
 * pixels back. Each plane is filled with one colour of its own, so a pixel's value tells which
 * plane was drawn there, and zero means it was never touched.
 */
#include "platform/ui/intuition/Compositor.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui::detail {
namespace {

using display::Bounds;

// Lives in this namespace, not beside Bounds, so gtest's own comparison templates would not find
// it by argument-dependent lookup. The tests therefore compare inside EXPECT_TRUE instead of using
// EXPECT_EQ.
bool operator==(const Bounds& a, const Bounds& b)
{
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

// The expected areas are compared by index, so their order matters as well as their values.
struct DamageCase {
    const char* what;
    std::vector<Bounds> added;
    std::vector<Bounds> areas;
};

const Bounds SCREEN{0, 0, 799, 599};

// The maximum edges are inclusive: areas ending at x 9 and starting at x 10 touch and become one,
// and a maximum below its minimum means empty. Merging repeats as the area grows: {5,0,34,4} joins
// the first area into {0,0,34,9}, which now reaches the one starting at 30, giving {0,0,39,9}.
const DamageCase DAMAGE_CASES[] = {
    {"one area", {{10, 10, 19, 19}}, {{10, 10, 19, 19}}},
    {"two apart stay apart", {{0, 0, 9, 9}, {20, 0, 29, 9}}, {{0, 0, 9, 9}, {20, 0, 29, 9}}},
    {"overlapping areas merge", {{0, 0, 9, 9}, {5, 5, 14, 14}}, {{0, 0, 14, 14}}},
    {"touching areas merge", {{0, 0, 9, 9}, {10, 0, 19, 9}}, {{0, 0, 19, 9}}},
    {"a merge that reaches a third takes it in", {{0, 0, 9, 9}, {30, 0, 39, 9}, {5, 0, 34, 4}},
     {{0, 0, 39, 9}}},
    {"off the screen is clipped", {{790, 590, 900, 900}}, {{790, 590, 799, 599}}},
    {"wholly off the screen is nothing", {{-50, -50, -1, -1}}, {}},
    {"an empty area is nothing", {{10, 10, 9, 9}}, {}},
};

TEST(DamageListTest, DamagedAreasAreClippedAndMerged)
{
    for (const DamageCase& c : DAMAGE_CASES) {
        SCOPED_TRACE(c.what);
        DamageList damage(SCREEN);
        for (const Bounds& area : c.added)
            damage.add(area);
        // Stops the test on a size mismatch, as the loop below indexes both lists.
        ASSERT_EQ(damage.areas().size(), c.areas.size());
        for (size_t i = 0; i < c.areas.size(); ++i)
            EXPECT_TRUE(damage.areas()[i] == c.areas[i]) << i;
    }
}

// The squares are 6 pixels wide and 20 apart on a diagonal, so none touch and only the limit can
// join them. The loop adds one more than MAX_AREAS; the expected 325 is 16 * 20 + 5, so it holds
// for a limit of 16 and must change with it.
TEST(DamageListTest, PastTheLimitEverythingIsOneArea)
{
    DamageList damage(SCREEN);
    for (int i = 0; i <= static_cast<int>(DamageList::MAX_AREAS); ++i)
        damage.add({i * 20, i * 20, i * 20 + 5, i * 20 + 5});
    ASSERT_EQ(damage.areas().size(), 1u);
    EXPECT_TRUE(damage.areas()[0] == (Bounds{0, 0, 325, 325}));
}

std::unique_ptr<display::BitMap> solid(int width, int height, uint32_t argb)
{
    auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < height; ++y)
        std::fill(bitMap->pixelRow(y), bitMap->pixelRow(y) + width, argb);
    return bitMap;
}

// All four differ from each other and from the zero that a new frame is filled with.
constexpr uint32_t BACKDROP = 0xFF888888;
constexpr uint32_t BAR = 0xFFFFFFFF;
constexpr uint32_t WINDOW = 0xFF6688FF;
constexpr uint32_t UNDER = 0xFF000000;

// The planes hold raw pointers to the bitmaps, so the bitmaps are declared first and outlive them,
// and the compositor comes last because it is given the planes' addresses. The bar covers rows 0
// to 9 and the backdrop window starts at row 11, which leaves row 10 uncovered. The window covers
// x 20 to 69 and y 5 to 44, overlapping both.
class CompositorTest : public ::testing::Test {
protected:
    std::unique_ptr<display::BitMap> frame = solid(200, 100, 0);
    std::unique_ptr<display::BitMap> bar = solid(200, 10, BAR);
    std::unique_ptr<display::BitMap> window = solid(50, 40, WINDOW);
    std::unique_ptr<display::BitMap> backdrop = solid(200, 90, UNDER);
    ScreenPlane barPlane{bar.get(), 0, 0, PlaneLevel::Bar, false, false};
    ScreenPlane windowPlane{window.get(), 20, 5, PlaneLevel::Window, true, false};
    ScreenPlane backdropPlane{backdrop.get(), 0, 11, PlaneLevel::Backdrop, true, false};
    Compositor compositor{{0, 0, 199, 99}};

    uint32_t at(int x, int y) const { return frame->pixelRow(y)[x]; }
};

// The planes are added out of order, so the result has to come from their levels. The bar is not
// flagged as a window, hence a count of 2 for three planes.
TEST_F(CompositorTest, PlanesShowInFrontOfTheBackdropByLevel)
{
    compositor.addPlane(&windowPlane);
    compositor.addPlane(&barPlane);
    compositor.addPlane(&backdropPlane);
    compositor.damage({0, 0, 199, 99});
    compositor.compose(*frame, BACKDROP);
    EXPECT_EQ(at(0, 0), BAR);
    EXPECT_EQ(at(25, 6), WINDOW) << "the window is in front of the bar although added first";
    EXPECT_EQ(at(0, 10), BACKDROP) << "between the bar and the backdrop window";
    EXPECT_EQ(at(0, 50), UNDER) << "the backdrop window is under the window";
    EXPECT_EQ(at(30, 30), WINDOW);
    EXPECT_EQ(compositor.windowCount(), 2);
}

TEST_F(CompositorTest, OnlyTheDamagedAreaIsComposed)
{
    compositor.addPlane(&barPlane);
    compositor.compose(*frame, BACKDROP);
    // Drops the damage that adding the bar caused, so the second pass covers only the area given
    // next. Its maximum is inclusive: x 109 is painted and 110 is not.
    compositor.clearDamage();
    compositor.damage({100, 50, 109, 59});
    compositor.compose(*frame, BACKDROP);
    EXPECT_EQ(at(100, 50), BACKDROP);
    EXPECT_EQ(at(109, 59), BACKDROP);
    EXPECT_EQ(at(110, 59), 0u);
    EXPECT_EQ(at(0, 50), 0u);
    EXPECT_EQ(at(0, 0), BAR) << "the added plane's own area was damaged";
}

TEST_F(CompositorTest, ARemovedOrHiddenPlaneShowsWhatIsBehindIt)
{
    compositor.addPlane(&windowPlane);
    compositor.compose(*frame, BACKDROP);
    compositor.clearDamage();
    compositor.removePlane(&windowPlane);
    EXPECT_TRUE(compositor.hasDamage());
    compositor.compose(*frame, BACKDROP);
    EXPECT_EQ(at(30, 30), BACKDROP);
    EXPECT_EQ(compositor.windowCount(), 0);
    // Removing a plane that is already gone must be tolerated.
    compositor.removePlane(&windowPlane);

    compositor.addPlane(&windowPlane);
    // Set on the plane after it was added, without telling the compositor, so the flag has to be
    // read when composing.
    windowPlane.hidden = true;
    compositor.compose(*frame, BACKDROP);
    EXPECT_EQ(at(30, 30), BACKDROP);
}

// Each pixel of a damaged area shows the frontmost plane that is shown there, else the backdrop
// colour, however the planes overlap the area and each other; nothing outside the area changes.
TEST_F(CompositorTest, EveryDamagedPixelShowsTheFrontmostPlaneThere)
{
    constexpr uint32_t OVER = 0xFF22AA44, HIDDEN = 0xFFAA2222;
    const auto over = solid(60, 50, OVER);
    const auto hidden = solid(30, 30, HIDDEN);
    // Overlaps the first window on the same level and is added after it, so it is in front. The
    // hidden plane lies wholly within it and is added last, so it would cover it if its flag were
    // ignored.
    ScreenPlane overPlane{over.get(), 40, 20, PlaneLevel::Window, true, false};
    ScreenPlane hiddenPlane{hidden.get(), 45, 25, PlaneLevel::Window, true, true};
    for (ScreenPlane* plane : {&backdropPlane, &barPlane, &windowPlane, &overPlane, &hiddenPlane})
        compositor.addPlane(plane);
    // Works out the expected colour separately from the compositor by searching the planes from
    // front to back. The hidden plane is left out, and the order of the last two doesn't matter
    // because they share no row.
    const auto expected = [&](int x, int y) {
        for (const ScreenPlane* plane : {&overPlane, &windowPlane, &backdropPlane, &barPlane})
            if (plane->bounds().contains(x, y))
                return plane->bitMap->pixelRow(y - plane->top)[x - plane->left];
        return BACKDROP;
    };
    // The gap case spans three layers: rows 8 and 9 show the bar, row 10 the backdrop colour, rows
    // 11 and 12 the backdrop window, with the window in front from x 20 on.
    const struct {
        const char* what;
        display::Bounds area;
    } cases[] = {
        {"the whole screen", {0, 0, 199, 99}},
        {"across both windows", {30, 15, 79, 49}},
        {"inside the front window", {60, 40, 70, 50}},
        {"across the gap between the bar and the backdrop", {5, 8, 25, 12}},
        {"over the hidden window's place", {44, 24, 76, 56}},
        {"along the screen's bottom right", {150, 60, 199, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh zeroed frame for each case makes any pixel written outside the area show up.
        frame = solid(200, 100, 0);
        // Without this the damage from adding the planes, or from the case before, would be
        // composed too.
        compositor.clearDamage();
        compositor.damage(c.area);
        compositor.compose(*frame, BACKDROP);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(at(x, y), c.area.contains(x, y) ? expected(x, y) : 0u) << "at " << x << ", " << y;
    }
}

} // namespace
} // namespace ui::detail
