/*
 * Turns territory clicks on the map into requests to begin a battle. The map is both the source of
 * the clicks and the key of the subscription, which lasts from construction until retirement or
 * destruction, whichever comes first.
 */
#include "gui/tools/BattleSiteController.h"

#include "client/requests/BattleRequests.h"
#include "gui/map/GuiServices.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"

namespace {

constexpr int SELECT_CURSOR = 0;

} // namespace

BattleSiteController::BattleSiteController(GuiServices& gui, GameMap& map)
    : m_gui(&gui)
    , m_map(&map)
{
    m_map->setCursor(m_gui->getCursor(SELECT_CURSOR));
    Messenger::instance().subscribe(m_map, MessengerSubscription(this, &BattleSiteController::gameSpaceChosen));
}

BattleSiteController::~BattleSiteController()
{
    unsubscribe();
}

// Nothing for what is gone already.
void BattleSiteController::unsubscribe() noexcept
{
    // Key, object and method must be the same as in the constructor's subscribe for the entry to
    // be found.
    Messenger::instance().unsubscribe(m_map, MessengerSubscription(this, &BattleSiteController::gameSpaceChosen));
}

void BattleSiteController::gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey)
{
    const TerritoryId territory = message.getGameSpace()->getTerritoryId();
    m_gui->requestAccepted(std::make_unique<client::BeginBattleRequest>(territory));
}
