#pragma once

// Menu strips as Intuition keeps them: titles linked by NextMenu, each with its items linked by
// NextItem; a pick names an item by a menu number (menu 5 bits, item 6 bits, sub-item 5 bits)
// and chains further picks of the same menu operation through NextSelect.

#include <cstdint>

namespace ui {

struct Window;

struct MenuItem {
    MenuItem* NextItem;
    int16_t LeftEdge; // within the title's drop-down
    int16_t TopEdge;
    int16_t Width;
    int16_t Height;
    uint16_t Flags;
    int32_t MutualExclude;
    const char* Label;   // the text shown; null for a separator bar
    char Command;        // the command key (with COMMSEQ)
    MenuItem* SubItem;
    uint16_t NextSelect; // the next pick of the same operation, MENUNULL at the end
};

struct Menu {
    Menu* NextMenu;
    int16_t LeftEdge; // in the screen bar
    int16_t TopEdge;
    int16_t Width;
    int16_t Height;
    uint16_t Flags;
    const char* MenuName;
    MenuItem* FirstItem;
};

// Menu::Flags
constexpr uint16_t MENUENABLED = 0x0001;
// MenuItem::Flags
constexpr uint16_t CHECKIT = 0x0001;
constexpr uint16_t ITEMTEXT = 0x0002;
constexpr uint16_t COMMSEQ = 0x0004;
constexpr uint16_t MENUTOGGLE = 0x0008;
constexpr uint16_t ITEMENABLED = 0x0010;
constexpr uint16_t HIGHCOMP = 0x0040;
constexpr uint16_t CHECKED = 0x0100;

constexpr uint16_t MENUNULL = 0xFFFF;
constexpr uint16_t NOMENU = 0x001F;
constexpr uint16_t NOITEM = 0x003F;
constexpr uint16_t NOSUB = 0x001F;

constexpr uint16_t MENUNUM(uint16_t number) noexcept { return number & 0x1F; }
constexpr uint16_t ITEMNUM(uint16_t number) noexcept { return (number >> 5) & 0x3F; }
constexpr uint16_t SUBNUM(uint16_t number) noexcept { return (number >> 11) & 0x1F; }
constexpr uint16_t FULLMENUNUM(uint16_t menu, uint16_t item, uint16_t sub) noexcept
{
    return static_cast<uint16_t>(((sub & 0x1F) << 11) | ((item & 0x3F) << 5) | (menu & 0x1F));
}

// The item the number names in the strip; null for MENUNULL, a title (NOITEM) or a number past
// the strip.
MenuItem* itemAddress(Menu* strip, uint16_t number) noexcept;
// The number of the item in the strip; MENUNULL when it is not in it.
uint16_t menuNumber(const Menu* strip, const MenuItem* item) noexcept;

// The window shows the strip from now on; false for a window that is not open.
bool setMenuStrip(Window* window, Menu* strip);
// The strip leaves the window (before it is changed or freed).
void clearMenuStrip(Window* window);
// The strip comes back after a change that kept its layout (enabling, checking).
bool resetMenuStrip(Window* window, Menu* strip);
// The strip the window shows, null when none.
Menu* windowMenuStrip(const Window* window) noexcept;

} // namespace ui
