/*
 * Sets up a MoveTool for combat movement, with the cargo flag true just for the type TRANSPORT.
 */
#include "gui/tools/CombatMoveTool.h"

#include "foundation/ids/UnitType.h"

CombatMoveTool::CombatMoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size,
    const UnitType& type, const NationId& nation)
    : MoveTool(gui, toolBar, move, size, type, nation, type == UnitType::TRANSPORT, true)
{
}
