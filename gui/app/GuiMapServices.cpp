/*
 * Answers the map's lookups of pens, fonts and cursors from the client core, narrowing size_t
 * indexes to int.
 */
#include "gui/app/GuiMapServices.h"

#include "gui/app/GuiInterface.h"

const Color* GuiMapServices::getPen(size_t index) const
{
    return m_gui.getPen(static_cast<int>(index));
}

const Font* GuiMapServices::getFont(size_t index) const
{
    return m_gui.getFont(static_cast<int>(index));
}

const Cursor* GuiMapServices::getCursor(int number) const
{
    return m_gui.getCursor(number);
}
