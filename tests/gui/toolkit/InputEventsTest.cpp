/*
 * Checks how a button code and a qualifier word turn into one word of flag bits (left 1, middle 2,
 * right 4, shift 8), and how a mouse event carries those flags along with its kind and location. A
 * table drives the main test, which compares the whole word and then the query for each bit. The
 * other tests cover the empty state, copying, and an event's one-way change to consumed.
 */
#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/MouseEvent.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct ButtonCase {
    const char* description;
    // Bit 0x80 marks a release of the same button: 0x68 is left down and 0xE8 is left up. Both
    // must name the left button.
    uint16_t code;
    uint16_t qualifier;
    // The button named by the code is joined by OR with what the qualifier holds: 0x69 with 0x0002
    // gives 4 | 8 = 12. A button present in both is still one bit.
    uint32_t flags;
};

const ButtonCase BUTTON_CASES[] = {
    {"the left button's release names the left button", 0xE8, 0, 1},
    {"the left button pressed", 0x68, 0, 1},
    {"a press with the left button held sets its flag once", 0x68, 0x4000, 1},
    {"the right button pressed with the right shift key", 0x69, 0x0002, 12},
    {"the right button released", 0xE9, 0, 4},
    {"the middle button pressed", 0x6A, 0, 2},
    {"the middle button released with the right one held", 0xEA, 0x2000, 6},
    {"a move with the left button and left shift held", 0xFF, 0x4000 | 0x0001, 9},
    {"a move with the middle button held", 0xFF, 0x1000, 2},
    {"both shift keys are one flag", 0xFF, 0x0003, 8},
    {"caps lock alone", 0xFF, 0x0004, 0},
    {"control alone", 0xFF, 0x0008, 0},
    {"alternate and Amiga keys", 0xFF, 0x0010 | 0x0020 | 0x0040 | 0x0080, 0},
    {"all three buttons and shift", 0xFF, 0x4000 | 0x2000 | 0x1000 | 0x0002, 15},
    {"a key code is no button", 0x45, 0, 0},
};

} // namespace

TEST(ButtonStateTest, FlagsFromCodeAndQualifier)
{
    for (const ButtonCase& c : BUTTON_CASES) {
        SCOPED_TRACE(c.description);
        const ButtonState state(c.code, c.qualifier);
        EXPECT_EQ(state.getFlags(), c.flags);
        EXPECT_EQ(state.isLeft(), (c.flags & 1) != 0);
        EXPECT_EQ(state.isMiddle(), (c.flags & 2) != 0);
        EXPECT_EQ(state.isRight(), (c.flags & 4) != 0);
        EXPECT_EQ(state.isShift(), (c.flags & 8) != 0);
        EXPECT_EQ(state.isAnyButton(), (c.flags & 7) != 0) << "shift is not a button";
    }
}

TEST(ButtonStateTest, DefaultIsNothingHeldAndCopiesByValue)
{
    ButtonState state;
    EXPECT_EQ(state.getFlags(), 0u);
    EXPECT_FALSE(state.isAnyButton());
    // Right button 4 plus shift 8 gives the 12 read from the copy.
    state = ButtonState(0x69, 0x0001);
    const ButtonState copy = state;
    EXPECT_EQ(copy.getFlags(), 12u);
}

TEST(MouseEventTest, ShortFormHasNoButtonsAtTheOrigin)
{
    const MouseEvent event(nullptr, MouseEvent::CLICKED);
    EXPECT_EQ(event.getKind(), 103);
    EXPECT_EQ(event.getButtonState().getFlags(), 0u);
    EXPECT_EQ(event.getLocation().getX(), 0);
    EXPECT_EQ(event.getLocation().getY(), 0);
}

TEST(MouseEventTest, AConsumedEventStaysConsumed)
{
    MouseEvent event(nullptr, MouseEvent::PRESSED, ButtonState(0x68, 0), Location(-4, 7));
    EXPECT_FALSE(event.isConsumed()) << "a new event is not consumed";
    event.consume();
    EXPECT_TRUE(event.isConsumed());
    // A second call must leave the state as it is, not toggle it back.
    event.consume();
    EXPECT_TRUE(event.isConsumed());
    EXPECT_EQ(event.getKind(), 102);
    EXPECT_TRUE(event.getButtonState().isLeft());
    EXPECT_EQ(event.getLocation().getX(), -4);
    EXPECT_EQ(event.getLocation().getY(), 7);
}
