/*
 * Folds the code and qualifier of an input message into one flag word, taking a button as held if
 * either of the two names it.
 */
#include "gui/toolkit/ButtonState.h"

#include "platform/ui/intuition/InputEvent.h"

namespace {

bool held(uint16_t qualifier, uint16_t bit, uint16_t code, uint16_t down, uint16_t up) noexcept
{
    return (qualifier & bit) != 0 || code == down || code == up;
}

} // namespace

ButtonState::ButtonState(uint16_t code, uint16_t qualifier) noexcept
{
    // Either shift key sets the one flag. This line assigns, so it must stay ahead of the button
    // tests, which add their flags.
    if (qualifier & (ui::IEQUALIFIER_LSHIFT | ui::IEQUALIFIER_RSHIFT))
        m_flags = SHIFT;
    if (held(qualifier, ui::IEQUALIFIER_LEFTBUTTON, code, ui::SELECTDOWN, ui::SELECTUP))
        m_flags |= LEFT;
    if (held(qualifier, ui::IEQUALIFIER_MIDBUTTON, code, ui::MIDDLEDOWN, ui::MIDDLEUP))
        m_flags |= MIDDLE;
    if (held(qualifier, ui::IEQUALIFIER_RBUTTON, code, ui::MENUDOWN, ui::MENUUP))
        m_flags |= RIGHT;
}
