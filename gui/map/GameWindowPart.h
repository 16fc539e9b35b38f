#pragma once

#include "gui/map/GameViewRequests.h"

#include <vector>

class NationId;
class ReActionWindow;
class ToolBar;

// The game window as the core's view handlers reach it: the window that fills the game screen,
// and the entries through which every view of the game display passes. Each forwarder does
// nothing while no view is open.
class GameWindowPart {
public:
    virtual ~GameWindowPart() = default;

    virtual ReActionWindow& getWindow() noexcept = 0;
    // The tool bar of the open game view; null without one, and in a window that has none.
    virtual ToolBar* getToolBar() const noexcept { return nullptr; }
    // Each asks the server and waits; false when it refuses, and in a window that joins no game.
    virtual bool joinGame(const std::vector<NationId>&) { return false; }
    virtual bool leaveGame() { return false; }

    // Makes the game view; on failure the window keeps what it showed.
    virtual void openView(const client::OpenViewRequest& view) = 0;
    // Drops the game view; the idle picture comes back.
    virtual void closeView() = 0;
    virtual void updateTurn(const client::UpdateTurnRequest& view) = 0;
    // A battle board waits for the click on the territory its withdrawn units retreat to: the
    // map takes it whoever's turn it is.
    virtual void setRefugeWanted(bool wanted) = 0;
    virtual void refresh() = 0;
#define ZEL_GAME_VIEW_ENTRY(name, View) virtual void name(const client::View& view) = 0;
    ZEL_GAME_VIEW_ENTRIES(ZEL_GAME_VIEW_ENTRY)
#undef ZEL_GAME_VIEW_ENTRY
};
