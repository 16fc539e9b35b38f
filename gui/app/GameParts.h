#pragma once

#include <memory>

class BattleBoardPart;
class GameMap;
class GameWindowPart;
class GuiInterface;
class PhaseController;
class PurchasingPart;
class ReActionWindow;
class ResearchPart;
class SummaryPart;
class TeamId;
class TerritoryId;
class ToolBar;
class VerdictId;

namespace client {
class OpenViewRequest;
class StartResearchRequest;
class StopResearchRequest;
} // namespace client

// Makes the pieces of a game that the core and the game window view drive: the game window, the
// map and the tool bar, the phase controllers, the battle boards and the dialogs. Tests hand the
// core one of their own.
class GameParts {
public:
    virtual ~GameParts() = default;

    // The parts the program uses.
    static std::shared_ptr<GameParts> standard();

    // Of the core.
    virtual std::unique_ptr<GameWindowPart> makeGameWindow(GuiInterface& gui) = 0;
    // Boards and modeless dialogs are made closed; they open on the next refresh.
    virtual std::unique_ptr<BattleBoardPart> makeLandBattleBoard(GuiInterface& gui, const TerritoryId& site) = 0;
    virtual std::unique_ptr<BattleBoardPart> makeSeaBattleBoard(GuiInterface& gui, const TerritoryId& site) = 0;
    virtual std::unique_ptr<BattleBoardPart> makeRaidBattleBoard(GuiInterface& gui, const TerritoryId& site) = 0;
    virtual std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface& gui) = 0;
    virtual std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface& gui) = 0;
    virtual std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface& gui,
                                                             const client::StartResearchRequest& view) = 0;
    // The modal windows: each returns once confirmed or once the process is done; views go on
    // arriving meanwhile.
    virtual void runGameOver(GuiInterface& gui, const TeamId& winner, const VerdictId& verdict) = 0;
    virtual void runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view) = 0;

    // Of the game window view.
    virtual std::shared_ptr<GameMap> makeGameMap(GuiInterface& gui, ReActionWindow& window,
                                                 const client::OpenViewRequest& view) = 0;
    virtual std::shared_ptr<ToolBar> makeToolBar(GuiInterface& gui) = 0;
    // The window that stands before a game that has not started; it shows itself when the game
    // has not started soon, and deleting it ends it. Null where there is none.
    virtual std::unique_ptr<ReActionWindow> makeWaitingDialog(GuiInterface& gui) = 0;
    virtual std::unique_ptr<PhaseController> makeMarkerMoveController(GuiInterface& gui, GameMap& map,
                                                                      ToolBar& toolBar) = 0;
    virtual std::unique_ptr<PhaseController> makeBattleSiteController(GuiInterface& gui, GameMap& map) = 0;
    virtual std::unique_ptr<PhaseController> makeDeploymentController(GuiInterface& gui, GameMap& map,
                                                                      ToolBar& toolBar) = 0;
};
