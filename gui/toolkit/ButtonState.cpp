#include "gui/toolkit/ButtonState.h"

namespace {

// Input qualifiers and button codes as the display's input messages carry them.
constexpr uint16_t IEQUALIFIER_LSHIFT = 0x0001;
constexpr uint16_t IEQUALIFIER_RSHIFT = 0x0002;
constexpr uint16_t IEQUALIFIER_MIDBUTTON = 0x1000;
constexpr uint16_t IEQUALIFIER_RBUTTON = 0x2000;
constexpr uint16_t IEQUALIFIER_LEFTBUTTON = 0x4000;
constexpr uint16_t SELECTDOWN = 0x68;
constexpr uint16_t MENUDOWN = 0x69;
constexpr uint16_t MIDDLEDOWN = 0x6A;
constexpr uint16_t SELECTUP = 0xE8;
constexpr uint16_t MENUUP = 0xE9;
constexpr uint16_t MIDDLEUP = 0xEA;

bool held(uint16_t qualifier, uint16_t bit, uint16_t code, uint16_t down, uint16_t up) noexcept
{
    return (qualifier & bit) != 0 || code == down || code == up;
}

} // namespace

ButtonState::ButtonState(uint16_t code, uint16_t qualifier) noexcept
{
    if (qualifier & (IEQUALIFIER_LSHIFT | IEQUALIFIER_RSHIFT))
        m_flags = SHIFT;
    if (held(qualifier, IEQUALIFIER_LEFTBUTTON, code, SELECTDOWN, SELECTUP))
        m_flags |= LEFT;
    if (held(qualifier, IEQUALIFIER_MIDBUTTON, code, MIDDLEDOWN, MIDDLEUP))
        m_flags |= MIDDLE;
    if (held(qualifier, IEQUALIFIER_RBUTTON, code, MENUDOWN, MENUUP))
        m_flags |= RIGHT;
}
