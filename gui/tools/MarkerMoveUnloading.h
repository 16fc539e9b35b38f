#pragma once

#include "gui/tools/MarkerMoveControllerState.h"

// The cargo of the moving stack is unloaded: a click on a territory unloads it there and ends
// the move; "Cancel Unload" goes back to moving with what the move had chosen.
class MarkerMoveUnloading final : public MarkerMoveControllerState {
public:
    // The cursor shows where the cargo goes.
    explicit MarkerMoveUnloading(MarkerMoveController& controller);

    void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage&) override {}
    void gameSpaceChosen(const GameSpaceChosenMessage& message) override;
    void markerMoveChosen(const MarkerMoveChosenMessage&) override {}
    void changeMoveSize(const ChangeMoveSizeMessage&) override {}
    void endMove(const EndMoveMessage&) override { endCurrentMove(); }
    void abortMove(const AbortMoveMessage&) override { abortCurrentMove(); }
    void moveStart(const MoveStartMessage&) override {}
    void moveStartUnload(const MoveStartUnloadMessage&) override {}
    void moveAbortUnload(const MoveAbortUnloadMessage& message) override;
};
