/*
 * Exercises the display service, which gathers screen damage, backend events and timed work behind
 * one signal bit and serves them in passes. The first tests open a screen through a headless
 * helper, whose settle serves what is pending and whose clock is moved by hand. A second fixture
 * attaches its own wait and calls the passes itself, on a backend that asks for an interval
 * between presents. The last test feeds events through a pipe, to show that a readable descriptor
 * wakes the wait. Present counts are totals since the screen opened, so the opening's own present
 * is the first in each of them.
 */
#include "platform/ui/intuition/DisplayService.h"

#include "platform/Signals.h"
#include "platform/Wait.h"
#include "platform/display/BitMap.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/Headless.h"
#include "tests/Watchdog.h"
#include "tests/support/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ui {
namespace {

using display::RawEvent;

class DisplayServiceTest : public ::testing::Test {
protected:
    // The handler is set in the constructor's body, when the events vector already exists, and
    // cleared in the destructor's body, while it still does. An event served outside that span
    // would reach a dead fixture.
    DisplayServiceTest() { setRawEventHandler([this](const RawEvent& event) { events.push_back(event); }); }
    ~DisplayServiceTest() override { setRawEventHandler(nullptr); }

    // The service gives a bit number, while the signal calls take masks, hence the shift.
    uint32_t displayMask() const { return uint32_t{1} << displaySignalBit(); }
    // Only looks at the pending bits. Tests that need the bit down before a step clear it with
    // takeSignals.
    bool raised() const { return platform::pendingSignals() & displayMask(); }

    Watchdog watchdog;
    testing::Headless headless;
    std::vector<RawEvent> events;
};

TEST_F(DisplayServiceTest, AnOpenedScreenIsPresentedWholeInOnePass)
{
    // Opening the screen is enough to raise the bit; no test code has damaged anything yet.
    EXPECT_TRUE(raised()) << "the new screen is damaged";
    EXPECT_TRUE(headless.settle());
    EXPECT_EQ(headless.presentCount(), 1u);
    const auto& damage = display::HeadlessBackend::lastDamage(*detail::screenState(headless.screen())->surface);
    ASSERT_EQ(damage.size(), 1u);
    // Damage bounds include their last pixel, so a screen of 800 x 600 ends at 799, 599.
    EXPECT_EQ(damage[0].maxX, 799);
    EXPECT_EQ(damage[0].maxY, 599);
    EXPECT_FALSE(raised());
}

TEST_F(DisplayServiceTest, DamageRaisesTheBitAndIsPresentedOnceForManyAreas)
{
    // Serves the opening's damage first, which is present number one. Without it the bit would
    // already be up and the check below would prove nothing.
    headless.settle();
    detail::damageScreen(headless.screen(), {10, 100, 19, 109});
    EXPECT_TRUE(raised());
    detail::damageScreen(headless.screen(), {500, 300, 563, 363});
    headless.settle();
    // One present for the opening and one for both areas together. The areas lie far apart, so the
    // present lists them as two rectangles.
    EXPECT_EQ(headless.presentCount(), 2u);
    EXPECT_EQ(display::HeadlessBackend::lastDamage(*detail::screenState(headless.screen())->surface).size(), 2u);
    headless.settle();
    EXPECT_EQ(headless.presentCount(), 2u) << "a pass without damage presents nothing";
}

// Goes row by row through pixelRow, so it assumes nothing about how one row follows another in
// memory.
void fill(display::BitMap& bitMap, uint32_t argb)
{
    for (int y = 0; y < bitMap.height(); ++y)
        std::fill(bitMap.pixelRow(y), bitMap.pixelRow(y) + bitMap.width(), argb);
}

// A plane of the bitmap on the screen for as long as it lives.
struct ShownPlane {
    // The screen is given the address of the member plane, and the plane points at the caller's
    // bitmap. Both must therefore stay where they are until the destructor takes the plane off the
    // screen.
    ShownPlane(Screen* screen, const display::BitMap& bitMap, int left, int top)
        : screen(screen), plane{&bitMap, left, top, detail::PlaneLevel::Window, false, false}
    {
        detail::addPlane(screen, &plane);
    }
    ~ShownPlane() { detail::removePlane(screen, &plane); }
    // A copy would hold a plane at another address that was never added, and its destructor would
    // try to remove it.
    ShownPlane(const ShownPlane&) = delete;
    ShownPlane& operator=(const ShownPlane&) = delete;

    Screen* screen;
    detail::ScreenPlane plane;
};

// The screen is composed straight into what its surface shows; a present changes every damaged
// pixel and no other, also where a plane changed without damage.
TEST_F(DisplayServiceTest, APresentChangesEveryDamagedPixelAndNoOther)
{
    constexpr uint32_t BEFORE = 0xFF102030, AFTER = 0xFFA0B0C0;
    const auto planeBitMap = display::p96AllocBitMap(200, 100, 32, nullptr, display::RGBFB_A8R8G8B8);
    fill(*planeBitMap, BEFORE);
    // The plane covers x 100 to 299 and y 150 to 249 of the screen. It is declared after the
    // bitmap, so it leaves the screen before the bitmap is freed.
    const ShownPlane shown(headless.screen(), *planeBitMap, 100, 150);
    headless.settle();
    // Compares pointers, not pixels: the screen's bitmap and the pixels of its surface are to be
    // the same object.
    EXPECT_EQ(headless.screen()->BitMap, headless.backend().surfacePixels(*detail::screenState(headless.screen())->surface))
        << "the frame is copied to the surface";
    const auto before = headless.capture();
    ASSERT_TRUE(before);
    // The top left pixel of the plane, which shows that the plane really was on screen before the
    // change.
    EXPECT_EQ(before->pixelRow(150)[100], BEFORE);

    // Repaints the whole bitmap, but only part of it is reported as damage below. The rest of the
    // plane has new pixels that must not show yet.
    fill(*planeBitMap, AFTER);
    // A square of 20 x 20 pixels well inside the plane, bounds included, so that there is
    // undamaged plane on every side of it.
    const display::Bounds damaged{150, 170, 169, 189};
    detail::damageScreen(headless.screen(), damaged);
    headless.settle();
    const auto after = headless.capture();
    ASSERT_TRUE(after);
    for (int y = 0; y < after->height(); ++y)
        for (int x = 0; x < after->width(); ++x) {
            const bool inside = damaged.minX <= x && x <= damaged.maxX && damaged.minY <= y && y <= damaged.maxY;
            // For example, pixel 150,170 must have turned to AFTER, while 149,170 keeps BEFORE
            // although the bitmap behind it has changed too.
            const uint32_t expected = inside ? AFTER : before->pixelRow(y)[x];
            if (after->pixelRow(y)[x] != expected)
                FAIL() << "at " << x << "," << y << ": " << std::hex << after->pixelRow(y)[x] << " in place of " << expected;
        }
}

TEST_F(DisplayServiceTest, AnInjectedEventRaisesTheBitAndReachesTheHandler)
{
    // Presents the opening first, so that the raised bit can only come from the injected event.
    headless.settle();
    const RawEvent move{RawEvent::Kind::Move, 100, 200};
    headless.inject(move);
    EXPECT_TRUE(raised());
    // Injecting only queues the event and raises the bit; the handler runs in a pass.
    EXPECT_TRUE(events.empty()) << "events are read by the service only";
    headless.settle();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], move);
}

TEST_F(DisplayServiceTest, AnEventThatArrivesDuringAPassRaisesTheBitAgain)
{
    headless.settle();
    const RawEvent later{RawEvent::Kind::ButtonUp, 1, 2, 1};
    setRawEventHandler([&](const RawEvent& event) {
        events.push_back(event);
        // Injects for the first event only. Without the condition each delivered event would bring
        // another and the settling below would not come to an end.
        if (events.size() == 1)
            headless.inject(later); // as the display may send while the pass presents
    });
    headless.inject({RawEvent::Kind::ButtonDown, 1, 2, 1});
    // Takes the bit and makes a single pass by hand instead of settling. That way a bit found
    // raised afterwards was raised during the pass, and the second event is still waiting.
    platform::takeSignals(displayMask());
    serviceDisplay();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(raised()) << "what came meanwhile is served by the next pass";
    headless.settle();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], later);
}

TEST_F(DisplayServiceTest, APassFromWithinAPassDoesNothing)
{
    headless.settle();
    int nested = 0;
    // Replaces the fixture's recording handler. The handler runs inside the outer pass, so the
    // service call in it is the nested one.
    setRawEventHandler([&](const RawEvent&) {
        const uint64_t before = headless.presentCount();
        detail::damageScreen(headless.screen(), {0, 0, 9, 9});
        serviceDisplay();
        // Adds 1 when the inner call left the present count alone. A total of 1 thus says both
        // that the handler ran once and that the nested pass presented nothing.
        nested += headless.presentCount() == before;
    });
    headless.inject({RawEvent::Kind::Move, 1, 1});
    headless.settle();
    EXPECT_EQ(nested, 1);
    // The opening and the outer pass make 2. Handlers run before the present within a pass, so
    // their damage still gets into it.
    EXPECT_EQ(headless.presentCount(), 2u) << "the damage of the handler is presented by the outer pass";
}

TEST_F(DisplayServiceTest, TimedWorkRunsWhenManualTimeReachesIt)
{
    headless.settle();
    std::vector<int> ran;
    // Scheduled out of order on purpose: the work due at 100 comes first, and the one at 60 is
    // cancelled before time moves.
    scheduleDisplayWork(std::chrono::milliseconds(100), [&] { ran.push_back(100); });
    scheduleDisplayWork(std::chrono::milliseconds(50), [&] { ran.push_back(50); });
    const uint64_t cancelled = scheduleDisplayWork(std::chrono::milliseconds(60), [&] { ran.push_back(60); });
    cancelDisplayWork(cancelled);
    // Time goes to 49, then 50, then 250 and 450 ms. The work at 50 runs on its exact millisecond,
    // not one before, and the step to 250 passes 60 and 100 but runs only the latter.
    headless.advance(std::chrono::milliseconds(49));
    EXPECT_TRUE(ran.empty());
    headless.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, std::vector<int>{50});
    headless.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(ran, (std::vector<int>{50, 100}));
    headless.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(ran.size(), 2u) << "work runs once";
}

TEST_F(DisplayServiceTest, WorkThatSchedulesItselfAgainRunsOncePerPass)
{
    headless.settle();
    int runs = 0;
    uint64_t pending = 0;
    // The function captures itself by reference, so it must outlive the work that is still
    // scheduled. The cancel at the end of the test sees to that.
    std::function<void()> again = [&] {
        ++runs;
        // A delay of zero is due at once, yet the new work must wait for the next pass. If the
        // running pass took it up, that pass would never end.
        pending = scheduleDisplayWork(std::chrono::milliseconds(0), again);
    };
    pending = scheduleDisplayWork(std::chrono::milliseconds(0), again);
    platform::takeSignals(displayMask());
    serviceDisplay();
    EXPECT_EQ(runs, 1);
    serviceDisplay();
    EXPECT_EQ(runs, 2);
    headless.advance(std::chrono::milliseconds(1));
    // A lower bound only, since the number of passes made while time advances is left open.
    EXPECT_GE(runs, 3);
    cancelDisplayWork(pending);
}

TEST_F(DisplayServiceTest, InRealTimeWorkThatIsDueRaisesTheBitThroughTheWait)
{
    headless.settle();
    // With the real clock nobody advances time, so the wait itself has to wake up when the work
    // falls due.
    setManualDisplayTime(false);
    bool ran = false;
    scheduleDisplayWork(std::chrono::milliseconds(5), [&] { ran = true; });
    while (!ran)
        if (platform::waitSignals(displayMask()))
            serviceDisplay();
    EXPECT_TRUE(ran);
    // Puts back the manual time that the headless helper works with, before the fixture is taken
    // down.
    setManualDisplayTime(true);
}

TEST_F(DisplayServiceTest, TheLayersOwnWaitStepServesTheDisplay)
{
    headless.settle();
    headless.inject({RawEvent::Kind::KeyDown, 0, 0, 0, 0, 0, 0x44});
    // One call does both the waiting and the pass: the event is in the vector without a settle or
    // a service call from the test.
    EXPECT_TRUE(waitDisplayStep());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rawKey, 0x44);
}

// A display whose events come through a descriptor, as a connection to a real one does.
class DescriptorBackend : public display::HeadlessBackend {
public:
    // Both ends are non-blocking, because pump reads until the pipe is empty and would otherwise
    // hang on the last read.
    DescriptorBackend()
    {
        if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
    }
    ~DescriptorBackend() override
    {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
    // The read end, which becomes readable as soon as send has written its byte.
    int eventDescriptor() const override { return m_pipe[0]; }
    // The display sends an event: it waits unread behind the descriptor.
    void send(const RawEvent& event)
    {
        m_sent.push_back(event);
        // The byte carries nothing but the wake-up. The event itself travels in m_sent.
        const char byte = 1;
        EXPECT_EQ(::write(m_pipe[1], &byte, 1), 1);
    }
    // Empties the pipe, moves the sent events into the headless backend's own queue and then lets
    // the base class pump. Injecting comes first so that this same pump can already deliver them.
    void pump() override
    {
        char bytes[64];
        // Ends when a read gives zero or an error, as an empty non-blocking pipe does. Bytes left
        // behind would keep the descriptor readable with no event to show for it.
        while (::read(m_pipe[0], bytes, sizeof bytes) > 0) { }
        for (const RawEvent& event : m_sent)
            inject(event);
        // Without this the next pump would inject the same events again.
        m_sent.clear();
        HeadlessBackend::pump();
    }

private:
    int m_pipe[2];
    // Sent, but not yet pumped.
    std::vector<RawEvent> m_sent;
};

// A display whose presents cost much asks for 20 ms between them.
class PacedBackend : public display::HeadlessBackend {
public:
    std::chrono::microseconds presentInterval() const override { return std::chrono::milliseconds(20); }
};

// A screen on the paced display, presented once, with time standing still until advanced; the
// program's wait has input left to read while the test says so.
class PacedDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last callback is how the service asks whether input is left. It reads the flag anew
        // at each call, so a test can change the answer between two passes.
        attachWait(bit, [] { return true; }, [this] { return leftToRead; });
        // Set before the screen opens, so that the first present already has a time the tests
        // control.
        setManualDisplayTime(true);
        const TagItem tags[] = {{SA_Title, reinterpret_cast<uintptr_t>("Zel")}, {TAG_DONE, 0}};
        screen = openScreenTags(tags);
        ASSERT_TRUE(screen);
        serviceDisplay();
        // Borrowed from the screen's state, so it is good only until the screen closes.
        surface = detail::screenState(screen)->surface.get();
        ASSERT_EQ(display::HeadlessBackend::presentCount(*surface), 1u);
    }
    void TearDown() override
    {
        setManualDisplayTime(false);
        // The screen is null when opening it failed in SetUp, since googletest runs TearDown in
        // that case too.
        if (screen)
            closeScreen(screen);
        // The wait is detached before its bit is freed, so the service does not go on using a bit
        // that may be handed out again.
        detachWait();
        platform::freeSignal(bit);
    }
    uint64_t presents() const { return display::HeadlessBackend::presentCount(*surface); }
    bool raised() const { return platform::pendingSignals() & (uint32_t{1} << bit); }
    // One step of drawing a millisecond after the last, and the pass that follows it.
    void drawStep()
    {
        // Time moves before the damage is made, so the drawing counts as begun at the new
        // millisecond.
        advanceDisplayTime(std::chrono::milliseconds(1));
        detail::damageScreen(screen, {10, 10, 19, 19});
        serviceDisplay();
    }

    Watchdog watchdog;
    const test::HeadlessDisplay headlessDisplay{[] { return std::make_unique<PacedBackend>(); }};
    const int bit = platform::allocSignal();
    bool leftToRead = false;
    Screen* screen = nullptr;
    const display::Surface* surface = nullptr;
};

// Nothing left to read: drawing is shown in the pass that finds it, also drawing that follows a
// present closely (the answer to an answer).
TEST_F(PacedDisplayTest, DrawingIsShownAtOnceWhenNothingIsLeftToRead)
{
    // Moves well away from the opening's present, more than the 20 ms interval, so that it has no
    // bearing on the pace.
    advanceDisplayTime(std::chrono::milliseconds(100));
    detail::damageScreen(screen, {10, 10, 19, 19});
    detail::damageScreen(screen, {300, 300, 309, 309});
    serviceDisplay();
    EXPECT_EQ(presents(), 2u);
    EXPECT_EQ(display::HeadlessBackend::lastDamage(*surface).size(), 2u);
    drawStep();
    EXPECT_EQ(presents(), 3u) << "a millisecond after the last";
    EXPECT_TRUE(isDisplaySettled(std::chrono::milliseconds(0)));
}

// Input left to read would draw again: the present waits for it, the service coming back once it
// has been read, and at most an interval after the drawing began.
TEST_F(PacedDisplayTest, APresentWaitsWhileInputIsLeftToReadForAtMostAnInterval)
{
    advanceDisplayTime(std::chrono::milliseconds(100));
    leftToRead = true;
    detail::damageScreen(screen, {10, 10, 19, 19});
    // Clears the bit that the damage raised. If it is up after the pass, the service put it there
    // to be called again.
    platform::takeSignals(uint32_t{1} << bit);
    serviceDisplay();
    EXPECT_EQ(presents(), 1u) << "the input first";
    EXPECT_TRUE(raised()) << "back after the input";
    leftToRead = false;
    // Time has not moved since the refused pass. The present goes out only because no input is
    // left.
    serviceDisplay();
    EXPECT_EQ(presents(), 2u);

    advanceDisplayTime(std::chrono::milliseconds(100));
    leftToRead = true;
    detail::damageScreen(screen, {10, 10, 19, 19});
    serviceDisplay();
    // The drawing began at 0 of this round: at 19 ms the present is still held back, at 20 ms it
    // goes out whatever is left to read.
    advanceDisplayTime(std::chrono::milliseconds(19));
    serviceDisplay();
    EXPECT_EQ(presents(), 2u) << "within the interval";
    advanceDisplayTime(std::chrono::milliseconds(1));
    serviceDisplay();
    EXPECT_EQ(presents(), 3u) << "an interval after the drawing began, though input is still left";
}

// A run of presents goes at once for an interval; drawing that goes on back to back after that
// keeps the interval's pace, its damage shown together; a quiet spell begins a new run.
TEST_F(PacedDisplayTest, DrawingBackToBackForAnIntervalKeepsTheIntervalsPace)
{
    advanceDisplayTime(std::chrono::milliseconds(100));
    // Counting from the advance, the steps fall at 1 to 21 ms. The run starts at 1, so the step at
    // 21 is just an interval later and still goes at once: 1 + 21 = 22 presents.
    for (int step = 0; step < 21; ++step)
        drawStep();
    EXPECT_EQ(presents(), 22u) << "each at once, the run not an interval long yet";
    // These steps fall at 22 to 40 ms. The last present was at 21, so the next is due at 41, which
    // is the single step after this loop.
    for (int step = 0; step < 19; ++step)
        drawStep();
    EXPECT_EQ(presents(), 22u) << "the pace: an interval after the last present";
    drawStep();
    EXPECT_EQ(presents(), 23u);

    // The next step comes 21 ms after the last present with no drawing in between, which is quiet
    // enough to start a new run.
    advanceDisplayTime(std::chrono::milliseconds(20));
    drawStep();
    EXPECT_EQ(presents(), 24u) << "after a quiet spell, at once again";
}

// Drawing put off to the present waits as damage does, then runs once, just before the present
// that shows what it drew; one taken back does not run.
TEST_F(PacedDisplayTest, DrawingPutOffToThePresentRunsOnceJustBeforeIt)
{
    std::vector<uint64_t> drawnAfter;
    leftToRead = true;
    scheduleBeforePresent([&] {
        // Notes how many presents there had been when the drawing ran. The value 1 means only the
        // opening's, so it ran before the present that shows it.
        drawnAfter.push_back(presents());
        detail::damageScreen(screen, {10, 10, 19, 19});
    });
    // Scheduled and taken back in one line. Had it run, a 0 would stand in the vector.
    cancelDisplayWork(scheduleBeforePresent([&] { drawnAfter.push_back(0); }));
    serviceDisplay();
    EXPECT_TRUE(drawnAfter.empty()) << "input is left to read";
    EXPECT_FALSE(isDisplaySettled(std::chrono::milliseconds(0)));
    leftToRead = false;
    serviceDisplay();
    // A second pass, to show that the work does not run or present again.
    serviceDisplay();
    EXPECT_EQ(drawnAfter, std::vector<uint64_t>{1});
    EXPECT_EQ(presents(), 2u);
    EXPECT_EQ(display::HeadlessBackend::lastDamage(*surface).size(), 1u) << "its drawing shown in that present";
    EXPECT_TRUE(isDisplaySettled(std::chrono::milliseconds(0)));
}

TEST(DisplayDescriptorTest, TheDisplaysDescriptorRaisesTheServicesBitInTheWait)
{
    Watchdog watchdog;
    DescriptorBackend* backend = nullptr;
    // The factory hands the backend over to the display and the test keeps a plain pointer to send
    // with. That pointer is good only while headlessDisplay lives.
    const test::HeadlessDisplay headlessDisplay([&backend] {
        auto made = std::make_unique<DescriptorBackend>();
        backend = made.get();
        return made;
    });
    std::vector<RawEvent> events;
    setRawEventHandler([&events](const RawEvent& event) { events.push_back(event); });
    const TagItem tags[] = {{SA_Title, reinterpret_cast<uintptr_t>("Zel")}, {TAG_DONE, 0}};
    Screen* screen = openScreenTags(tags);
    ASSERT_TRUE(screen && backend);
    const uint32_t mask = uint32_t{1} << displaySignalBit();
    // Clears the bit and serves the opening, so that the wait further down has only the descriptor
    // to wake it.
    platform::takeSignals(mask);
    serviceDisplay();

    backend->send({RawEvent::Kind::Move, 5, 6});
    EXPECT_EQ(platform::waitSignals(mask), mask) << "the readable descriptor raised the bit";
    serviceDisplay();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 5);

    closeScreen(screen);
    // The handler refers to the local vector and must not outlive it.
    setRawEventHandler(nullptr);
}

} // namespace
} // namespace ui
