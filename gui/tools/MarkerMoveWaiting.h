#pragma once

#include "gui/tools/MarkerMoveControllerState.h"

// No move is being made: a click on a unit marker asks the server what that stack may do and
// begins its move, the move of the one stack it carries, or lets the player choose; a click on
// a finished move asks the server to abort it.
class MarkerMoveWaiting final : public MarkerMoveControllerState {
public:
    // Forgets what the last move chose; the cursor shows where a move starts.
    explicit MarkerMoveWaiting(MarkerMoveController& controller);

    void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message) override;
    void gameSpaceChosen(const GameSpaceChosenMessage&) override {}
    void markerMoveChosen(const MarkerMoveChosenMessage& message) override;
    void changeMoveSize(const ChangeMoveSizeMessage&) override {}
    void endMove(const EndMoveMessage&) override {}
    void abortMove(const AbortMoveMessage&) override {}
    void moveStart(const MoveStartMessage&) override {}
    void moveStartUnload(const MoveStartUnloadMessage&) override {}
    void moveAbortUnload(const MoveAbortUnloadMessage&) override {}
};
