/*
 * Builds the concrete windows, boards, dialogs and controllers behind the abstract parts that the
 * client core asks for. Most methods make one object and hand it to the caller, who then decides
 * how long it lives; the game-over and discovery methods return nothing. The land and sea boards
 * share a template that looks up the current game window for the tool bar and map.
 */
#include "StandardGameParts.h"

#include "gui/battle/BattleBoardPart.h"
#include "gui/app/ClientGameMap.h"
#include "gui/app/GameWindow.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/tools/PhaseController.h"
#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/SummaryPart.h"
#include "gui/battle/BattleBoardHolder.h"
#include "gui/battle/LandBattleBoard.h"
#include "gui/battle/RaidBattleBoard.h"
#include "gui/battle/SeaBattleBoard.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/GameOverDialog.h"
#include "gui/dialogs/WaitingDialog.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/tools/BattleSiteController.h"
#include "gui/tools/DeploymentController.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/ToolBar.h"

std::shared_ptr<GameParts> GameParts::standard()
{
    // Each call makes a new factory; nothing is shared between callers.
    return std::make_shared<StandardGameParts>();
}

std::unique_ptr<GameWindowPart> StandardGameParts::makeGameWindow(GuiInterface& gui)
{
    // The board template below casts the window part back to GameWindow, so an unrelated class
    // made here would leave the boards with null keys.
    return std::make_unique<GameWindow>(gui);
}

namespace {

// The keys under which the tool bar's "Cancel" and the map's clicks reach a board.
template <class Board>
std::unique_ptr<BattleBoardPart> makeColumnBoard(GuiInterface& gui, const TerritoryId& site)
{
    // The cast gives null when no window part exists or it is of another class; both keys are then
    // null and the board is still made. The keys are read once, when the board is built.
    const auto* window = dynamic_cast<const GameWindow*>(gui.getGameWindowPart());
    PublisherKey toolBar = window ? window->getToolBar() : nullptr;
    PublisherKey gameMap = window ? window->getGameMap() : nullptr;
    // Board must have a constructor that takes the interface, the site and the two keys in this
    // order, or the template does not compile for it.
    return std::make_unique<BattleBoardHolder>(new Board(&gui, site, toolBar, gameMap));
}

} // namespace

std::unique_ptr<BattleBoardPart> StandardGameParts::makeLandBattleBoard(GuiInterface& gui, const TerritoryId& site)
{
    return makeColumnBoard<LandBattleBoard>(gui, site);
}

std::unique_ptr<BattleBoardPart> StandardGameParts::makeSeaBattleBoard(GuiInterface& gui, const TerritoryId& site)
{
    return makeColumnBoard<SeaBattleBoard>(gui, site);
}

std::unique_ptr<BattleBoardPart> StandardGameParts::makeRaidBattleBoard(GuiInterface& gui, const TerritoryId& site)
{
    // Made without the template because this board is built from the interface and the site alone.
    return std::make_unique<BattleBoardHolder>(new RaidBattleBoard(&gui, site));
}

std::unique_ptr<PurchasingPart> StandardGameParts::makePurchasingDialog(GuiInterface& gui)
{
    // Goes through a function that returns the abstract part, so the concrete dialog class need
    // not be known here.
    return dialogs::makePurchasingDialog(gui);
}

std::unique_ptr<SummaryPart> StandardGameParts::makeNationalSummaryDialog(GuiInterface& gui)
{
    return dialogs::makeNationalSummaryDialog(gui);
}

std::unique_ptr<ResearchPart> StandardGameParts::makeResearchDialog(GuiInterface& gui,
                                                                    const client::StartResearchRequest& view)
{
    return dialogs::makeResearchDialog(gui, view);
}

void StandardGameParts::runGameOver(GuiInterface& gui, const TeamId& winner, const VerdictId& verdict)
{
    // The dialog is a local object, so it is gone once run returns and this method ends.
    GameOverDialog dialog(gui, winner, verdict);
    dialog.run();
}

std::shared_ptr<GameMap> StandardGameParts::makeGameMap(GuiInterface& gui, ReActionWindow&,
                                                        const client::OpenViewRequest& view)
{
    // The window parameter stays unnamed because the map is built from the interface and the view
    // alone.
    return std::make_shared<ClientGameMap>(gui, view);
}

std::shared_ptr<ToolBar> StandardGameParts::makeToolBar(GuiInterface& gui)
{
    return ToolBar::create(gui);
}

std::unique_ptr<ReActionWindow> StandardGameParts::makeWaitingDialog(GuiInterface& gui)
{
    return std::make_unique<WaitingDialog>(gui);
}

std::unique_ptr<PhaseController> StandardGameParts::makeMarkerMoveController(GuiInterface& gui, GameMap& map,
                                                                             ToolBar& toolBar)
{
    return std::make_unique<MarkerMoveController>(gui, map, toolBar);
}

std::unique_ptr<PhaseController> StandardGameParts::makeBattleSiteController(GuiInterface& gui, GameMap& map)
{
    // Unlike the move and deployment controllers, this one is given no tool bar.
    return std::make_unique<BattleSiteController>(gui, map);
}

std::unique_ptr<PhaseController> StandardGameParts::makeDeploymentController(GuiInterface& gui, GameMap& map,
                                                                             ToolBar& toolBar)
{
    return std::make_unique<DeploymentController>(gui, map, toolBar);
}

void StandardGameParts::runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view)
{
    dialogs::runDiscovery(gui, view);
}
