#pragma once

#include "gui/toolkit/ActionListener.h"
#include "gui/tools/ToolBar.h"

class GuiInterface;

// Listens to the tool bar's End Action button (command 1).
class ToolBarController : public ActionListener {
public:
    static constexpr int END_ACTION = ToolBar::END_ACTION;

    explicit ToolBarController(GuiInterface& gui) noexcept
        : m_gui(gui)
    {
    }

    // Runs the End Action command for a button of command 1; anything else is ignored.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiInterface& m_gui;
};
