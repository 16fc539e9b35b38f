#pragma once

#include "gui/tools/MoveTool.h"

// The tool of an open move in combat movement; a move of transports shows its cargo.
class CombatMoveTool : public MoveTool {
public:
    CombatMoveTool(GuiServices& gui, ToolBar& toolBar, const UnitMoveId& move, uint32_t size, const UnitType& type,
        const NationId& nation);
};
