/*
 * The default factory for the pieces of the client's game display. It builds the game window, the
 * map, the tool bar and the game-over dialog; the battle boards, the purchasing, summary, research
 * and waiting dialogs and the phase controllers come back as null. Callers reach it through the
 * GameParts base, so they must test each part before using it.
 */
#include "StandardGameParts.h"

#include "BattleBoardPart.h"
#include "ClientGameMap.h"
#include "GameWindow.h"
#include "GameScreen.h"
#include "GuiInterface.h"
#include "PhaseController.h"
#include "PurchasingPart.h"
#include "ResearchPart.h"
#include "SummaryPart.h"
#include "gui/dialogs/GameOverDialog.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/tools/ToolBar.h"

// The caller gets only the base type, so the concrete factory can be replaced without touching its
// users.
std::shared_ptr<GameParts> GameParts::standard()
{
    return std::make_shared<StandardGameParts>();
}

std::unique_ptr<GameWindowPart> StandardGameParts::makeGameWindow(GuiInterface& gui)
{
    return std::make_unique<GameWindow>(gui);
}

// Null stands for no board, whatever the territory; the sea and raid versions answer alike.
std::unique_ptr<BattleBoardPart> StandardGameParts::makeLandBattleBoard(GuiInterface&, const TerritoryId&)
{
    return nullptr;
}

std::unique_ptr<BattleBoardPart> StandardGameParts::makeSeaBattleBoard(GuiInterface&, const TerritoryId&)
{
    return nullptr;
}

std::unique_ptr<BattleBoardPart> StandardGameParts::makeRaidBattleBoard(GuiInterface&, const TerritoryId&)
{
    return nullptr;
}

// Null again, as for the summary and research dialogs below; the research request is not read.
std::unique_ptr<PurchasingPart> StandardGameParts::makePurchasingDialog(GuiInterface&)
{
    return nullptr;
}

std::unique_ptr<SummaryPart> StandardGameParts::makeNationalSummaryDialog(GuiInterface&)
{
    return nullptr;
}

std::unique_ptr<ResearchPart> StandardGameParts::makeResearchDialog(GuiInterface&, const client::StartResearchRequest&)
{
    return nullptr;
}

void StandardGameParts::runGameOver(GuiInterface& gui, const TeamId& winner, const VerdictId& verdict)
{
    // The dialog lives on the stack, so it is gone once run returns and nothing may keep a pointer
    // to it.
    GameOverDialog dialog(gui, winner, verdict);
    dialog.run();
}

// The map is built from the interface and the view alone; the window passed in plays no part.
std::shared_ptr<GameMap> StandardGameParts::makeGameMap(GuiInterface& gui, ReActionWindow&,
                                                        const client::OpenViewRequest& view)
{
    return std::make_shared<ClientGameMap>(gui, view);
}

std::shared_ptr<ToolBar> StandardGameParts::makeToolBar(GuiInterface& gui)
{
    return ToolBar::create(gui);
}

std::unique_ptr<ReActionWindow> StandardGameParts::makeWaitingDialog(GuiInterface&)
{
    return nullptr;
}

// Without a controller neither the map nor the tool bar is touched, and the same holds for the two
// controllers below.
std::unique_ptr<PhaseController> StandardGameParts::makeMarkerMoveController(GuiInterface&, GameMap&, ToolBar&)
{
    return nullptr;
}

std::unique_ptr<PhaseController> StandardGameParts::makeBattleSiteController(GuiInterface&, GameMap&)
{
    return nullptr;
}

std::unique_ptr<PhaseController> StandardGameParts::makeDeploymentController(GuiInterface&, GameMap&, ToolBar&)
{
    return nullptr;
}
