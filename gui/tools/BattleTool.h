#pragma once

#include "gui/toolkit/ActionListener.h"
#include "gui/tools/ToolBarTool.h"

#include <memory>

class GuiServices;
class ReActionLayout;
class ToolBar;

// The tool shown while a battle is fought: its one button "Cancel" asks the battle windows to
// take back the withdrawal, through an AbortWithdrawalMessage under the tool bar's key.
class BattleTool : public ToolBarTool, public ActionListener {
public:
    // The bar is the key of the message. Throws std::bad_alloc when a gadget cannot be made.
    BattleTool(GuiServices& gui, ToolBar& toolBar);
    ~BattleTool() override;

    std::shared_ptr<ReActionLayout> getLayout() override { return m_layout; }
    // Posts the message; the event is not looked at.
    void actionPerformed(ActionEvent& event) override;

private:
    GuiServices* m_gui;
    ToolBar* m_toolBar;
    std::shared_ptr<ReActionLayout> m_layout;
};
