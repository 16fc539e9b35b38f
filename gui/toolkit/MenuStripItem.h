#pragma once

#include <cstdint>

namespace ui {
struct MenuItem;
}

class MenuStrip;

// The handle of one item of a menu strip, owned by the strip: the owner gives it a command number
// and enables or disables it.
class MenuStripItem {
public:
    MenuStripItem(const MenuStripItem&) = delete;
    MenuStripItem& operator=(const MenuStripItem&) = delete;

    // Changes the item's flags, taking the strip off its window meanwhile; the same flag again
    // changes nothing.
    void setEnabled(bool enabled);
    void setId(int32_t id) noexcept { m_id = id; }
    int32_t getId() const noexcept { return m_id; }

private:
    friend class MenuStrip;
    MenuStripItem(MenuStrip& strip, ui::MenuItem* item) noexcept;

    MenuStrip* m_strip;
    ui::MenuItem* m_item;
    bool m_enabled = true;
    int32_t m_id = 0;
};
