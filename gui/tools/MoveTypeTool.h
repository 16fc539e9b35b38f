#pragma once

#include "gui/toolkit/ActionListener.h"
#include "gui/tools/ToolBarTool.h"

#include <memory>

class GuiServices;
class ReActionLayout;
class ToolBar;

// The choice between moving a stack and unloading what it carries: "Move", "Unload" and
// "Cancel" each post one message under the bar's key. End Action is off while the tool exists.
class MoveTypeTool : public ToolBarTool, public ActionListener {
public:
    // Throws std::bad_alloc when a gadget cannot be made, and then End Action stays as it was.
    MoveTypeTool(GuiServices& gui, ToolBar& toolBar);
    // Switches End Action on, whatever switched it off.
    ~MoveTypeTool() override;
    MoveTypeTool(const MoveTypeTool&) = delete;
    MoveTypeTool& operator=(const MoveTypeTool&) = delete;

    std::shared_ptr<ReActionLayout> getLayout() override { return m_layout; }
    // A subscriber may drop the tool during the post: nothing of the tool is touched after it.
    void actionPerformed(ActionEvent& event) override;

private:
    void addButton(uint32_t text, int32_t command);

    GuiServices* m_gui;
    ToolBar* m_toolBar;
    std::shared_ptr<ReActionLayout> m_layout;
};
