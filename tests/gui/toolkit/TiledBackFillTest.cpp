/*
 * Checks tiling at two levels: the list of blits that forEachTileBlit plans, and the pixels that a
 * TiledBackFill hook really draws. The planner is tested without any bitmap, first against exact
 * lists and then by replaying its blits on a grid of numbers. The hook is run on a small bitmap
 * with a tile whose pixels tell their own position. The rule behind both is that a pixel shows the
 * tile at its offset plus its distance from the rectangle's corner, modulo the tile size.
 */
#include "gui/toolkit/TiledBackFill.h"
#include "gui/toolkit/TileBlits.h"

#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/PngWriter.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "tests/TemporaryDirectory.h"
#include "tests/gui/toolkit/TestScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

// The maximum edges are inclusive, so {0, 0, 999, 49, 0, 0} is 1000 x 50 pixels. The offsets give
// the position in the tile pattern that falls on the minimum corner.
struct Area {
    int32_t minX, minY, maxX, maxY, offsetX, offsetY;
};

// Keeps the blits in the order they are issued, which matters because a later copy reads what
// earlier ones have drawn.
std::vector<TileBlit> blitsOf(uint32_t tw, uint32_t th, const Area& a)
{
    std::vector<TileBlit> blits;
    forEachTileBlit(tw, th, a.minX, a.minY, a.maxX, a.maxY, a.offsetX, a.offsetY,
        [&](const TileBlit& blit) { blits.push_back(blit); });
    return blits;
}

// A blit whose source position lies in the tile.
TileBlit fromTile(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h)
{
    return {true, sx, sy, dx, dy, w, h};
}

// A blit whose source position lies in the destination, in an area that is already filled.
TileBlit copied(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h)
{
    return {false, sx, sy, dx, dy, w, h};
}

} // namespace

TEST(TileBlitsTest, TheBlitListIsAsFewCopiesAsDoublingNeeds)
{
    struct Case {
        const char* description;
        uint32_t tw, th;
        Area area;
        std::vector<TileBlit> blits;
    };
    // A copy can at most double what is filled, and the last one is cut to the rest. The wide
    // strip grows from 100 to 200, 400 and 800 columns and then needs 200 more: five blits instead
    // of ten. The tall strip has 20 of its 35 rows after two blits, so the third copies 15.
    const Case cases[] = {
        {"a wide strip: one blit, then widths 100, 200, 400 and 200", 100, 100, {0, 0, 999, 49, 0, 0},
            {fromTile(0, 0, 0, 0, 100, 50), copied(0, 0, 100, 0, 100, 50), copied(0, 0, 200, 0, 200, 50),
                copied(0, 0, 400, 0, 400, 50), copied(0, 0, 800, 0, 200, 50)}},
        {"inside one period", 100, 100, {10, 20, 59, 69, 10, 20}, {fromTile(10, 20, 10, 20, 50, 50)}},
        {"one pixel", 100, 100, {5, 7, 5, 7, 0, 0}, {fromTile(0, 0, 5, 7, 1, 1)}},
        {"offset 130 starts at column 30 and wraps to columns 0 to 29", 100, 100, {0, 0, 99, 9, 130, 0},
            {fromTile(30, 0, 0, 0, 70, 10), fromTile(0, 0, 70, 0, 30, 10)}},
        {"a phase in both directions takes four blits from the tile", 10, 10, {0, 0, 9, 9, 3, 4},
            {fromTile(3, 4, 0, 0, 7, 6), fromTile(0, 4, 7, 0, 3, 6), fromTile(3, 0, 0, 6, 7, 4),
                fromTile(0, 0, 7, 6, 3, 4)}},
        {"a tall strip doubles down", 10, 10, {0, 0, 4, 34, 0, 0},
            {fromTile(0, 0, 0, 0, 5, 10), copied(0, 0, 0, 10, 5, 10), copied(0, 0, 0, 20, 5, 15)}},
        {"an empty rectangle takes none", 10, 10, {5, 5, 4, 9, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(blitsOf(c.tw, c.th, c.area), c.blits);
    }
}

TEST(TileBlitsTest, EveryPixelShowsTheTileFixedToTheLayerAndNothingElseIsTouched)
{
    constexpr int32_t SIDE = 64;
    const uint32_t tiles[][2] = {{1, 1}, {7, 5}, {16, 16}, {3, 40}};
    // The areas include a single column and an offset far larger than any tile: 123456 is row 1 of
    // a tile 5 high and row 16 of one 40 high.
    const Area areas[] = {
        {0, 0, 63, 63, 0, 0}, {3, 5, 60, 9, 17, 2}, {10, 10, 10, 50, 13, 7}, {1, 2, 62, 61, 5, 123456},
    };
    for (const auto& [tw, th] : tiles) {
        for (const Area& area : areas) {
            SCOPED_TRACE(testing::Message() << tw << "x" << th << " at " << area.minX << "," << area.minY);
            // Stands in for the destination. Tile pixels are numbered from 0 by row and column, so
            // -1 marks a cell that was not drawn.
            std::vector<int64_t> grid(SIDE * SIDE, -1);
            forEachTileBlit(tw, th, area.minX, area.minY, area.maxX, area.maxY, area.offsetX, area.offsetY,
                [&](const TileBlit& b) {
                    ASSERT_GT(b.width, 0);
                    ASSERT_GT(b.height, 0);
                    if (!b.fromTile) {
                        // Source and destination are apart if one lies wholly beside, above or
                        // below the other. With an overlap, the result would depend on the order
                        // in which a blit moves its pixels.
                        const bool apart = b.srcX + b.width <= b.destX || b.destX + b.width <= b.srcX
                            || b.srcY + b.height <= b.destY || b.destY + b.height <= b.srcY;
                        ASSERT_TRUE(apart) << "a copy overlaps its source";
                    }
                    for (int32_t y = 0; y < b.height; ++y) {
                        for (int32_t x = 0; x < b.width; ++x) {
                            const int32_t dx = b.destX + x;
                            const int32_t dy = b.destY + y;
                            ASSERT_TRUE(dx >= area.minX && dx <= area.maxX && dy >= area.minY && dy <= area.maxY);
                            if (b.fromTile) {
                                // A negative position becomes a huge unsigned number, so one
                                // comparison checks both ends of the range.
                                ASSERT_LT(uint32_t(b.srcX + x), tw);
                                ASSERT_LT(uint32_t(b.srcY + y), th);
                                grid[dy * SIDE + dx] = (b.srcY + y) * int64_t{tw} + b.srcX + x;
                            } else {
                                // Copying from a cell that is not filled yet carries its -1 along,
                                // which the comparison below then reports.
                                grid[dy * SIDE + dx] = grid[(b.srcY + y) * SIDE + b.srcX + x];
                            }
                        }
                    }
                });
            for (int32_t y = 0; y < SIDE; ++y) {
                for (int32_t x = 0; x < SIDE; ++x) {
                    const bool inside = x >= area.minX && x <= area.maxX && y >= area.minY && y <= area.maxY;
                    int64_t expected = -1;
                    if (inside) {
                        // For the 7 x 5 tile and the area at (3, 5) with offsets 17 and 2, the
                        // corner pixel has lx 17 and ly 2, so it must show column 3 of row 2,
                        // number 17.
                        const uint32_t lx = uint32_t(area.offsetX) + uint32_t(x - area.minX);
                        const uint32_t ly = uint32_t(area.offsetY) + uint32_t(y - area.minY);
                        expected = (ly % th) * int64_t{tw} + lx % tw;
                    }
                    ASSERT_EQ(grid[y * SIDE + x], expected) << "at " << x << "," << y;
                }
            }
        }
    }
}

namespace {

// A tile file in a private directory made the layer's current one.
class TiledBackFillTest : public ::testing::Test {
protected:
    // Lets the tests name the tile by its bare file name. TearDown goes back before the directory
    // member is destroyed.
    void SetUp() override { m_previous = platform::changeDirectory(m_directory.path()); }
    void TearDown() override { platform::restoreDirectory(m_previous); }

    // Opaque, with the column in red and the row in green, so a wrong pixel reveals which part of
    // the tile it came from.
    static uint32_t tilePixel(int x, int y) { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8; }

    void writeTile(const std::string& name, int width, int height)
    {
        auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitMap->pixelRow(y)[x] = tilePixel(x, y);
        ASSERT_TRUE(display::writePng(*bitMap, m_directory.path() + "/" + name));
    }

private:
    TemporaryDirectory m_directory;
    int m_previous = -1;
};

} // namespace

TEST_F(TiledBackFillTest, TheHookFillsJustTheRectangleInTheLayersPhase)
{
    test::TestScreen screen;
    writeTile("tile.png", 5, 3);
    TiledBackFill backFill("tile.png", screen.video());
    ASSERT_NE(backFill.getHook(), nullptr);
    // Its blue part is not zero, while that of the tile's pixels is, so an untouched pixel cannot
    // pass for a drawn one.
    constexpr uint32_t UNTOUCHED = 0xFF123456;
    auto destination = display::p96AllocBitMap(40, 20, 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            destination->pixelRow(y)[x] = UNTOUCHED;
    display::RastPort rastPort;
    rastPort.bitMap = destination.get();
    ui::BackFillMessage message{nullptr, {4, 2, 33, 15}, 7, 11};
    ui::callHookPkt(backFill.getHook(), &rastPort, &message);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 4 && x <= 33 && y >= 2 && y <= 15;
            // At the rectangle's corner (4, 2) this is column 7 % 5 = 2 and row 11 % 3 = 2 of the
            // tile. The strips outside the rectangle must keep their old colour.
            const uint32_t expected = inside ? tilePixel((7 + x - 4) % 5, (11 + y - 2) % 3) : UNTOUCHED;
            ASSERT_EQ(destination->pixelRow(y)[x], expected) << "at " << x << "," << y;
        }
    }
}

TEST_F(TiledBackFillTest, AMissingTileFailsToLoad)
{
    test::TestScreen screen;
    EXPECT_THROW(TiledBackFill("missing.png", screen.video()), std::bad_alloc);
}
