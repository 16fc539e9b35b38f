#pragma once

#include "gui/tools/MarkerMoveControllerState.h"

#include "foundation/ids/UnitId.h"

#include <memory>

class MoveTypeTool;

// The chosen stack may move and carries stacks that may move too: the move type tool asks
// whether to move the stack or unload its cargo. "Cancel", or a click on any unit marker, go
// back to waiting; the tool goes with the state, and End Action comes back with it.
class MarkerMoveChoosingType final : public MarkerMoveControllerState {
public:
    // Puts the move type tool into the bar; the cursor stays.
    explicit MarkerMoveChoosingType(MarkerMoveController& controller);
    // Takes the tool out of the bar while it is still the one shown.
    ~MarkerMoveChoosingType() override;

    // Handled as the wait for a move handles it.
    void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message) override;
    void gameSpaceChosen(const GameSpaceChosenMessage&) override {}
    void markerMoveChosen(const MarkerMoveChosenMessage&) override {}
    void changeMoveSize(const ChangeMoveSizeMessage&) override {}
    void endMove(const EndMoveMessage&) override {}
    void abortMove(const AbortMoveMessage& message) override;
    void moveStart(const MoveStartMessage& message) override;
    void moveStartUnload(const MoveStartUnloadMessage& message) override;
    void moveAbortUnload(const MoveAbortUnloadMessage&) override {}

private:
    void startMove(UnitId unit);

    // The bar holds the tool; it may replace it meanwhile.
    std::weak_ptr<MoveTypeTool> m_tool;
};
