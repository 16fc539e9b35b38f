/*
 * Switches an item's enabled flag between the strip's detach() and reattach(). m_laidOut is left
 * alone, since the flag does not alter the layout.
 */
#include "gui/toolkit/MenuStripItem.h"

#include "gui/toolkit/MenuStrip.h"

#include "platform/ui/menus/Menu.h"

MenuStripItem::MenuStripItem(MenuStrip& strip, ui::MenuItem* item) noexcept
    : m_strip(&strip)
    , m_item(item)
{
}

void MenuStripItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_strip->detach();
    if (enabled)
        m_item->Flags |= ui::ITEMENABLED;
    else
        m_item->Flags &= static_cast<uint16_t>(~ui::ITEMENABLED);
    m_enabled = enabled;
    m_strip->reattach();
}
