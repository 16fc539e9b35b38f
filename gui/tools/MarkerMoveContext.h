#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "gui/tools/MoveableUnit.h"

#include <optional>
#include <vector>

// What outlives a state of the marker move: the move being made and what it was last sent to,
// by identifier, so that a second click on the same one is recognised and nothing is read
// through an object the map has dropped. One for the whole program.
class MarkerMoveContext {
public:
    static MarkerMoveContext& instance();

    // Forgets the chosen marker, space and move and the moveable units; the current move stays.
    void reset() noexcept;

    // Set from every accepted begin of a move, never cleared.
    UnitMoveId currentMove;
    // The moving stack itself, or the carrier, transport or complex the move was last sent to.
    std::optional<UnitId> chosenMarker;
    // The territory the move was last sent to.
    std::optional<TerritoryId> chosenSpace;
    // The move the moving units were last laded onto.
    std::optional<UnitMoveId> chosenMove;
    // The carried stacks of the last chosen stack that may move on their own.
    std::vector<MoveableUnit> moveableUnits;
};
