#include "gui/app/GameWindow.h"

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
#include "client/requests/GameRequests.h"
#include "client/requests/JoinGameRequest.h"
#include "gui/app/GameFileRequester.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GameWindowView.h"
#include "gui/app/GuiInterface.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/TiledBackFill.h"

#include <algorithm>

namespace {

constexpr int SELECT_CURSOR = 0;

} // namespace

GameWindow::GameWindow(GuiInterface& gui)
    : ReActionWindow(gui.getGameScreen(), true)
    , m_gui(gui)
{
    m_fileRequester = std::make_unique<GameFileRequester>(*this);
    m_backFill = std::make_unique<TiledBackFill>(BANNER, *gui.getGameScreen());
    auto root = ReActionRootLayout::create(*gui.getGameScreen());
    root->setSpaceOuter(false);
    root->setSpaceInner(false);
    root->setOrientation(ReActionLayout::HORIZONTAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::CENTRE);
    setRootLayout(root);
    m_idleLayout = ReActionLayout::create(*m_backFill);
    m_idleLayout->setBevelStyle(ReActionLayout::GROUP_FRAME);
    root->add(m_idleLayout);
    setDefaultCursor(gui.getCursor(SELECT_CURSOR));
}

GameWindow::~GameWindow()
{
    dropView();
    close();
}

GameMap* GameWindow::getGameMap() const noexcept
{
    return m_view ? m_view->getGameMap() : nullptr;
}

ToolBar* GameWindow::getToolBar() const noexcept
{
    return m_view ? m_view->getToolBar() : nullptr;
}

bool GameWindow::isLocalNation(const NationId& nation) const
{
    return std::find(m_localNations.begin(), m_localNations.end(), nation) != m_localNations.end();
}

bool GameWindow::joinGame(const std::vector<NationId>& nations)
{
    auto request = std::make_unique<client::JoinGameRequest>();
    for (const NationId& nation : nations)
        request->addNation(nation);
    if (!m_gui.requestAccepted(std::move(request)))
        return false;
    m_localNations = nations;
    return true;
}

bool GameWindow::leaveGame()
{
    if (!m_gui.requestAccepted(std::make_unique<client::LeaveGameRequest>()))
        return false;
    m_localNations.clear();
    return true;
}

void GameWindow::openView(const client::OpenViewRequest& view)
{
    if (m_view)
        return;
    auto made = GameWindowView::create(m_gui, view);
    const auto root = getRootLayout();
    root->remove(m_idleLayout);
    root->add(made);
    m_view = std::move(made);
    reattach();
    m_view->refresh();
    reattach();
}

void GameWindow::closeView()
{
    if (!m_view)
        return;
    dropView();
    m_fileNamed = false;
    reattach();
}

void GameWindow::dropView()
{
    if (!m_view)
        return;
    const auto root = getRootLayout();
    root->remove(m_view);
    // The running handler may be one of the view's own.
    m_view->retire();
    m_gui.deleteLater(std::move(m_view));
    root->add(m_idleLayout);
}

void GameWindow::updateTurn(const client::UpdateTurnRequest& view)
{
    if (!m_view)
        return;
    m_view->setInteractive(isLocalNation(view.getNationId()));
    m_view->updateTurn(view);
}

void GameWindow::setRefugeWanted(bool wanted)
{
    if (m_view)
        m_view->setRefugeWanted(wanted);
}

void GameWindow::refresh()
{
    if (m_view)
        m_view->refresh();
}

void GameWindow::addChatText(const client::AddChatTextRequest& view)
{
    if (m_view)
        m_view->addChatText(view);
}

void GameWindow::addCombatMove(const client::AddCombatMoveRequest& view)
{
    if (m_view)
        m_view->addCombatMove(view);
}

void GameWindow::addNonCombatMove(const client::AddNonCombatMoveRequest& view)
{
    if (m_view)
        m_view->addNonCombatMove(view);
}

void GameWindow::addUnit(const client::AddUnitRequest& view)
{
    if (m_view)
        m_view->addUnit(view);
}

void GameWindow::removeUnit(const client::RemoveUnitRequest& view)
{
    if (m_view)
        m_view->removeUnit(view);
}

void GameWindow::removeUnitMove(const client::RemoveUnitMoveRequest& view)
{
    if (m_view)
        m_view->removeUnitMove(view);
}

void GameWindow::startCombat(const client::StartCombatRequest& view)
{
    if (m_view)
        m_view->startCombat(view);
}

void GameWindow::startCombatMovement(const client::StartCombatMovementRequest& view)
{
    if (m_view)
        m_view->startCombatMovement(view);
}

void GameWindow::startGame(const client::StartGameRequest& view)
{
    if (m_view)
        m_view->startGame(view);
}

void GameWindow::startLandBattle(const client::StartLandBattleRequest& view)
{
    if (m_view)
        m_view->startLandBattle(view);
}

void GameWindow::startNonCombatMovement(const client::StartNonCombatMovementRequest& view)
{
    if (m_view)
        m_view->startNonCombatMovement(view);
}

void GameWindow::startRaidBattle(const client::StartRaidBattleRequest& view)
{
    if (m_view)
        m_view->startRaidBattle(view);
}

void GameWindow::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    if (m_view)
        m_view->startSeaBattle(view);
}

void GameWindow::startUnitDeployment(const client::StartUnitDeploymentRequest& view)
{
    if (m_view)
        m_view->startUnitDeployment(view);
}

void GameWindow::stopCombat(const client::StopCombatRequest& view)
{
    if (m_view)
        m_view->stopCombat(view);
}

void GameWindow::stopCombatMovement(const client::StopCombatMovementRequest& view)
{
    if (m_view)
        m_view->stopCombatMovement(view);
}

void GameWindow::stopLandBattle(const client::StopLandBattleRequest& view)
{
    if (m_view)
        m_view->stopLandBattle(view);
}

void GameWindow::stopNonCombatMovement(const client::StopNonCombatMovementRequest& view)
{
    if (m_view)
        m_view->stopNonCombatMovement(view);
}

void GameWindow::stopRaidBattle(const client::StopRaidBattleRequest& view)
{
    if (m_view)
        m_view->stopRaidBattle(view);
}

void GameWindow::stopSeaBattle(const client::StopSeaBattleRequest& view)
{
    if (m_view)
        m_view->stopSeaBattle(view);
}

void GameWindow::stopUnitDeployment(const client::StopUnitDeploymentRequest& view)
{
    if (m_view)
        m_view->stopUnitDeployment(view);
}

void GameWindow::updateCombat(const client::UpdateCombatRequest& view)
{
    if (m_view)
        m_view->updateCombat(view);
}

void GameWindow::updateCombatMove(const client::UpdateCombatMoveRequest& view)
{
    if (m_view)
        m_view->updateCombatMove(view);
}

void GameWindow::updateCombatMovement(const client::UpdateCombatMovementRequest& view)
{
    if (m_view)
        m_view->updateCombatMovement(view);
}

void GameWindow::updateDeployableUnits(const client::UpdateDeployableUnitsRequest& view)
{
    if (m_view)
        m_view->updateDeployableUnits(view);
}

void GameWindow::updateDeployedUnits(const client::UpdateDeployedUnitsRequest& view)
{
    if (m_view)
        m_view->updateDeployedUnits(view);
}

void GameWindow::updateNonCombatMove(const client::UpdateNonCombatMoveRequest& view)
{
    if (m_view)
        m_view->updateNonCombatMove(view);
}

void GameWindow::updateTerritory(const client::UpdateTerritoryRequest& view)
{
    if (m_view)
        m_view->updateTerritory(view);
}

void GameWindow::updateUnit(const client::UpdateUnitRequest& view)
{
    if (m_view)
        m_view->updateUnit(view);
}

void GameWindow::updateView(const client::UpdateViewRequest& view)
{
    if (m_view)
        m_view->updateView(view);
}

