#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/tools/PhaseController.h"

#include <memory>
#include <utility>
#include <vector>

class AbortMoveMessage;
class ChangeMoveSizeMessage;
class EndMoveMessage;
class GameMap;
class GameSpaceChosenMessage;
class GuiServices;
class MarkerMoveChosenMessage;
class MarkerMoveControllerState;
class MobilizedMarkerChosenMessage;
class MoveAbortUnloadMessage;
class MoveStartMessage;
class MoveStartUnloadMessage;
class ToolBar;

// Makes the moves of a movement phase from the clicks on the map and the presses in the tool
// bar: it hears the ten inputs of moving and hands each to its current state, which sends the
// requests and names the next state. It starts waiting for a move. Retired, it hears nothing
// more, and its states send nothing more.
class MarkerMoveController final : public PhaseController {
public:
    // Throws std::bad_alloc.
    MarkerMoveController(GuiServices& gui, GameMap& map, ToolBar& toolBar);
    // Sends nothing and leaves the cursor and the context as they are.
    ~MarkerMoveController() override;
    MarkerMoveController(const MarkerMoveController&) = delete;
    MarkerMoveController& operator=(const MarkerMoveController&) = delete;

    // Deletes the current state, which may be the caller.
    void setState(std::unique_ptr<MarkerMoveControllerState> next);
    MarkerMoveControllerState& getState() const noexcept { return *m_state; }

    GuiServices& getGui() const noexcept { return *m_gui; }
    GameMap& getGameMap() const noexcept { return *m_map; }
    ToolBar& getToolBar() const noexcept { return *m_toolBar; }

    void mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message, PublisherKey key);
    void gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey key);
    void markerMoveChosen(const MarkerMoveChosenMessage& message, PublisherKey key);
    void changeMoveSize(const ChangeMoveSizeMessage& message, PublisherKey key);
    // The End button of a move tool, and the lower part of the map's size handle.
    void toolEndMove(const EndMoveMessage& message, PublisherKey key);
    void mapEndMove(const EndMoveMessage& message, PublisherKey key);
    void abortMove(const AbortMoveMessage& message, PublisherKey key);
    void moveStart(const MoveStartMessage& message, PublisherKey key);
    void moveStartUnload(const MoveStartUnloadMessage& message, PublisherKey key);
    void moveAbortUnload(const MoveAbortUnloadMessage& message, PublisherKey key);

protected:
    // No input reaches a state from now on.
    void retired() noexcept override;

private:
    void unsubscribe() noexcept;
    std::vector<std::pair<PublisherKey, MessengerSubscription>> makeSubscriptions();

    GuiServices* m_gui;
    GameMap* m_map;
    ToolBar* m_toolBar;
    // The ten, in the order they are made and removed.
    std::vector<std::pair<PublisherKey, MessengerSubscription>> m_subscriptions;
    std::unique_ptr<MarkerMoveControllerState> m_state;
};
