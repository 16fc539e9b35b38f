#pragma once

#include "gui/tools/MarkerMoveControllerState.h"

// A move has begun: clicks send it on, lade it or pick up cargo, the size handle changes it,
// and a second click on what it was last sent to ends it, as "End" does.
class MarkerMoveMoving final : public MarkerMoveControllerState {
public:
    // The cursor shows where the move goes.
    explicit MarkerMoveMoving(MarkerMoveController& controller);
    // The move's size handle goes from the map.
    ~MarkerMoveMoving() override;

    void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message) override;
    void gameSpaceChosen(const GameSpaceChosenMessage& message) override;
    void markerMoveChosen(const MarkerMoveChosenMessage& message) override;
    void changeMoveSize(const ChangeMoveSizeMessage& message) override;
    void endMove(const EndMoveMessage&) override { endCurrentMove(); }
    void abortMove(const AbortMoveMessage&) override { abortCurrentMove(); }
    void moveStart(const MoveStartMessage&) override {}
    void moveStartUnload(const MoveStartUnloadMessage& message) override;
    void moveAbortUnload(const MoveAbortUnloadMessage&) override {}

private:
    void sendToMarker(const UnitId& unit, const UnitType& type);
};
