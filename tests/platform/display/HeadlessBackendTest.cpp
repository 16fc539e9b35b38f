/*
 * Runs the display backend that needs no screen and checks what a caller can observe of it. A test
 * presents a frame and reads the surface back with capture, injects an event and reads it after a
 * pump, or asks for the desktop's size. Each test makes its own backend, so no surface, event or
 * count carries over to the next.
 */
#include "platform/display/HeadlessBackend.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

namespace display {
namespace {

const ModeInfo WINDOW{0x10C80258, ModeKind::Window, 800, 600};

std::unique_ptr<BitMap> frameOf(uint32_t argb)
{
    auto frame = p96AllocBitMap(800, 600, 32, nullptr, RGBFB_A8R8G8B8);
    for (int y = 0; y < 600; ++y)
        std::fill(frame->pixelRow(y), frame->pixelRow(y) + 800, argb);
    return frame;
}

TEST(HeadlessBackendTest, APresentShowsOnlyTheDamagedAreas)
{
    HeadlessBackend backend;
    const auto surface = backend.openSurface(WINDOW, "Zel");
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->title(), "Zel");
    const auto frame = frameOf(0xFF112233);
    // Bounds include their last column and row: {10, 20, 73, 83} shows pixel (73, 83) and leaves
    // row 84 at 0. The second area reaches past 800 x 600 and ends at (799, 599).
    const Bounds damage[] = {{10, 20, 73, 83}, {700, 500, 900, 700}};
    backend.present(*surface, *frame, damage);

    const auto shown = backend.capture(*surface);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 800);
    EXPECT_EQ(shown->pixelRow(20)[10], 0xFF112233u);
    EXPECT_EQ(shown->pixelRow(83)[73], 0xFF112233u);
    EXPECT_EQ(shown->pixelRow(84)[73], 0u) << "outside the damage nothing was shown";
    EXPECT_EQ(shown->pixelRow(599)[799], 0xFF112233u) << "damage past the edge is clipped";
    EXPECT_EQ(HeadlessBackend::presentCount(*surface), 1u);
    EXPECT_EQ(HeadlessBackend::lastDamage(*surface).size(), 2u);
}

TEST(HeadlessBackendTest, AnInjectedEventWakesTheLayerAndArrivesWithThePump)
{
    HeadlessBackend backend;
    int wakeUps = 0;
    backend.setWakeUp([&wakeUps] { ++wakeUps; });
    const RawEvent click{RawEvent::Kind::ButtonDown, 12, 34, 1};
    backend.inject(click);
    EXPECT_EQ(wakeUps, 1);
    RawEvent event;
    EXPECT_FALSE(backend.nextEvent(event)) << "nothing is read before the pump";
    // The event counts as unread from the moment it is injected, although nextEvent gives it out
    // only once pump has run.
    EXPECT_EQ(backend.unreadEvents(), 1u);
    backend.pump();
    EXPECT_TRUE(backend.hasQueuedEvents());
    ASSERT_TRUE(backend.nextEvent(event));
    EXPECT_EQ(event, click);
    EXPECT_FALSE(backend.nextEvent(event));
    EXPECT_EQ(backend.eventDescriptor(), -1);
}

TEST(HeadlessBackendTest, TheDesktopHasTheSizeItIsGiven)
{
    EXPECT_EQ(HeadlessBackend().desktopSize().width, 1280);
    EXPECT_EQ(HeadlessBackend().desktopSize().height, 1024);
    HeadlessBackend wide({1920, 1080});
    EXPECT_EQ(wide.modes().back().width, 1920);
}

} // namespace
} // namespace display
