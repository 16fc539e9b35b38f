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
#include "gui/app/GuiInterface.h"
#include "gui/app/GuiMapServices.h"
#include "gui/app/ToolBarController.h"
#include "gui/map/GameMap.h"
#include "gui/tools/ToolBar.h"

namespace {

constexpr uint32_t NULL_TEXT = 0;
// The phases' texts, from research (ActionId 2) to the collection of income (8).
constexpr uint32_t FIRST_PHASE = 2;
constexpr uint32_t LAST_PHASE = 8;
constexpr uint32_t FIRST_PHASE_TEXT = 31;

} // namespace

std::shared_ptr<GameWindowView> GameWindowView::create(GuiInterface& gui, const GuiMapServices& services,
    const client::OpenViewRequest& view)
{
    return std::make_shared<GameWindowView>(gui, services, view);
}

GameWindowView::GameWindowView(GuiInterface& gui, const GuiMapServices& services, const client::OpenViewRequest& view)
    : m_gui(gui)
{
    setSpaceOuter(false);
    m_map = makeGameMap(services, view);
    m_map->setReadOnly(true);
    add(m_map);
    setLayoutOption(true);
    m_toolBar = ToolBar::create(gui);
    add(m_toolBar);
    setChildMinWidth(m_toolBar, TOOL_BAR_WIDTH);
    setChildWeightedWidth(m_toolBar, 0);
    m_endAction = std::make_unique<ToolBarController>(gui);
    m_toolBar->setEndActionListener(m_endAction.get());
}

GameWindowView::~GameWindowView()
{
    if (m_toolBar)
        m_toolBar->setEndActionListener(nullptr);
}

uint32_t GameWindowView::phaseText(uint32_t actionId) noexcept
{
    if (actionId < FIRST_PHASE || actionId > LAST_PHASE)
        return NULL_TEXT;
    return FIRST_PHASE_TEXT + actionId - FIRST_PHASE;
}

void GameWindowView::setInteractive(bool local)
{
    if (local == m_interactive)
        return;
    m_map->setReadOnly(!local);
    m_interactive = local;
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

void GameWindowView::startCombatMovement(const client::StartCombatMovementRequest& view)
{
    m_toolBar->startCombatMovement(view);
}

void GameWindowView::updateCombatMovement(const client::UpdateCombatMovementRequest& view)
{
    m_toolBar->updateCombatMovement(view);
}

void GameWindowView::stopCombatMovement(const client::StopCombatMovementRequest&)
{
    m_toolBar->clearReport();
}

void GameWindowView::startCombat(const client::StartCombatRequest& view)
{
    m_map->startCombat(view);
    m_toolBar->startCombat(view);
}

void GameWindowView::updateCombat(const client::UpdateCombatRequest& view)
{
    m_map->updateCombat(view);
}

void GameWindowView::stopCombat(const client::StopCombatRequest&)
{
    m_toolBar->clearReport();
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
    m_map->stopLandBattle(view);
    m_toolBar->clearTool();
}

void GameWindowView::stopRaidBattle(const client::StopRaidBattleRequest& view)
{
    m_map->stopRaidBattle(view);
    m_toolBar->clearTool();
}

void GameWindowView::stopSeaBattle(const client::StopSeaBattleRequest& view)
{
    m_map->stopSeaBattle(view);
    m_toolBar->clearTool();
}

void GameWindowView::updateTerritory(const client::UpdateTerritoryRequest& view)
{
    m_map->updateTerritory(view);
}

void GameWindowView::updateView(const client::UpdateViewRequest& view)
{
    m_map->updateView(view);
}

// The unit markers, the moves and the deployment are drawn by the map and the tool bar once they
// take them; until then these views change nothing here.
void GameWindowView::addCombatMove(const client::AddCombatMoveRequest&) {}
void GameWindowView::addNonCombatMove(const client::AddNonCombatMoveRequest&) {}
void GameWindowView::addUnit(const client::AddUnitRequest&) {}
void GameWindowView::removeUnit(const client::RemoveUnitRequest&) {}
void GameWindowView::removeUnitMove(const client::RemoveUnitMoveRequest&) {}
void GameWindowView::startGame(const client::StartGameRequest&) {}
void GameWindowView::startNonCombatMovement(const client::StartNonCombatMovementRequest&) {}
void GameWindowView::stopNonCombatMovement(const client::StopNonCombatMovementRequest&) {}
void GameWindowView::startUnitDeployment(const client::StartUnitDeploymentRequest&) {}
void GameWindowView::updateDeployableUnits(const client::UpdateDeployableUnitsRequest&) {}
void GameWindowView::updateDeployedUnits(const client::UpdateDeployedUnitsRequest&) {}
void GameWindowView::stopUnitDeployment(const client::StopUnitDeploymentRequest&) {}
void GameWindowView::updateCombatMove(const client::UpdateCombatMoveRequest&) {}
void GameWindowView::updateNonCombatMove(const client::UpdateNonCombatMoveRequest&) {}
void GameWindowView::updateUnit(const client::UpdateUnitRequest&) {}
