/*
 * Turns clicks into requests to deploy or recall single units. Map clicks arrive under the map's
 * key, the choice of type under the tool bar's key, and the two meet in m_chosenType: the tool bar
 * messages set or clear it, a territory click reads it. Recalling does not depend on it, since the
 * marker names its own type. Nothing is changed on the map here.
 */
#include "gui/tools/DeploymentController.h"

#include "client/requests/GameRequests.h"
#include "gui/map/GuiServices.h"
#include "gui/map/DeployableUnitChosenMessage.h"
#include "gui/map/DeployedMarker.h"
#include "gui/map/DeployedMarkerChosenMessage.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/UnitsDeployedMessage.h"
#include "gui/tools/ToolBar.h"

namespace {

constexpr int SELECT_CURSOR = 0;
// Every click places or takes back one unit.
constexpr uint32_t ONE_UNIT = 1;

} // namespace

DeploymentController::DeploymentController(GuiServices& gui, GameMap& map, ToolBar& toolBar)
    : m_gui(gui)
    , m_map(map)
    , m_toolBar(toolBar)
{
    m_map.setCursor(m_gui.getCursor(SELECT_CURSOR));
    Messenger& messenger = Messenger::instance();
    // Each subscription needs its counterpart in unsubscribe, with the same key and method; one
    // left behind would still point to this controller after its destruction.
    messenger.subscribe(&m_map, MessengerSubscription(this, &DeploymentController::deployedMarkerChosen));
    messenger.subscribe(&m_map, MessengerSubscription(this, &DeploymentController::gameSpaceChosen));
    messenger.subscribe(&m_toolBar, MessengerSubscription(this, &DeploymentController::deployableUnitChosen));
    messenger.subscribe(&m_toolBar, MessengerSubscription(this, &DeploymentController::unitsDeployed));
}

DeploymentController::~DeploymentController()
{
    unsubscribe();
}

// Nothing for what is gone already.
void DeploymentController::unsubscribe() noexcept
{
    Messenger& messenger = Messenger::instance();
    messenger.unsubscribe(&m_map, MessengerSubscription(this, &DeploymentController::deployedMarkerChosen));
    messenger.unsubscribe(&m_map, MessengerSubscription(this, &DeploymentController::gameSpaceChosen));
    messenger.unsubscribe(&m_toolBar, MessengerSubscription(this, &DeploymentController::deployableUnitChosen));
    messenger.unsubscribe(&m_toolBar, MessengerSubscription(this, &DeploymentController::unitsDeployed));
}

void DeploymentController::deployedMarkerChosen(const DeployedMarkerChosenMessage& message, PublisherKey)
{
    const DeployedMarker& marker = *message.getMarker();
    // Type and territory are taken from the marker as values, so the request does not refer to the
    // marker.
    const UnitType type = marker.getUnitType();
    const TerritoryId territory = marker.getGameSpace()->getTerritoryId();
    m_gui.requestAccepted(std::make_unique<client::RecallUnitRequest>(type, ONE_UNIT, territory));
}

void DeploymentController::gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey)
{
    // Without a choice a territory click does nothing. The choice outlasts the click: after
    // choosing infantry, clicks on two territories send two requests for one infantry each.
    if (!m_chosenType)
        return;
    const UnitType type = *m_chosenType;
    const TerritoryId territory = message.getGameSpace()->getTerritoryId();
    m_gui.requestAccepted(std::make_unique<client::DeployUnitRequest>(type, ONE_UNIT, territory));
}

void DeploymentController::deployableUnitChosen(const DeployableUnitChosenMessage& message, PublisherKey)
{
    // Replaces any earlier choice, so only the latest type is placed.
    m_chosenType = message.getUnitType();
}

void DeploymentController::unitsDeployed(const UnitsDeployedMessage&, PublisherKey)
{
    // With the choice cleared, territory clicks send nothing until the chooser names a type again;
    // markers can still be clicked to recall units.
    m_chosenType.reset();
}
