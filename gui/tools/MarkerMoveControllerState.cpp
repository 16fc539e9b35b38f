/*
 * Holds the steps that the states of a move share: sending requests, beginning, ending and
 * aborting a move, and handing over to the next state. Ending and aborting act on the context's
 * current move, which beginMove stores, so a move must have begun before either is used. A refused
 * request leaves the state in place, and the player can try again.
 */
#include "gui/tools/MarkerMoveControllerState.h"

#include "client/requests/BeginMoveResponse.h"
#include "client/requests/MoveRequests.h"
#include "gui/map/GuiServices.h"
#include "gui/map/GameMap.h"
#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/MarkerMoveWaiting.h"

MarkerMoveControllerState::MarkerMoveControllerState(MarkerMoveController& controller) noexcept
    : m_controller(&controller)
    , m_gui(&controller.getGui())
    , m_map(&controller.getGameMap())
    , m_toolBar(&controller.getToolBar())
{
}

void MarkerMoveControllerState::changeState(std::unique_ptr<MarkerMoveControllerState> next)
{
    // After this call the object is gone; callers must return without using a member.
    m_controller->setState(std::move(next));
}

void MarkerMoveControllerState::endCurrentMove()
{
    if (accepted(std::make_unique<client::EndMoveRequest>(context().currentMove)))
        changeTo<MarkerMoveWaiting>();
}

void MarkerMoveControllerState::abortCurrentMove()
{
    if (accepted(std::make_unique<client::AbortMoveRequest>(context().currentMove)))
        changeTo<MarkerMoveWaiting>();
}

bool MarkerMoveControllerState::accepted(std::unique_ptr<client::GameMasterRequest> request)
{
    // The retired check comes first, so the request is then destroyed unsent and counts as
    // refused.
    return !m_controller->isRetired() && m_gui->requestAccepted(std::move(request));
}

void MarkerMoveControllerState::send(std::unique_ptr<client::GameMasterRequest> request)
{
    accepted(std::move(request));
}

bool MarkerMoveControllerState::beginMove(const UnitId& unit)
{
    if (m_controller->isRetired())
        return false;
    // This goes to the gui directly because the answer carries the new move's id, which the plain
    // flag of accepted() would lose; hence the separate retired check.
    const auto response = m_gui->doBeginMoveRequest(std::make_unique<client::BeginMoveRequest>(unit));
    // A missing response counts as a refusal, and the id of the earlier move stays in the context.
    if (!response || !response->isAccepted())
        return false;
    context().currentMove = response->getUnitMoveId();
    return true;
}

void MarkerMoveControllerState::setCursor(int cursor)
{
    m_map->setCursor(m_gui->getCursor(cursor));
}

MarkerMoveContext& MarkerMoveControllerState::context()
{
    return MarkerMoveContext::instance();
}
