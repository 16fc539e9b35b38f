#pragma once

#include "gui/tools/MoveTool.h"

// The tool of an open move in non-combat movement; a move of transports shows its cargo.
class NonCombatMoveTool : public MoveTool {
public:
    NonCombatMoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size,
        const UnitType& type, const NationId& nation, bool transport);
};
