#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/tools/ToolBarTool.h"

#include <cstdint>
#include <memory>

class CargoUnitViewer;
class GuiServices;
class NationId;
class ReActionField;
class ReActionLayout;
class ToolBar;
class UnitType;

// The tool of an open move: the picture of the moving units, "Size:", "Range:", for a move of
// transports the cargo row with "Unload" and "Cancel Unload", then "End" and "Cancel". A press
// only posts a message under the bar's key; the tool never talks to the server.
class MoveTool : public ToolBarTool, public ActionListener {
public:
    ~MoveTool() override;
    MoveTool(const MoveTool&) = delete;
    MoveTool& operator=(const MoveTool&) = delete;

    std::shared_ptr<ReActionLayout> getLayout() override { return m_layout; }
    const UnitMoveId& getUnitMoveId() const noexcept { return m_move; }
    void setSize(uint32_t size);
    void setRange(uint32_t range);
    // Both do nothing without a cargo row.
    void clearCargo();
    void addCargo(const UnitType& type, const NationId& nation, uint32_t count);
    // A subscriber may drop the tool during the post: nothing of the tool is touched after it.
    void actionPerformed(ActionEvent& event) override;

protected:
    // The range stays empty until it is first set. Throws std::bad_alloc when a gadget cannot be
    // made, bad_id for units without a picture.
    MoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size, const UnitType& type,
        const NationId& nation, bool cargo, bool spaceInner);

private:
    void addButton(uint32_t text, int32_t command);

    GuiServices* m_gui;
    ToolBar* m_toolBar;
    UnitMoveId m_move;
    std::shared_ptr<ReActionLayout> m_layout;
    std::shared_ptr<ReActionField> m_sizeField;
    std::shared_ptr<ReActionField> m_rangeField;
    std::shared_ptr<CargoUnitViewer> m_cargoList;
};
