/*
 * Connects the messages of the map and the tool bar to the state pattern behind a move. The
 * constructor subscribes one handler for each input and then installs the waiting state; from
 * there each handler only forwards to the current state. States replace themselves through
 * setState, so a forwarded call may return after its state has been deleted. The stored
 * subscriptions are used again to unsubscribe, either on retirement or in the destructor.
 */
#include "gui/tools/MarkerMoveController.h"

#include "gui/map/AbortMoveMessage.h"
#include "gui/map/ChangeMoveSizeMessage.h"
#include "gui/map/EndMoveMessage.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/map/MoveAbortUnloadMessage.h"
#include "gui/map/MoveStartMessage.h"
#include "gui/map/MoveStartUnloadMessage.h"
#include "gui/tools/MarkerMoveWaiting.h"

MarkerMoveController::MarkerMoveController(GuiServices& gui, GameMap& map, ToolBar& toolBar)
    : m_gui(&gui)
    , m_map(&map)
    , m_toolBar(&toolBar)
    , m_subscriptions(makeSubscriptions())
{
    // The handlers use m_state unchecked, so no input may be posted between this loop and the
    // first setState.
    for (const auto& [key, subscription] : m_subscriptions)
        Messenger::instance().subscribe(key, subscription);
    try {
        // The state's constructor reads the gui, map and tool bar back through this controller, so
        // those members must be set by now.
        setState(std::make_unique<MarkerMoveWaiting>(*this));
    } catch (...) {
        // The destructor does not run when a constructor throws; without this the messenger would
        // keep subscriptions to a dead object.
        unsubscribe();
        throw;
    }
}

MarkerMoveController::~MarkerMoveController()
{
    // A retired controller has already removed its subscriptions in retired().
    if (!isRetired())
        unsubscribe();
}

void MarkerMoveController::retired() noexcept
{
    unsubscribe();
}

void MarkerMoveController::unsubscribe() noexcept
{
    for (const auto& [key, subscription] : m_subscriptions)
        Messenger::instance().unsubscribe(key, subscription);
}

// Called from the initialiser list: it reads m_map and m_toolBar, so both must stay declared
// before m_subscriptions.
std::vector<std::pair<PublisherKey, MessengerSubscription>> MarkerMoveController::makeSubscriptions()
{
    const PublisherKey map = m_map;
    const PublisherKey bar = m_toolBar;
    // Each entry pairs a publisher with a handler. EndMoveMessage comes from both publishers and
    // so has two entries; a handler listed under the wrong key would miss its message.
    return {
        {map, MessengerSubscription(this, &MarkerMoveController::mobilizedMarkerChosen)},
        {map, MessengerSubscription(this, &MarkerMoveController::gameSpaceChosen)},
        {map, MessengerSubscription(this, &MarkerMoveController::markerMoveChosen)},
        {map, MessengerSubscription(this, &MarkerMoveController::changeMoveSize)},
        {bar, MessengerSubscription(this, &MarkerMoveController::toolEndMove)},
        {map, MessengerSubscription(this, &MarkerMoveController::mapEndMove)},
        {bar, MessengerSubscription(this, &MarkerMoveController::abortMove)},
        {bar, MessengerSubscription(this, &MarkerMoveController::moveStart)},
        {bar, MessengerSubscription(this, &MarkerMoveController::moveStartUnload)},
        {bar, MessengerSubscription(this, &MarkerMoveController::moveAbortUnload)},
    };
}

// The next state is fully constructed before the old one is destroyed, so the old destructor runs
// last and can undo what the new constructor set up. Handing in the current state again is
// ignored, as the assignment would delete the very object it is to keep.
void MarkerMoveController::setState(std::unique_ptr<MarkerMoveControllerState> next)
{
    if (next.get() != m_state.get())
        m_state = std::move(next);
}

// The state may be deleted during the call, so here and in the handlers below nothing uses it
// afterwards.
void MarkerMoveController::mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message, PublisherKey)
{
    m_state->mobilizedMarkerChosen(message);
}

void MarkerMoveController::gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey)
{
    m_state->gameSpaceChosen(message);
}

void MarkerMoveController::markerMoveChosen(const MarkerMoveChosenMessage& message, PublisherKey)
{
    m_state->markerMoveChosen(message);
}

void MarkerMoveController::changeMoveSize(const ChangeMoveSizeMessage& message, PublisherKey)
{
    m_state->changeMoveSize(message);
}

void MarkerMoveController::toolEndMove(const EndMoveMessage& message, PublisherKey)
{
    m_state->endMove(message);
}

// Both end handlers lead to the same endMove, so a state cannot tell the button from the size
// handle.
void MarkerMoveController::mapEndMove(const EndMoveMessage& message, PublisherKey)
{
    m_state->endMove(message);
}

void MarkerMoveController::abortMove(const AbortMoveMessage& message, PublisherKey)
{
    m_state->abortMove(message);
}

void MarkerMoveController::moveStart(const MoveStartMessage& message, PublisherKey)
{
    m_state->moveStart(message);
}

void MarkerMoveController::moveStartUnload(const MoveStartUnloadMessage& message, PublisherKey)
{
    m_state->moveStartUnload(message);
}

void MarkerMoveController::moveAbortUnload(const MoveAbortUnloadMessage& message, PublisherKey)
{
    m_state->moveAbortUnload(message);
}
