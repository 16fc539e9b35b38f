#pragma once

// GadTools menus: CreateMenus turns a NewMenu array (ended by NM_END) into titles and items,
// each item followed by the word of its user data; LayoutMenus places them for a screen's font.

#include "Menu.h"

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

struct Screen;

struct NewMenu {
    uint8_t nm_Type;
    const char* nm_Label;   // NM_BARLABEL for a separator bar
    const char* nm_CommKey; // first character: the command key; null for none
    uint16_t nm_Flags;
    int32_t nm_MutualExclude;
    void* nm_UserData;
};

// NewMenu::nm_Type
constexpr uint8_t NM_END = 0;
constexpr uint8_t NM_TITLE = 1;
constexpr uint8_t NM_ITEM = 2;
constexpr uint8_t NM_SUB = 3;
constexpr uint8_t NM_IGNORE = 64;
inline const char* const NM_BARLABEL = reinterpret_cast<const char*>(static_cast<intptr_t>(-1));
// NewMenu::nm_Flags
constexpr uint16_t NM_MENUDISABLED = MENUENABLED;
constexpr uint16_t NM_ITEMDISABLED = ITEMENABLED;

// Tags
constexpr uint32_t GTMN_SecondaryError = 0x8008003F; // address of a 32-bit word taking the reason
constexpr uint32_t GTMN_NewLookMenus = 0x80080043;
// The reasons of GTMN_SecondaryError.
constexpr uint32_t GTMENU_TRIMMED = 1; // more menus, items or sub-items than numbers: the rest left out
constexpr uint32_t GTMENU_INVALID = 2; // an item before any title, a sub-item before any item
constexpr uint32_t GTMENU_NOMEM = 3;

// The most of each a strip can number.
constexpr int MAX_MENUS = 31;
constexpr int MAX_ITEMS = 63;
constexpr int MAX_SUBS = 31;

// What layoutMenus needs of a screen.
struct VisualInfo;

// The titles and items of the array linked as a strip; null when the array is invalid or no
// memory is left. The first title when the array starts with one, else the first item (cast).
Menu* createMenusA(const NewMenu* newMenus, const TagItem* tags);
// Frees what one createMenusA made; null is ignored.
void freeMenus(Menu* menu) noexcept;
// The user-data word right after the item.
void*& menuItemUserData(MenuItem* item) noexcept;

VisualInfo* getVisualInfoA(Screen* screen, const TagItem* tags);
void freeVisualInfo(VisualInfo* info) noexcept;
// Places the titles in the bar and the items in their drop-downs; false without visual info.
bool layoutMenusA(Menu* strip, VisualInfo* info, const TagItem* tags);

} // namespace ui
