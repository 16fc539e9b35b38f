#pragma once

// The requesters' list: a column of rows, each a flat button that reports its release, beside
// arrows that scroll it by a page. The selected entry is shown pressed. The rows' ids are
// firstId .. firstId + rows - 1, the arrows' the two after them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct Object;
class RequesterWindow;

class RowList {
public:
    RowList(uint16_t firstId, int rows, const char* widthText);

    // The list's layout, to add to the requester's; null when it cannot be made. Made once.
    Object* make();
    // Shows these entries from the first, none selected.
    void show(const RequesterWindow& window, std::vector<std::string> entries);
    // The entry shown selected (none: -1).
    void select(const RequesterWindow& window, int entry);
    int selected() const noexcept { return m_selected; }
    // A release of one of the list's gadgets: the entry whose row was clicked, if any; the
    // arrows scroll. Ids of other gadgets give nothing.
    std::optional<int> released(const RequesterWindow& window, uint16_t id);
    bool owns(uint16_t id) const noexcept;

private:
    void refresh(const RequesterWindow& window);

    uint16_t m_firstId;
    int m_rows;
    const char* m_widthText;
    std::vector<Object*> m_buttons;
    std::vector<std::string> m_entries;
    int m_top = 0;
    int m_selected = -1;
};

} // namespace ui
