#pragma once

#include "gui/map/GameViewRequests.h"
#include "gui/toolkit/ReActionLayout.h"

#include <memory>

class GameMap;
class GuiInterface;
class PhaseController;
class ReActionWindow;
class ToolBar;
class ToolBarController;

// What the game window shows while a game view is open: the map, and beside it the tool bar,
// both made through the core's game parts. It hands the views on to them and to the controller of
// the phase; the map takes input during the turns of local nations, and in any turn while a
// battle board waits for the click on a refuge (a defender's submarines withdraw in the
// attacker's turn).
//
// A controller whose phase ends, and the map, the bar and the controllers when the view is
// closed, are freed only once the handler that is running has returned: that handler may be the
// controller's or the bar's own, waiting on a request while the connection hands over the views
// it kept.
class GameWindowView : public ReActionLayout {
public:
    // The tool bar keeps its own width; the map takes the rest.
    static constexpr int32_t TOOL_BAR_WIDTH = 130;

    // Throws what the map and the tool bar throw (bad_id for a view the map cannot show,
    // std::bad_alloc), std::runtime_error when the parts make none.
    static std::shared_ptr<GameWindowView> create(GuiInterface& gui, const client::OpenViewRequest& view);
    GameWindowView(GuiInterface& gui, const client::OpenViewRequest& view);
    ~GameWindowView() override;

    GameMap* getGameMap() const noexcept { return m_map.get(); }
    ToolBar* getToolBar() const noexcept { return m_toolBar.get(); }
    bool isInteractive() const noexcept { return m_interactive; }
    // Null between the phases, and where the parts make no such controller.
    PhaseController* getMoveController() const noexcept { return m_moveController.get(); }
    PhaseController* getBattleSiteController() const noexcept { return m_battleSiteController.get(); }
    PhaseController* getDeploymentController() const noexcept { return m_deploymentController.get(); }
    // Held from the making of the view until the game starts; null then, and where the parts
    // make none.
    ReActionWindow* getWaitingDialog() const noexcept { return m_waitingDialog.get(); }

    // The view is leaving the game window: its controllers are retired, and they, the map and the
    // bar are freed after the running handler, with the view.
    void retire();

    // The map's read-only attribute follows the turn and the wait for a refuge.
    void setInteractive(bool local);
    void setRefugeWanted(bool wanted);
    // The tool bar shows the nation and the phase.
    void updateTurn(const client::UpdateTurnRequest& view);
    void refresh();

    // The catalog text of a phase; 0 ("*NULL*") for a value that is none.
    static uint32_t phaseText(uint32_t actionId) noexcept;

#define ZEL_GAME_VIEW_ENTRY(name, View) void name(const client::View& view);
    ZEL_GAME_VIEW_ENTRIES(ZEL_GAME_VIEW_ENTRY)
#undef ZEL_GAME_VIEW_ENTRY

private:
    // The new controller takes the slot before the old one is retired.
    void replaceController(std::unique_ptr<PhaseController>& slot, std::unique_ptr<PhaseController> made);
    // Retires the held one, if any, and frees it after the running handler with the map and the
    // bar it drives.
    void retireController(std::unique_ptr<PhaseController>& slot);

    GuiInterface& m_gui;
    std::shared_ptr<GameMap> m_map;
    std::shared_ptr<ToolBar> m_toolBar;
    std::unique_ptr<ToolBarController> m_endAction;
    std::unique_ptr<ReActionWindow> m_waitingDialog;
    std::unique_ptr<PhaseController> m_moveController;
    std::unique_ptr<PhaseController> m_deploymentController;
    std::unique_ptr<PhaseController> m_battleSiteController;
    void applyReadOnly();

    bool m_interactive = false;
    bool m_refugeWanted = false;
    bool m_mapOpen = false;
};
