#pragma once

#include "gui/app/GameWindowMenuStrip.h"
#include "gui/toolkit/MenuListener.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

class GuiCommand;
class GuiInterface;
class MenuStripItem;

// What both strips of the game window share: menus built from a table, each item carrying its
// command number, and a pick that runs the command of that number. A command that fails does not
// end the client: the pick tells the user (the text of a std::exception) or standard error.
class CommandMenuStrip : public GameWindowMenuStrip, public MenuListener {
public:
    // One row of the menus: a title, an item or a separator. The texts and the key are catalog
    // numbers (0: no key); the number is the item's command number.
    struct Row {
        enum Kind { TITLE, ITEM, SEPARATOR } kind;
        uint32_t text = 0;
        uint32_t key = 0;
        int32_t number = 0;
        bool enabled = true;
    };

    ~CommandMenuStrip() override;

    MenuStrip& getMenu() override { return *m_menu; }
    void menuSelected(const MenuStripItem& item) override;

    // The item of that command number, null when there is none.
    MenuStripItem* getItem(int32_t number) const;
    // The command of that number; null for a number that runs nothing.
    virtual std::unique_ptr<GuiCommand> makeCommand(int32_t number) const = 0;

protected:
    // Throws std::bad_alloc, invalid_menu.
    template <std::size_t N>
    CommandMenuStrip(GuiInterface& gui, const Row (&rows)[N])
        : CommandMenuStrip(gui, rows, N)
    {
    }
    // Enables or disables the items of those numbers.
    void setEnabled(std::initializer_list<int32_t> numbers, bool enabled);
    GuiInterface& getGui() const noexcept { return m_gui; }

private:
    CommandMenuStrip(GuiInterface& gui, const Row* rows, std::size_t count);
    const char* keep(const std::string& text);
    void tellFailure(int32_t number, const std::string& text) noexcept;

    GuiInterface& m_gui;
    // The menus keep the texts by pointer.
    std::list<std::string> m_texts;
    std::unique_ptr<MenuStrip> m_menu;
    std::map<int32_t, MenuStripItem*> m_items;
};
