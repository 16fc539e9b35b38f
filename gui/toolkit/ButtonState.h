#pragma once

#include <cstdint>

// The mouse buttons and the shift keys at the time of an input, as one word of flags.
class ButtonState {
public:
    static constexpr uint32_t LEFT = 1;
    static constexpr uint32_t MIDDLE = 2;
    static constexpr uint32_t RIGHT = 4;
    static constexpr uint32_t SHIFT = 8;

    ButtonState() noexcept = default;
    // From the code and qualifier of an input message. A release code sets the flag of the
    // released button, so a button-up names the button it is about; qualifiers other than the
    // shift keys and the buttons are not kept.
    ButtonState(uint16_t code, uint16_t qualifier) noexcept;

    uint32_t getFlags() const noexcept { return m_flags; }
    bool isLeft() const noexcept { return (m_flags & LEFT) != 0; }
    bool isMiddle() const noexcept { return (m_flags & MIDDLE) != 0; }
    bool isRight() const noexcept { return (m_flags & RIGHT) != 0; }
    bool isShift() const noexcept { return (m_flags & SHIFT) != 0; }
    // Any of the three buttons; shift alone does not count.
    bool isAnyButton() const noexcept { return (m_flags & (LEFT | MIDDLE | RIGHT)) != 0; }

private:
    uint32_t m_flags = 0;
};
