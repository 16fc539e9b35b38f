#pragma once

#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "gui/toolkit/Point2D.h"

class GameSpace;

// One territory of a move's line. The marker the step ends on is held by what names it, never by
// pointer, and found when the line is computed: the map's marker of a unit, or the destination
// marker of a move, either of which may be gone by then.
struct MoveStep {
    enum Anchor { NO_MARKER, UNIT_MARKER, MOVE_TARGET };

    GameSpace* space = nullptr;
    Anchor anchor = NO_MARKER;
    UnitId unit;     // of UNIT_MARKER
    UnitMoveId move; // of MOVE_TARGET: the move whose destination marker it is
    Point2D point;   // map units; recomputed before every render

    bool hasMarker() const noexcept { return anchor != NO_MARKER; }
};
