/*
 * Builds a scrolling list out of a fixed set of buttons: the buttons stay put while a window of
 * rows slides over the stored entries. The first visible entry and the selected one are plain
 * indexes into those entries, and each change to them ends in a refresh that rewrites the buttons.
 * The layout has to be made first, since the refresh walks the buttons made there and does nothing
 * while there are none.
 */
#include "RowList.h"

#include "RequesterWindow.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"

#include <algorithm>

namespace ui {

RowList::RowList(uint16_t firstId, int rows, const char* widthText)
    : m_firstId(firstId)
    , m_rows(rows)
    , m_widthText(widthText)
{
}

Object* RowList::make()
{
    Object* column = RequesterWindow::make(LAYOUT_CLASS_NAME,
        {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_BevelStyle, BVS_FIELD}, {LAYOUT_SpaceInner, 0}});
    Object* arrows = RequesterWindow::make(LAYOUT_CLASS_NAME,
        {{LAYOUT_Orientation, LAYOUT_ORIENT_VERT}, {LAYOUT_VertAlignment, LALIGN_BOTTOM}});
    Object* list = RequesterWindow::make(LAYOUT_CLASS_NAME, {});
    // The three layouts are not joined yet, so a failure of one means that each must be disposed
    // of by itself.
    if (!column || !arrows || !list) {
        for (Object* made : {column, arrows, list})
            disposeObject(made);
        return nullptr;
    }
    for (int row = 0; row < m_rows; ++row) {
        Object* button = RequesterWindow::make(BUTTON_CLASS_NAME,
            {{GA_ID, static_cast<uintptr_t>(m_firstId + row)}, {GA_RelVerify, 1}, {GA_Text, tagOf("")},
             {BUTTON_BevelStyle, BVS_NONE}, {BUTTON_Justification, BCJ_LEFT},
             {BUTTON_DomainString, tagOf(m_widthText)}});
        RequesterWindow::addChild(column, button);
        m_buttons.push_back(button);
    }
    for (uintptr_t glyph : {BAG_UPARROW, BAG_DNARROW}) {
        // The arrows' ids follow the rows': with firstId 100 and 8 rows, up is 108 and down is
        // 109. released() relies on this order.
        const auto id = static_cast<uintptr_t>(m_firstId + m_rows + (glyph == BAG_DNARROW ? 1 : 0));
        Object* arrow = RequesterWindow::make(BUTTON_CLASS_NAME,
            {{GA_ID, id}, {GA_RelVerify, 1}, {BUTTON_AutoButton, glyph}});
        RequesterWindow::addChild(arrows, arrow, {{CHILD_WeightedHeight, 0}});
    }
    RequesterWindow::addChild(list, column);
    RequesterWindow::addChild(list, arrows, {{CHILD_WeightedWidth, 0}});
    return list;
}

void RowList::show(const RequesterWindow& window, std::vector<std::string> entries)
{
    m_entries = std::move(entries);
    m_top = 0;
    m_selected = -1;
    refresh(window);
}

void RowList::select(const RequesterWindow& window, int entry)
{
    m_selected = entry >= 0 && entry < static_cast<int>(m_entries.size()) ? entry : -1;
    // A visible entry leaves the scroll position alone. Otherwise the entry goes to the top row,
    // unless that would leave blank rows at the end: of 20 entries in 8 rows, entry 10 gives top
    // 10, but entry 15 gives top 12.
    if (m_selected >= 0 && (m_selected < m_top || m_selected >= m_top + m_rows))
        m_top = std::max(0, std::min(m_selected, static_cast<int>(m_entries.size()) - m_rows));
    refresh(window);
}

bool RowList::owns(uint16_t id) const noexcept
{
    return id >= m_firstId && id < m_firstId + m_rows + 2;
}

std::optional<int> RowList::released(const RequesterWindow& window, uint16_t id)
{
    if (!owns(id))
        return std::nullopt;
    const int row = id - m_firstId;
    if (row < m_rows) {
        // A click on a row below the last entry counts as no choice.
        const int entry = m_top + row;
        if (entry >= static_cast<int>(m_entries.size()))
            return std::nullopt;
        return entry;
    }
    // Paging stops at the last full page: 20 entries in 8 rows go from top 0 to 8 to 12, and back
    // up to 4 and 0.
    const int last = std::max(0, static_cast<int>(m_entries.size()) - m_rows);
    m_top = row == m_rows ? std::max(0, m_top - m_rows) : std::min(last, m_top + m_rows);
    refresh(window);
    return std::nullopt;
}

void RowList::refresh(const RequesterWindow& window)
{
    // Rows past the last entry are blanked and made read-only. With nothing selected, m_selected
    // is -1, which no entry index equals.
    for (int row = 0; row < static_cast<int>(m_buttons.size()); ++row) {
        const int entry = m_top + row;
        const bool used = entry < static_cast<int>(m_entries.size());
        window.set(m_buttons[static_cast<size_t>(row)],
            {{GA_Text, tagOf(used ? m_entries[static_cast<size_t>(entry)].c_str() : "")},
             {GA_Selected, entry == m_selected ? 1u : 0u}, {GA_ReadOnly, used ? 0u : 1u}});
    }
}

} // namespace ui
