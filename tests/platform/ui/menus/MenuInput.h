#pragma once

// For the menu tests: a window on a headless screen with a port of its own and a strip made from
// NewMenu entries, and the IDCMP_MENUPICK codes it was sent.

#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/menus/GadToolsMenus.h"
#include "platform/ui/testing/Headless.h"

#include <vector>

namespace test {

class MenuWindow {
public:
    MenuWindow(ui::testing::Headless& headless, const std::vector<ui::NewMenu>& entries);
    ~MenuWindow();
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    ui::Window* window() const noexcept { return m_window; }
    ui::Menu* strip() const noexcept { return m_strip; }
    // The codes of the IDCMP_MENUPICK messages queued, which are taken off the port.
    std::vector<uint16_t> picks();

private:
    ui::MsgPort* m_port = nullptr;
    ui::Window* m_window = nullptr;
    ui::Menu* m_strip = nullptr;
};

} // namespace test
