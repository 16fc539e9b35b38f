/*
 * Converts between menu numbers and the items of a linked strip, and records which strip a window
 * shows. itemAddress and menuNumber count along the same links from zero, bars included, so each
 * undoes the other while the strip is unchanged. The window's state holds a bare pointer to the
 * strip, so the strip has to be cleared from the window before it is freed.
 */
#include "Menu.h"

#include "MenuOperation.h"

#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/intuition/WindowState.h"

namespace ui {

namespace {

template <typename T>
T* nth(T* first, uint16_t index, T* T::*next) noexcept
{
    // An index past the end runs into the null link and gives null.
    while (first && index--)
        first = first->*next;
    return first;
}

} // namespace

MenuItem* itemAddress(Menu* strip, uint16_t number) noexcept
{
    // Menu 1, item 2 without a sub-item is 0xF841: 31 << 11, plus 2 << 5, plus 1. The all-ones
    // value of a field means that nothing is chosen there.
    if (number == MENUNULL || MENUNUM(number) == NOMENU || ITEMNUM(number) == NOITEM)
        return nullptr;
    Menu* menu = nth(strip, MENUNUM(number), &Menu::NextMenu);
    if (!menu)
        return nullptr;
    MenuItem* item = nth(menu->FirstItem, ITEMNUM(number), &MenuItem::NextItem);
    if (!item || SUBNUM(number) == NOSUB)
        return item;
    return nth(item->SubItem, SUBNUM(number), &MenuItem::NextItem);
}

uint16_t menuNumber(const Menu* strip, const MenuItem* wanted) noexcept
{
    uint16_t menuIndex = 0;
    for (const Menu* menu = strip; menu; menu = menu->NextMenu, ++menuIndex) {
        uint16_t itemIndex = 0;
        for (const MenuItem* item = menu->FirstItem; item; item = item->NextItem, ++itemIndex) {
            // Compares addresses, so an equal copy of an item is not found.
            if (item == wanted)
                return FULLMENUNUM(menuIndex, itemIndex, NOSUB);
            uint16_t subIndex = 0;
            for (const MenuItem* sub = item->SubItem; sub; sub = sub->NextItem, ++subIndex)
                if (sub == wanted)
                    return FULLMENUNUM(menuIndex, itemIndex, subIndex);
        }
    }
    return MENUNULL;
}

bool setMenuStrip(Window* window, Menu* strip)
{
    detail::enterCall({.name = "setMenuStrip"});
    detail::WindowState* state = detail::windowState(window);
    if (!state)
        return false;
    state->menuStrip = strip;
    return true;
}

void clearMenuStrip(Window* window)
{
    detail::enterCall({.name = "clearMenuStrip"});
    if (detail::WindowState* state = detail::windowState(window)) {
        // Must come first: an open menu operation still points into the strip, and this ends it
        // without posting a pick.
        detail::menuWindowClosing(*state);
        state->menuStrip = nullptr;
    }
}

bool resetMenuStrip(Window* window, Menu* strip)
{
    detail::enterCall({.name = "resetMenuStrip"});
    detail::WindowState* state = detail::windowState(window);
    if (!state)
        return false;
    // Stores the pointer without measuring anything, so the positions from the last layout must
    // still hold.
    state->menuStrip = strip;
    return true;
}

Menu* windowMenuStrip(const Window* window) noexcept
{
    const detail::WindowState* state = detail::windowState(window);
    return state ? state->menuStrip : nullptr;
}

} // namespace ui
