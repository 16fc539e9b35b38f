/*
 * Lays out the map and the tool bar and spreads the server's views over them. The handlers pass a
 * view to the map, the tool bar or both, and those that start or stop movement, combat and
 * deployment also make and retire the PhaseController of that phase. A retired controller goes to
 * the GUI's deleteLater together with shares of the map and tool bar it was made for. Whether the
 * map takes input follows from two flags, the local turn and a wanted refuge, which applyReadOnly
 * merges.
 */
#include "gui/app/GameWindowView.h"

#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "foundation/texts/Catalog.h"
#include "gui/app/GameParts.h"
#include "gui/app/GuiInterface.h"
#include "gui/tools/PhaseController.h"
#include "gui/app/ToolBarController.h"
#include "gui/map/GameMap.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/tools/ToolBar.h"

#include <stdexcept>

namespace {

constexpr uint32_t NULL_TEXT = 0;
// The phases' texts, from research (ActionId 2) to the collection of income (8).
constexpr uint32_t FIRST_PHASE = 2;
constexpr uint32_t LAST_PHASE = 8;
constexpr uint32_t FIRST_PHASE_TEXT = 31;

// A retired controller with what it drives: the controller goes first.
struct RetiredController {
    // Members are destroyed from the last to the first, so controller has to stay at the bottom:
    // it is destroyed while the map and tool bar are still held.
    std::shared_ptr<GameMap> map;
    std::shared_ptr<ToolBar> toolBar;
    std::unique_ptr<PhaseController> controller;
};

// Passes a part through or throws, so the constructor stores no null map or tool bar and the
// handlers can use both unchecked. The second argument completes the message, as in "no map for
// the game view".
template <typename Part>
std::shared_ptr<Part> made(std::shared_ptr<Part> part, const char* what)
{
    if (!part)
        throw std::runtime_error(std::string("no ") + what + " for the game view");
    return part;
}

} // namespace

std::shared_ptr<GameWindowView> GameWindowView::create(GuiInterface& gui, const client::OpenViewRequest& view)
{
    return std::make_shared<GameWindowView>(gui, view);
}

GameWindowView::GameWindowView(GuiInterface& gui, const client::OpenViewRequest& view)
    : m_gui(gui)
{
    GameParts& parts = gui.getParts();
    setSpaceOuter(false);
    // The GUI must already hold its game window, since the map is made for that window.
    m_map = made(parts.makeGameMap(gui, *gui.getGameWindow(), view), "map");
    // The map begins locked, and m_mapOpen has to begin as false to match: applyReadOnly leaves
    // the map alone when the flag already agrees.
    m_map->setReadOnly(true);
    add(m_map);
    setLayoutOption(true);
    m_toolBar = made(parts.makeToolBar(gui), "tool bar");
    add(m_toolBar);
    setChildMinWidth(m_toolBar, TOOL_BAR_WIDTH);
    // With weight 0 the tool bar claims no share of spare width, which is left to the map.
    setChildWeightedWidth(m_toolBar, 0);
    m_endAction = std::make_unique<ToolBarController>(gui);
    // The tool bar gets a bare pointer without ownership; the destructor takes it back with a
    // null.
    m_toolBar->setEndActionListener(m_endAction.get());
    // Unlike the map and the tool bar this part may be null, so it does not go through made.
    m_waitingDialog = parts.makeWaitingDialog(gui);
}

GameWindowView::~GameWindowView()
{
    // The controllers go before the map and tool bar they work on. After retire their slots are
    // already empty and these resets do nothing.
    m_battleSiteController.reset();
    m_deploymentController.reset();
    m_moveController.reset();
    // A retired controller's bundle may keep the tool bar alive longer than this object, so it
    // must not go on pointing at the listener that dies here.
    if (m_toolBar)
        m_toolBar->setEndActionListener(nullptr);
    m_waitingDialog.reset();
}

// Prepares the view for its own deferred deletion. The controllers are told to retire at once, but
// they and the waiting dialog are destroyed later, because one of their handlers may be what is
// running now.
void GameWindowView::retire()
{
    retireController(m_battleSiteController);
    retireController(m_deploymentController);
    retireController(m_moveController);
    m_gui.deleteLater(std::move(m_waitingDialog));
}

// The new controller is in the slot before the old one retires, so the slot does not stand empty
// in between. Callers build the new one while the old is still in place; if that throws, the old
// one stays.
void GameWindowView::replaceController(std::unique_ptr<PhaseController>& slot, std::unique_ptr<PhaseController> made)
{
    std::unique_ptr<PhaseController> old = std::move(slot);
    slot = std::move(made);
    retireController(old);
}

// An empty slot is passed over, so a stop view with no start before it changes no controller.
// Otherwise the slot is empty afterwards.
void GameWindowView::retireController(std::unique_ptr<PhaseController>& slot)
{
    if (!slot)
        return;
    slot->retire();
    // The bundle takes shares of the map and the tool bar, so both outlast the controller even if
    // this view is destroyed first.
    auto retired = std::make_unique<RetiredController>();
    retired->map = m_map;
    retired->toolBar = m_toolBar;
    retired->controller = std::move(slot);
    m_gui.deleteLater(std::move(retired));
}

// Shifts the action id into the run of phase texts: 2 gives 31, 5 gives 34 and 8 gives 37, while 1
// and 9 lie outside and give NULL_TEXT.
uint32_t GameWindowView::phaseText(uint32_t actionId) noexcept
{
    if (actionId < FIRST_PHASE || actionId > LAST_PHASE)
        return NULL_TEXT;
    return FIRST_PHASE_TEXT + actionId - FIRST_PHASE;
}

void GameWindowView::setInteractive(bool local)
{
    m_interactive = local;
    applyReadOnly();
}

// Independent of the turn: withdrawing the wish does not lock the map while a local nation has its
// turn.
void GameWindowView::setRefugeWanted(bool wanted)
{
    m_refugeWanted = wanted;
    applyReadOnly();
}

// Nothing when the map is already so.
void GameWindowView::applyReadOnly()
{
    // Either reason is enough, so a wanted refuge opens the map even in the turn of a nation
    // played elsewhere.
    const bool open = m_interactive || m_refugeWanted;
    if (open == m_mapOpen)
        return;
    m_map->setReadOnly(!open);
    m_mapOpen = open;
}

void GameWindowView::updateTurn(const client::UpdateTurnRequest& view)
{
    Catalog catalog;
    const uint32_t text = phaseText(view.getActionId().value());
    m_toolBar->setNationText(m_gui.getNationName(view.getNationId()));
    m_toolBar->setPhaseText(catalog.getString(text));
}

void GameWindowView::refresh()
{
    m_map->refresh();
}

void GameWindowView::addChatText(const client::AddChatTextRequest& view)
{
    m_toolBar->addChatText(view);
}

void GameWindowView::addCombatMove(const client::AddCombatMoveRequest& view)
{
    m_map->addCombatMove(view);
    m_toolBar->addCombatMove(view);
}

void GameWindowView::addNonCombatMove(const client::AddNonCombatMoveRequest& view)
{
    m_map->addNonCombatMove(view);
    m_toolBar->addNonCombatMove(view);
}

void GameWindowView::addUnit(const client::AddUnitRequest& view)
{
    m_map->addUnit(view);
}

void GameWindowView::removeUnit(const client::RemoveUnitRequest& view)
{
    m_map->removeUnit(view);
}

void GameWindowView::removeUnitMove(const client::RemoveUnitMoveRequest& view)
{
    m_map->removeUnitMove(view);
    m_toolBar->removeUnitMove(view);
}

// The waiting dialog's own "Stop Game" may be what runs.
void GameWindowView::startGame(const client::StartGameRequest& view)
{
    m_gui.deleteLater(std::move(m_waitingDialog));
    m_map->startGame(view);
}

void GameWindowView::startCombatMovement(const client::StartCombatMovementRequest& view)
{
    // Combat and non-combat movement share m_moveController, so starting one also retires a
    // controller that the other left behind.
    replaceController(m_moveController, m_gui.getParts().makeMarkerMoveController(m_gui, *m_map, *m_toolBar));
    m_toolBar->startCombatMovement(view);
}

void GameWindowView::updateCombatMovement(const client::UpdateCombatMovementRequest& view)
{
    m_toolBar->updateCombatMovement(view);
}

void GameWindowView::stopCombatMovement(const client::StopCombatMovementRequest& view)
{
    // The tool bar hears of the end while the controller still stands; retiring it comes last, as
    // in stopCombat and stopUnitDeployment.
    m_toolBar->stopCombatMovement(view);
    retireController(m_moveController);
}

void GameWindowView::startCombat(const client::StartCombatRequest& view)
{
    // The controller is in place before the map and the tool bar learn of the combat, ready for
    // whatever they report while they handle the view.
    replaceController(m_battleSiteController, m_gui.getParts().makeBattleSiteController(m_gui, *m_map));
    m_map->startCombat(view);
    m_toolBar->startCombat(view);
}

void GameWindowView::updateCombat(const client::UpdateCombatRequest& view)
{
    m_map->updateCombat(view);
}

void GameWindowView::stopCombat(const client::StopCombatRequest& view)
{
    m_toolBar->stopCombat(view);
    retireController(m_battleSiteController);
}

void GameWindowView::startLandBattle(const client::StartLandBattleRequest& view)
{
    m_toolBar->startLandBattle(view);
}

void GameWindowView::startRaidBattle(const client::StartRaidBattleRequest& view)
{
    m_toolBar->startRaidBattle(view);
}

void GameWindowView::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    m_toolBar->startSeaBattle(view);
}

void GameWindowView::stopLandBattle(const client::StopLandBattleRequest& view)
{
    // Withdrawn before the map handles the view, so the map is locked again by then unless a local
    // nation has its turn. stopSeaBattle does the same, while stopRaidBattle leaves the flag as it
    // is.
    setRefugeWanted(false);
    m_map->stopLandBattle(view);
    m_toolBar->stopLandBattle(view);
}

void GameWindowView::stopRaidBattle(const client::StopRaidBattleRequest& view)
{
    m_map->stopRaidBattle(view);
    m_toolBar->stopRaidBattle(view);
}

void GameWindowView::stopSeaBattle(const client::StopSeaBattleRequest& view)
{
    setRefugeWanted(false);
    m_map->stopSeaBattle(view);
    m_toolBar->stopSeaBattle(view);
}

void GameWindowView::startNonCombatMovement(const client::StartNonCombatMovementRequest&)
{
    // Only the controller changes here; neither the map nor the tool bar is given this view.
    replaceController(m_moveController, m_gui.getParts().makeMarkerMoveController(m_gui, *m_map, *m_toolBar));
}

void GameWindowView::stopNonCombatMovement(const client::StopNonCombatMovementRequest& view)
{
    m_map->stopNonCombatMovement(view);
    retireController(m_moveController);
}

// The controller comes first: it hears the chooser's first choice.
void GameWindowView::startUnitDeployment(const client::StartUnitDeploymentRequest& view)
{
    replaceController(m_deploymentController, m_gui.getParts().makeDeploymentController(m_gui, *m_map, *m_toolBar));
    m_toolBar->startUnitDeployment(view);
}

// Units still to be deployed concern the tool bar alone, those already deployed the map alone.
void GameWindowView::updateDeployableUnits(const client::UpdateDeployableUnitsRequest& view)
{
    m_toolBar->updateDeployableUnits(view);
}

void GameWindowView::updateDeployedUnits(const client::UpdateDeployedUnitsRequest& view)
{
    m_map->updateDeployedUnits(view);
}

void GameWindowView::stopUnitDeployment(const client::StopUnitDeploymentRequest& view)
{
    // Both parts end the deployment before the controller, which was made over the two of them, is
    // retired.
    m_toolBar->stopUnitDeployment(view);
    m_map->stopUnitDeployment(view);
    retireController(m_deploymentController);
}

void GameWindowView::updateCombatMove(const client::UpdateCombatMoveRequest& view)
{
    m_map->updateCombatMove(view);
    m_toolBar->updateCombatMove(view);
}

void GameWindowView::updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view)
{
    m_map->updateNonCombatMove(view);
    m_toolBar->updateNonCombatMove(view);
}

// Updates of territories, units and the view go to the map alone, whereas the updates of moves go
// to the tool bar as well.
void GameWindowView::updateTerritory(const client::UpdateTerritoryRequest& view)
{
    m_map->updateTerritory(view);
}

void GameWindowView::updateUnit(const client::UpdateUnitRequest& view)
{
    m_map->updateUnit(view);
}

void GameWindowView::updateView(const client::UpdateViewRequest& view)
{
    m_map->updateView(view);
}
