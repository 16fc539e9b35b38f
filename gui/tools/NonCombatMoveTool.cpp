/*
 * Passes everything on to MoveTool; transport decides the cargo row, spaceInner is false.
 */
#include "gui/tools/NonCombatMoveTool.h"

NonCombatMoveTool::NonCombatMoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size,
    const UnitType& type, const NationId& nation, bool transport)
    : MoveTool(gui, toolBar, move, size, type, nation, transport, false)
{
}
