/*
 * Shows one of two layouts under a common root: the idle banner or a GameWindowView. openView
 * swaps the view in and dropView swaps it out, and m_view doubles as the mark of which one is
 * shown. Views from the core pass through here to m_view and are dropped while it is null.
 * joinGame and leaveGame maintain the local nations, from which updateTurn decides whether the map
 * takes input.
 */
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
    // Made before the idle layout, which is created from it further down.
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
    // A view that is still open is retired and handed on before the window closes and the members
    // go.
    dropView();
    close();
}

// Null while the banner is shown, so callers have to check; the same holds for getToolBar.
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
    // Replaces the whole list: after joining with Germany and then with Japan alone, only Japan
    // counts as local here.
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
    // The refresh stands between two reattach calls: the view is in the window's layout before it
    // runs, and the layout is attached again after it.
    reattach();
    m_view->refresh();
    reattach();
}

void GameWindow::closeView()
{
    if (!m_view)
        return;
    dropView();
    // The local nations are kept: closing a view is not leaving the game, and only joinGame and
    // leaveGame change them.
    m_fileNamed = false;
    reattach();
}

// Puts the banner back without a reattach. closeView adds that call; the destructor does without
// it, as it closes the window next.
void GameWindow::dropView()
{
    if (!m_view)
        return;
    const auto root = getRootLayout();
    // The order matters: the layout lets go of the view and retire is called while m_view still
    // holds it, and only then does ownership pass to deleteLater.
    root->remove(m_view);
    // The running handler may be one of the view's own.
    m_view->retire();
    m_gui.deleteLater(std::move(m_view));
    root->add(m_idleLayout);
    // The banner is back as the window opened with it, numbered afresh.
    invalidate();
}

void GameWindow::updateTurn(const client::UpdateTurnRequest& view)
{
    if (!m_view)
        return;
    // Set before the view hears of the turn, so the map is already open or locked for the new
    // nation when the tool bar's texts change.
    m_view->setInteractive(isLocalNation(view.getNationId()));
    m_view->updateTurn(view);
}

// A wish that comes while no view is open is not remembered, so a view opened later does not learn
// of it.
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

// Defines one forwarding method for each entry of ZEL_GAME_VIEW_ENTRIES, the same list from which
// the header declares them. A new entry therefore needs a method of that name in GameWindowView,
// and its view class must be complete or at least declared here.
#define ZEL_GAME_VIEW_ENTRY(name, View)                                                                                \
    void GameWindow::name(const client::View& view)                                                                    \
    {                                                                                                                  \
        if (m_view)                                                                                                    \
            m_view->name(view);                                                                                        \
    }
ZEL_GAME_VIEW_ENTRIES(ZEL_GAME_VIEW_ENTRY)
#undef ZEL_GAME_VIEW_ENTRY

