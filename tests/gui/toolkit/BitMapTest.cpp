/*
 * Exercises the two kinds of bitmap the toolkit draws into and the blit that brings one of them to
 * a window. ImageBitMap lends its memory from the start, OffscreenBitMap only between lock and
 * unlock. RenderAreaTest joins the parts: a picture is filled under the lock, unlocked, then
 * blitted through a RenderArea into a small window bitmap, whose pixels are read back as text with
 * one character per pixel. Later tests hang a layer on the same RastPort, to see the blit clipped
 * and to hear which boxes it reports as drawn.
 */
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/OffscreenBitMap.h"
#include "gui/toolkit/RenderArea.h"

#include "platform/display/BitMap.h"
#include "platform/display/Layer.h"
#include "platform/display/RastPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(ImageBitMap, IsAClearedPictureOf32BitWordsInRows)
{
    const ImageBitMap image(Size(5, 3));
    EXPECT_EQ(image.getSize().getWidth(), 5u);
    EXPECT_EQ(image.getSize().getHeight(), 3u);
    // Rows carry no padding: 5 pixels of 4 bytes make 20 bytes, which lets the loop below walk the
    // picture as 15 consecutive words.
    EXPECT_EQ(image.getBytesPerRow(), 20);
    EXPECT_EQ(image.getRGBFormat(), display::RGBFB_A8R8G8B8);
    ASSERT_NE(image.getMemory(), nullptr);
    for (int i = 0; i < 5 * 3; ++i)
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(image.getMemory())[i], 0u);
    // The memory is the bitmap's: a word written there is its pixel.
    reinterpret_cast<uint32_t*>(image.getMemory() + 2 * image.getBytesPerRow())[4] = 0x80FF8800;
    // Byte offset 2 * 20 = 40 is the start of row 2, and word 4 there is the last pixel of the 5 x
    // 3 picture.
    EXPECT_EQ(image.getBitMap()->pixelRow(2)[4], 0x80FF8800u);
}

TEST(ImageBitMap, ASizeBeyondTheLayersLimitThrowsBadAlloc)
{
    // 8192 is the first size refused in either direction. The two large ones guard against
    // arithmetic that wraps: UINT32_MAX turns into -1 as an int, and 0x80000000 * 2 is 0 in 32
    // bits, so a check made on the product alone would let it pass.
    for (const Size& size : {Size(8192, 1), Size(1, 8192), Size(UINT32_MAX, 1), Size(0x80000000u, 2)}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        EXPECT_THROW(ImageBitMap{size}, std::bad_alloc);
    }
    // The largest width that is still accepted, so the limit lies exactly between 8191 and 8192.
    EXPECT_NO_THROW(ImageBitMap(Size(8191, 1)));
}

// A window's bitmap, 32-bit, as OffscreenBitMap takes its friend.
std::unique_ptr<display::BitMap> windowBitMap(int width, int height)
{
    return display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
}

TEST(OffscreenBitMap, TakesItsFriendsFormatAndLendsItsMemoryOnlyWhileLocked)
{
    const auto window = windowBitMap(10, 10);
    OffscreenBitMap offscreen(window.get(), Size(7, 4));
    EXPECT_EQ(offscreen.getSize().getWidth(), 7u);
    EXPECT_EQ(offscreen.getRGBFormat(), display::RGBFB_A8R8G8B8);
    // The row length follows the picture's own width, 7 * 4 = 28, and not the friend's 10 pixels.
    EXPECT_EQ(offscreen.getBytesPerRow(), 28);
    EXPECT_EQ(offscreen.getMemory(), nullptr) << "nothing before the first lock";
    const uint32_t handle = offscreen.lock();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(offscreen.getMemory(), offscreen.getBitMap()->memory());
    // A second lock while the first is held gives 0, which is no handle, and it must not be passed
    // to unlock.
    EXPECT_EQ(offscreen.lock(), 0u) << "one caller at a time";
    offscreen.unlock(handle);
    // The unlock above is what makes a new lock possible, so each successful lock needs its own
    // unlock.
    const uint32_t again = offscreen.lock();
    EXPECT_NE(again, 0u);
    offscreen.unlock(again);
}

TEST(OffscreenBitMap, WithoutAFriendOf32BitPixelsThrowsBadAlloc)
{
    // A bitmap of 2 planes holds pen numbers instead of 32-bit pixels, so it cannot serve as a
    // friend.
    const auto pens = display::allocBitMap(4, 4, 2);
    const auto window = windowBitMap(4, 4);
    EXPECT_THROW(OffscreenBitMap(pens.get(), Size(4, 4)), std::bad_alloc);
    EXPECT_THROW(OffscreenBitMap(nullptr, Size(4, 4)), std::bad_alloc);
    // Here the friend is a suitable one, so the refusal comes from the width alone.
    EXPECT_THROW(OffscreenBitMap(window.get(), Size(8192, 4)), std::bad_alloc);
}

// A 12 x 10 window whose RastPort a gadget's box of 5 x 4 at (2, 3) draws through.
class RenderAreaTest : public ::testing::Test {
protected:
    // What the window holds after the blit of an off-screen picture of the size, all of 'x'.
    std::string blitted(const Size& size)
    {
        // The picture is made anew on each call, so a second blit with the same size brings equal
        // pixels from a different bitmap.
        OffscreenBitMap offscreen(window.get(), size);
        const uint32_t handle = offscreen.lock();
        auto* memory = static_cast<uint8_t*>(offscreen.getMemory());
        for (uint32_t y = 0; y < size.height; ++y)
            for (uint32_t x = 0; x < size.width; ++x)
                reinterpret_cast<uint32_t*>(memory + y * uint32_t(offscreen.getBytesPerRow()))[x] = PICTURE;
        offscreen.unlock(handle);
        // The blit comes after the unlock, so the picture is complete and no longer lent out when
        // it is read.
        area.blit(offscreen);
        std::string rows;
        // Rows are joined without separators: the pixel at x, y is character y * 12 + x. A pixel
        // of another value, cleared or not, becomes a dot.
        for (int y = 0; y < window->height(); ++y)
            for (int x = 0; x < window->width(); ++x)
                rows += window->pixelRow(y)[x] == PICTURE ? 'x' : '.';
        return rows;
    }

    static constexpr uint32_t PICTURE = 0xFF336699;
    // These three members are initialised in this order and depend on it: rastPort reads window,
    // and area takes the address of rastPort.
    std::unique_ptr<display::BitMap> window = windowBitMap(12, 10);
    display::RastPort rastPort = [this] {
        display::RastPort onWindow;
        onWindow.bitMap = window.get();
        return onWindow;
    }();
    // The box covers columns 2 to 6 and rows 3 to 6. The area is given the RastPort's address, so
    // a layer that a test sets on rastPort later takes effect in the next blit.
    RenderArea area{&rastPort, ui::IBox{2, 3, 5, 4}};
};

TEST_F(RenderAreaTest, HoldsTheBoxsSizeAndTheWindowsBitMap)
{
    EXPECT_EQ(area.getBitMap(), window.get());
    EXPECT_EQ(area.getSize().getWidth(), 5u);
    EXPECT_EQ(area.getSize().getHeight(), 4u);
    const RenderArea copy = area;
    EXPECT_EQ(copy.getSize().getHeight(), 4u);
    // A box that starts left of the window keeps its full size; the position does not reduce it.
    EXPECT_EQ(RenderArea(&rastPort, ui::IBox{-3, 0, 1, 1}).getSize().getWidth(), 1u);
}

TEST_F(RenderAreaTest, ABlitCopiesAsMuchAsBothTheBoxAndThePictureHold)
{
    // Width and height are limited independently. In the last case a picture of 8 x 1 in the box
    // of 5 x 4 gives 5 x 1.
    const struct {
        const char* what;
        Size size;
        const char* rows;
    } cases[] = {
        {"larger than the box: the box's size", Size(9, 9),
            "............"
            "............"
            "............"
            "..xxxxx....."
            "..xxxxx....."
            "..xxxxx....."
            "..xxxxx....."
            "............"
            "............"
            "............"},
        {"smaller: the picture's size", Size(3, 2),
            "............"
            "............"
            "............"
            "..xxx......."
            "..xxx......."
            "............"
            "............"
            "............"
            "............"
            "............"},
        {"wider, lower", Size(8, 1),
            "............"
            "............"
            "............"
            "..xxxxx....."
            "............"
            "............"
            "............"
            "............"
            "............"
            "............"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one window, so pixels left by the larger picture before would be counted as
        // drawn by a smaller one.
        for (int y = 0; y < window->height(); ++y)
            std::fill_n(window->pixelRow(y), window->width(), 0u);
        EXPECT_EQ(blitted(c.size), c.rows);
    }
}

TEST_F(RenderAreaTest, ABlitStaysInsideTheWindowsLayer)
{
    const auto layerInfo = display::newLayerInfo();
    // The bounds include their last column and row. This layer ends at column 4, so of the box's
    // columns 2 to 6 only 2, 3 and 4 are drawn, while its rows 3 to 6 fit.
    const auto layer = display::createLayer(*layerInfo, *window, {0, 0, 4, 9});
    rastPort.layer = layer.get();
    EXPECT_EQ(blitted(Size(5, 4)),
        "............"
        "............"
        "............"
        "..xxx......."
        "..xxx......."
        "..xxx......."
        "..xxx......."
        "............"
        "............"
        "............");
}

// What the window's layer is told was drawn, box by box.
std::vector<std::string> drawnBoxes(std::vector<display::Bounds>& drawn)
{
    std::vector<std::string> boxes;
    for (const display::Bounds& box : drawn)
        boxes.push_back(std::to_string(box.minX) + "," + std::to_string(box.minY) + "-" + std::to_string(box.maxX) + ","
                        + std::to_string(box.maxY));
    // Emptying the list makes each call report just the boxes since the previous call.
    drawn.clear();
    return boxes;
}

TEST_F(RenderAreaTest, APictureBlittedAgainShowsAgainOnlyWhereItChanged)
{
    const auto layerInfo = display::newLayerInfo();
    const auto layer = display::createLayer(*layerInfo, *window, {0, 0, 11, 9});
    std::vector<display::Bounds> drawn;
    layer->drawnContext = &drawn;
    // The callback captures nothing and reaches the list through the context pointer set above, so
    // the list has to outlive the blits.
    layer->drawn = [](void* context, const display::Bounds& box) {
        static_cast<std::vector<display::Bounds>*>(context)->push_back(box);
    };
    rastPort.layer = layer.get();
    blitted(Size(5, 4));
    // Corners are inclusive: the box at 2,3 of 5 x 4 ends at 2 + 5 - 1 = 6 and 3 + 4 - 1 = 6.
    EXPECT_EQ(drawnBoxes(drawn), std::vector<std::string>{"2,3-6,6"}) << "the first time, all of it";
    blitted(Size(5, 4));
    EXPECT_TRUE(drawnBoxes(drawn).empty()) << "the same picture again: nothing";
    // Changes the window behind the blit's back. The next blit has to find the difference in the
    // window's pixels, since the picture itself is the same as before.
    window->pixelRow(4)[5] = 0;
    blitted(Size(5, 4));
    EXPECT_EQ(drawnBoxes(drawn), std::vector<std::string>{"5,4-5,4"}) << "one pixel that differs";
}

} // namespace
