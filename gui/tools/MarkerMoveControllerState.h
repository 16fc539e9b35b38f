#pragma once

#include <memory>

class ChangeMoveSizeMessage;
class AbortMoveMessage;
class EndMoveMessage;
class GameMap;
class GameSpaceChosenMessage;
class GuiServices;
class MarkerMoveChosenMessage;
class MarkerMoveContext;
class MarkerMoveController;
class MobilizedMarkerChosenMessage;
class MoveAbortUnloadMessage;
class MoveStartMessage;
class MoveStartUnloadMessage;
class ToolBar;
class UnitId;
class UnitType;

namespace client {
class GameMasterRequest;
}

// One step of making a move: what each of the nine inputs does in it. A state is owned by the
// controller; handing over to the next state deletes the calling one.
class MarkerMoveControllerState {
public:
    explicit MarkerMoveControllerState(MarkerMoveController& controller) noexcept;
    virtual ~MarkerMoveControllerState() = default;
    MarkerMoveControllerState(const MarkerMoveControllerState&) = delete;
    MarkerMoveControllerState& operator=(const MarkerMoveControllerState&) = delete;

    virtual void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message) = 0;
    virtual void gameSpaceChosen(const GameSpaceChosenMessage& message) = 0;
    virtual void markerMoveChosen(const MarkerMoveChosenMessage& message) = 0;
    virtual void changeMoveSize(const ChangeMoveSizeMessage& message) = 0;
    virtual void endMove(const EndMoveMessage& message) = 0;
    virtual void abortMove(const AbortMoveMessage& message) = 0;
    virtual void moveStart(const MoveStartMessage& message) = 0;
    virtual void moveStartUnload(const MoveStartUnloadMessage& message) = 0;
    virtual void moveAbortUnload(const MoveAbortUnloadMessage& message) = 0;

protected:
    // Deletes this state: the caller's last use of its members.
    void changeState(std::unique_ptr<MarkerMoveControllerState> next);
    template <typename State>
    void changeTo()
    {
        changeState(std::make_unique<State>(*m_controller));
    }
    // The end or the cancel of the current move; accepted, a new wait for the next move.
    void endCurrentMove();
    void abortCurrentMove();

    // The accepted flag; false, and nothing sent, once the controller is retired.
    bool accepted(std::unique_ptr<client::GameMasterRequest> request);
    // The same when the answer is not used.
    void send(std::unique_ptr<client::GameMasterRequest> request);
    // Begins a move of the stack; accepted, it is the current move.
    bool beginMove(const UnitId& unit);
    void setCursor(int cursor);
    static MarkerMoveContext& context();

    MarkerMoveController* const m_controller;
    GuiServices* const m_gui;
    GameMap* const m_map;
    ToolBar* const m_toolBar;
};
