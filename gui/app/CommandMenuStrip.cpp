/*
 * Turns a table of rows into the menus of a strip and sends a pick on to its command. The
 * constructor looks the texts up in the catalog, stores them in m_texts and files the items by
 * number in m_items, which getItem and setEnabled search later. A pick arrives in menuSelected,
 * which asks the subclass for a fresh command by the item's id and runs it on the GUI.
 */
#include "CommandMenuStrip.h"

#include "GuiCommand.h"
#include "GuiInterface.h"

#include "foundation/texts/Catalog.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/MenuStripItem.h"

#include <exception>
#include <iostream>

CommandMenuStrip::CommandMenuStrip(GuiInterface& gui, const Row* rows, std::size_t count)
    : m_gui(gui)
    , m_menu(std::make_unique<MenuStrip>())
{
    Catalog catalog;
    for (const Row* row = rows; row != rows + count; ++row) {
        switch (row->kind) {
        case Row::TITLE:
            m_menu->addMenu(keep(catalog.getString(row->text)));
            break;
        case Row::SEPARATOR:
            m_menu->addSeparator();
            break;
        case Row::ITEM: {
            MenuStripItem* item = m_menu->addItem(keep(catalog.getString(row->text)),
                                                  row->key ? keep(catalog.getString(row->key)) : nullptr);
            item->setId(row->number);
            if (!row->enabled)
                item->setEnabled(false);
            // Titles and separators are not entered here, and when two rows share a number the
            // later item is the one getItem finds.
            m_items[row->number] = item;
            break;
        }
        }
    }
    m_menu->setMenuListener(this);
}

CommandMenuStrip::~CommandMenuStrip() = default;

const char* CommandMenuStrip::keep(const std::string& text)
{
    // List nodes do not move when more texts are added, so the pointer stays good as long as
    // m_texts does; a vector could relocate its strings and leave the menus with dangling
    // pointers.
    return m_texts.emplace_back(text).c_str();
}

MenuStripItem* CommandMenuStrip::getItem(int32_t number) const
{
    const auto item = m_items.find(number);
    return item == m_items.end() ? nullptr : item->second;
}

void CommandMenuStrip::setEnabled(std::initializer_list<int32_t> numbers, bool enabled)
{
    for (const int32_t number : numbers)
        if (MenuStripItem* item = getItem(number))
            item->setEnabled(enabled);
}

void CommandMenuStrip::menuSelected(const MenuStripItem& item)
{
    const std::unique_ptr<GuiCommand> command = makeCommand(item.getId());
    if (!command)
        return;
    try {
        command->execute(m_gui);
    } catch (const std::exception& failure) {
        tellFailure(item.getId(), failure.what());
    } catch (...) {
        std::cerr << "Menu command " << item.getId() << " failed; the client goes on" << std::endl;
    }
}

void CommandMenuStrip::tellFailure(int32_t number, const std::string& text) noexcept
{
    try {
        // The notice may throw as well, and since this function is noexcept that would end the
        // program; standard error is the fallback.
        m_gui.showNotice(text);
    } catch (...) {
        std::cerr << "Menu command " << number << " failed: " << text << std::endl;
    }
}
