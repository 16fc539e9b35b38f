/*
 * Builds a menu strip from blocks made one at a time and linked by hand at the tail that
 * m_lastMenu and m_lastItem mark. Every change to the links runs between detach() and reattach(),
 * which take the strip off the window and put it back, laying it out again when m_laidOut is
 * false.
 */
#include "gui/toolkit/MenuStrip.h"

#include "gui/toolkit/MenuListener.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/toolkit/invalid_menu.h"

#include "platform/ui/intuition/Window.h"
#include "platform/ui/menus/Menu.h"

#include <new>

MenuStrip::MenuStrip() noexcept
    : m_template{{ui::NM_END, nullptr, nullptr, 0, 0, nullptr}, {ui::NM_END, nullptr, nullptr, 0, 0, nullptr}}
{
}

MenuStrip::~MenuStrip()
{
    ui::Menu* menu = m_firstMenu;
    // Each title and item came from its own createMenus() call, so each is freed singly, its
    // successor read first.
    while (menu) {
        ui::MenuItem* item = menu->FirstItem;
        while (item) {
            ui::MenuItem* next = item->NextItem;
            ui::freeMenus(reinterpret_cast<ui::Menu*>(item));
            item = next;
        }
        ui::Menu* nextMenu = menu->NextMenu;
        ui::freeMenus(menu);
        menu = nextMenu;
    }
}

void MenuStrip::addMenu(const char* label)
{
    m_template[0] = {ui::NM_TITLE, label, nullptr, 0, 0, nullptr};
    // Made before detach(), so a throw here leaves the strip and its window as they were.
    ui::Menu* menu = createMenus();
    detach();
    (m_lastMenu ? m_lastMenu->NextMenu : m_firstMenu) = menu;
    m_lastMenu = menu;
    // Makes the next item the new title's FirstItem instead of chaining it to the previous title's
    // last item.
    m_lastItem = nullptr;
    m_laidOut = false;
    reattach();
}

MenuStripItem* MenuStrip::addItem(const char* label, const char* key)
{
    return appendItem(label, key, true);
}

void MenuStrip::addSeparator()
{
    appendItem(ui::NM_BARLABEL, nullptr, false);
}

MenuStripItem* MenuStrip::appendItem(const char* label, const char* key, bool withHandle)
{
    if (!m_lastItem && !m_lastMenu)
        throw invalid_menu();
    // Only entry 0 is rewritten; entry 1 stays NM_END and ends the template.
    m_template[0] = {ui::NM_ITEM, label, key, 0, 0, nullptr};
    auto* item = reinterpret_cast<ui::MenuItem*>(createMenus());
    MenuStripItem* handle = nullptr;
    if (withHandle) {
        try {
            m_items.push_back(std::unique_ptr<MenuStripItem>(new MenuStripItem(*this, item)));
        } catch (...) {
            // The item is not linked yet, so the destructor would not find it.
            ui::freeMenus(reinterpret_cast<ui::Menu*>(item));
            throw;
        }
        // The vector may move its unique_ptrs as it grows, but the handle itself stays put, so
        // this pointer remains valid.
        handle = m_items.back().get();
        ui::menuItemUserData(item) = handle;
    }
    detach();
    (m_lastItem ? m_lastItem->NextItem : m_lastMenu->FirstItem) = item;
    m_lastItem = item;
    m_laidOut = false;
    reattach();
    return handle;
}

void MenuStrip::attachTo(ui::Window* window)
{
    m_window = window;
    if (m_window && !m_laidOut && m_firstMenu)
        layOut();
}

void MenuStrip::notifyListener(const MenuStripItem& item)
{
    if (m_listener)
        m_listener->menuSelected(item);
}

void MenuStrip::detach()
{
    if (m_detached || !m_window)
        return;
    ui::clearMenuStrip(m_window);
    m_detached = true;
}

// A strip whose layout failed is shown anyway; the next change lays it out again.
void MenuStrip::reattach()
{
    if (!m_detached || !m_window)
        return;
    // Still laid out means only item flags changed, so the strip goes back without a new layout.
    if (m_laidOut) {
        ui::resetMenuStrip(m_window, m_firstMenu);
    } else if (m_firstMenu) {
        layOut();
        ui::setMenuStrip(m_window, m_firstMenu);
    }
    m_detached = false;
}

void MenuStrip::layOut()
{
    ui::VisualInfo* info = ui::getVisualInfoA(m_window->WScreen, nullptr);
    if (!info)
        return;
    const TagItem tags[] = {{ui::GTMN_NewLookMenus, 1}, {TAG_DONE, 0}};
    m_laidOut = ui::layoutMenusA(m_firstMenu, info, tags);
    ui::freeVisualInfo(info);
}

ui::Menu* MenuStrip::createMenus()
{
    uint32_t error = 0;
    const TagItem tags[] = {{ui::GTMN_SecondaryError, reinterpret_cast<uintptr_t>(&error)}, {TAG_DONE, 0}};
    ui::Menu* block = ui::createMenusA(m_template, tags);
    // A trimmed result is a block that lacks part of the template, so it is freed and reported as
    // invalid.
    if (block && error == ui::GTMENU_TRIMMED) {
        ui::freeMenus(block);
        throw invalid_menu();
    }
    if (!block && error == ui::GTMENU_INVALID)
        throw invalid_menu();
    if (!block)
        throw std::bad_alloc();
    return block;
}
