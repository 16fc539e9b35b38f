#pragma once

#include "platform/ui/menus/GadToolsMenus.h"

#include <memory>
#include <vector>

namespace ui {
struct Window;
}

class MenuListener;
class MenuStripItem;

// The pull-down menus of a window, built one title, item or separator at a time and kept laid
// out for the window's screen; each picked item goes to one listener. The texts handed in are
// kept by pointer and must live as long as the strip.
class MenuStrip {
public:
    MenuStrip() noexcept;
    // Frees the menus and the handles; the window has taken the strip off before.
    ~MenuStrip();
    MenuStrip(const MenuStrip&) = delete;
    MenuStrip& operator=(const MenuStrip&) = delete;

    // The next items go into this title. Throws invalid_menu or std::bad_alloc.
    void addMenu(const char* label);
    // An enabled item with id 0 at the end of the last title; the key's first character is its
    // command key. Throws invalid_menu before the first title, std::bad_alloc without memory.
    MenuStripItem* addItem(const char* label, const char* key = nullptr);
    // A separator bar at the end of the last title; throws as addItem.
    void addSeparator();

    // Stores the window (null: none) and lays the strip out for its screen when it needs it. The
    // window shows the menus itself (WINDOW_MenuStrip = getMenu).
    void attachTo(ui::Window* window);
    // The first title; null while there is none.
    ui::Menu* getMenu() const noexcept { return m_firstMenu; }

    // Replaces the one listener; null removes it.
    void setMenuListener(MenuListener* listener) noexcept { m_listener = listener; }
    // The listener is told of the picked item; without one, nothing happens.
    void notifyListener(const MenuStripItem& item);

private:
    friend class MenuStripItem;

    // A change of an attached strip lies between the two, as the window requires.
    void detach();
    void reattach();
    void layOut();
    // The one piece the template describes. Throws invalid_menu or std::bad_alloc.
    ui::Menu* createMenus();
    // An item linked at the end of the last title, with its handle (returned) or without (null);
    // throws as addItem.
    MenuStripItem* appendItem(const char* label, const char* key, bool withHandle);

    ui::Window* m_window = nullptr;
    ui::Menu* m_firstMenu = nullptr;
    ui::Menu* m_lastMenu = nullptr;
    ui::MenuItem* m_lastItem = nullptr;
    std::vector<std::unique_ptr<MenuStripItem>> m_items;
    ui::NewMenu m_template[2];
    bool m_detached = false;
    bool m_laidOut = false;
    MenuListener* m_listener = nullptr;
};
