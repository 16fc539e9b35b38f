#pragma once

#include "gui/app/GameParts.h"

// The parts the program has: the game window, the map and the tool bar; boards, dialogs and the
// phase controllers join as their classes arrive, until then none is made and their views change
// nothing.
class StandardGameParts : public GameParts {
public:
    std::unique_ptr<GameWindowPart> makeGameWindow(GuiInterface& gui) override;
    std::unique_ptr<BattleBoardPart> makeLandBattleBoard(GuiInterface& gui, const TerritoryId& site) override;
    std::unique_ptr<BattleBoardPart> makeSeaBattleBoard(GuiInterface& gui, const TerritoryId& site) override;
    std::unique_ptr<BattleBoardPart> makeRaidBattleBoard(GuiInterface& gui, const TerritoryId& site) override;
    std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface&) override;
    std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface&) override;
    std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface&, const client::StartResearchRequest&) override;
    void runGameOver(GuiInterface& gui, const TeamId& winner, const VerdictId& verdict) override;
    void runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view) override;
    std::shared_ptr<GameMap> makeGameMap(GuiInterface& gui, ReActionWindow&, const client::OpenViewRequest& view) override;
    std::shared_ptr<ToolBar> makeToolBar(GuiInterface& gui) override;
    std::unique_ptr<ReActionWindow> makeWaitingDialog(GuiInterface&) override;
    std::unique_ptr<PhaseController> makeMarkerMoveController(GuiInterface&, GameMap&, ToolBar&) override;
    std::unique_ptr<PhaseController> makeBattleSiteController(GuiInterface&, GameMap&) override;
    std::unique_ptr<PhaseController> makeDeploymentController(GuiInterface&, GameMap&, ToolBar&) override;
};
