/*
 * Makes bitmaps of two kinds, one byte per pixel for pens and four for 32-bit colour, and checks
 * their limits, attributes and memory. Creation either gives a bitmap or a null pointer, and the
 * tables walk along the edges of what is accepted. A bitmap can be made after a friend, from which
 * it takes the pixel format and the colour map. The last test covers the lock that hands out the
 * memory.
 */
#include "platform/display/BitMap.h"

#include "platform/display/ColorMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace display {
namespace {

struct PenBitMapCase {
    const char* what;
    int width, height, depth;
    bool made;
};

TEST(BitMapTest, PenBitMapsOfDepthOneToEightAndAtMost8191Pixels)
{
    // The edges lie at 8191 pixels a side and at depths 1 and 8. A size of 0 is accepted and still
    // gives a bitmap, while a negative one does not.
    const PenBitMapCase cases[] = {
        {"a cursor picture", 16, 16, 2, true},
        {"one plane", 1, 1, 1, true},
        {"eight planes", 3, 2, 8, true},
        {"the largest", 8191, 1, 8, true},
        {"empty", 0, 0, 2, true},
        {"no planes", 16, 16, 0, false},
        {"nine planes", 16, 16, 9, false},
        {"too wide", 8192, 1, 2, false},
        {"too high", 1, 8192, 2, false},
        {"negative", -1, 16, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bitMap = allocBitMap(c.width, c.height, c.depth);
        ASSERT_EQ(bitMap != nullptr, c.made);
        if (!bitMap)
            continue;
        EXPECT_EQ(bitMap->format(), BitMap::Format::Pens);
        EXPECT_EQ(getBitMapAttr(*bitMap, BMA_DEPTH), uint32_t(c.depth));
        // One byte for each pixel whatever the depth: 16 pixels of depth 2 take 16 bytes a row,
        // not 4.
        EXPECT_EQ(bitMap->bytesPerRow(), c.width);
        EXPECT_EQ(p96GetBitMapAttr(*bitMap, P96BitMapAttr::RGBFormat), RGBFB_NONE);
    }
}

struct ArgbCase {
    const char* what;
    int width, height, bits;
    bool withFriend;
    // What is asked for, not what is expected. RGBFB_NONE leaves the choice to the friend and
    // fails when there is none.
    uint32_t format;
    bool made;
};

TEST(BitMapTest, ThirtyTwoBitBitMapsInTheirOwnFormatOrTheirFriendsFormat)
{
    const ArgbCase cases[] = {
        {"private 32-bit pixels", 40, 30, 32, false, RGBFB_A8R8G8B8, true},
        {"a friend's format", 40, 30, 32, true, RGBFB_NONE, true},
        {"the largest", 8191, 2, 32, false, RGBFB_A8R8G8B8, true},
        {"no friend to take the format from", 40, 30, 32, false, RGBFB_NONE, false},
        {"16 bits", 40, 30, 16, false, RGBFB_A8R8G8B8, false},
        {"another format", 40, 30, 32, false, 1, false},
        {"too wide", 8192, 2, 32, false, RGBFB_A8R8G8B8, false},
    };
    // Made once and kept through the loop, as several cases could take their format from it.
    const auto friendBitMap = p96AllocBitMap(8, 8, 32, nullptr, RGBFB_A8R8G8B8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bitMap = p96AllocBitMap(
            c.width, c.height, c.bits, c.withFriend ? friendBitMap.get() : nullptr, c.format);
        ASSERT_EQ(bitMap != nullptr, c.made);
        if (!bitMap)
            continue;
        EXPECT_EQ(p96GetBitMapAttr(*bitMap, P96BitMapAttr::BitsPerPixel), 32u);
        // A row of 40 pixels takes 160 bytes, with no padding at its end.
        EXPECT_EQ(p96GetBitMapAttr(*bitMap, P96BitMapAttr::BytesPerRow), uintptr_t(c.width) * 4);
        EXPECT_EQ(p96GetBitMapAttr(*bitMap, P96BitMapAttr::RGBFormat), RGBFB_A8R8G8B8);
        EXPECT_EQ(
            p96GetBitMapAttr(*bitMap, P96BitMapAttr::Memory), reinterpret_cast<uintptr_t>(bitMap->memory()));
        // The depth counts the colour bits only, so it is 24 although each pixel occupies 32.
        EXPECT_EQ(getBitMapAttr(*bitMap, BMA_DEPTH), 24u) << "a saved depth must re-read as usable";
    }
}

// Also where the memory of a painted bitmap of the same size was just given back, small and as
// large as a window.
TEST(BitMapTest, MemoryIsClearedWhenMade)
{
    for (const auto& [width, height] : {std::pair{33, 7}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        // For 33 by 7 this is 924 bytes, for 1024 by 768 it is 3145728. Allocators often treat
        // such sizes differently, so both are tried.
        const size_t bytes = static_cast<size_t>(width) * 4 * height;
        // The first round paints its memory and gives it back at the end of the loop body. The
        // second may get the same block, and would then find 0xFF if nothing had cleared it.
        for (int round = 0; round < 2; ++round) {
            const auto bitMap = p96AllocBitMap(width, height, 32, nullptr, RGBFB_A8R8G8B8);
            ASSERT_TRUE(bitMap);
            uint8_t* memory = bitMap->memory();
            EXPECT_TRUE(std::all_of(memory, memory + bytes, [](uint8_t byte) { return byte == 0; }));
            std::fill(memory, memory + bytes, uint8_t{0xFF});
        }
    }
}

TEST(BitMapTest, AFriendSharesItsScreenColours)
{
    // Declared before the bitmaps so that it outlives them, since they refer to this very object.
    ColorMap colorMap;
    auto window = p96AllocBitMap(8, 8, 32, nullptr, RGBFB_A8R8G8B8);
    window->setColorMap(&colorMap);
    // No format is given, so both the format and the colour map come from the window.
    const auto offscreen = p96AllocBitMap(4, 4, 32, window.get(), RGBFB_NONE);
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(offscreen->colorMap(), &colorMap);
}

TEST(BitMapTest, ALockGivesTheMemoryAndIsHeldByOneCallerAtATime)
{
    auto bitMap = p96AllocBitMap(8191, 3, 32, nullptr, RGBFB_A8R8G8B8);
    RenderInfo info;
    // The handle is needed for the unlock, and 0 means the lock was refused.
    const uint32_t handle = p96LockBitMap(*bitMap, info);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(info.memory, bitMap->memory());
    // The row takes 32764 bytes, just under the 32767 of a signed 16-bit number. One pixel more
    // would give 32768.
    EXPECT_EQ(info.bytesPerRow, 8191 * 4) << "the widest row still fits 16 bits";
    EXPECT_EQ(info.rgbFormat, RGBFB_A8R8G8B8);

    RenderInfo second;
    // A second lock does not wait for the first to end; it fails at once.
    EXPECT_EQ(p96LockBitMap(*bitMap, second), 0u);
    p96UnlockBitMap(*bitMap, handle);
    const uint32_t again = p96LockBitMap(*bitMap, second);
    EXPECT_NE(again, 0u);
    EXPECT_EQ(second.memory, info.memory) << "the memory never moves";
    p96UnlockBitMap(*bitMap, again);
}

} // namespace
} // namespace display
