/*
 * Spreads the units a nation has bought over the board in two stages. Entry copies the model's
 * reserve into m_deployments, and deploying or recalling then changes that list and the placement
 * view but not the model. A deployment first needs a producer, found by landProducer or
 * seaProducer, whose remaining room comes from the referee's limit less what the list already
 * holds. Ending the action empties the reserve, turns the placements into stacks on the board and
 * moves on to the income collection.
 */
#include "server/sequence/PlaceUnitsState.h"

#include "server/model/CombatUnit.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/CollectIncomeState.h"

#include <boost/statechart/transition.hpp>

#include <memory>

namespace {

// Compared with the referee's placement limit. spareRoom hands it back as it is, so a complex
// without limit passes each test for room however much was placed.
constexpr uint32_t NO_LIMIT = 999;

// Units are placed and recalled one at a time.
constexpr uint32_t ONE_UNIT = 1;

// Compares ids, not addresses, so two Nation objects with one id count as the same nation. Neither
// pointer may be null.
bool sameNation(const Nation* first, const Nation* second)
{
    return first->nationId() == second->nationId();
}

} // namespace

PlaceUnitsState::PlaceUnitsState(my_context context) : PhaseState(context)
{
    // The reserve itself stays in the model until the action ends. Saving is given the model and
    // not this list.
    for (auto units = m_model.reservedUnits(); units.hasNext();) {
        const ReservedUnit* unit = units.next();
        m_deployments.addDeployable(unit->unitType(), unit->count(), unit->nation());
    }
    m_bridge.startDeployment(m_deployments);
    announceTurn();
}

void PlaceUnitsState::exit()
{
    m_bridge.stopDeployment();
}

PlaceUnitsState::result PlaceUnitsState::react(const DeployUnitEvent& event)
{
    // The request's territory is looked up inside decide, so a look-up that throws becomes a
    // refusal.
    if (!decide([&] { return deploy(event.request()); }))
        return discard_event();
    showPlacements();
    event.response().setAccepted();
    m_bridge.refresh();
    return discard_event();
}

PlaceUnitsState::result PlaceUnitsState::react(const EndActionEvent& event)
{
    // Units left unplaced are lost because the reserve is emptied whole and only placements reach
    // the board: with 5 bought and 3 placed, 2 vanish.
    m_model.clearReservedUnits();
    for (auto placements = m_deployments.placements(); placements->hasNext();)
        placeUnits(*placements->next());
    event.response().setAccepted();
    // The transition destroys this state and m_deployments with it, so it has to come last.
    return transit<CollectIncomeState>();
}

PlaceUnitsState::result PlaceUnitsState::react(const GetPurchasedUnitsEvent& event)
{
    event.response().setNation(m_nation->nationId());
    // Answers from the phase's own list, where listPurchasedUnits of the base would walk the
    // model's reserve.
    for (auto deployables = m_deployments.deployables(); deployables->hasNext();) {
        const Deployable* deployable = deployables->next();
        event.response().addUnit(deployable->unitType(), deployable->count());
    }
    event.response().setAccepted();
    return discard_event();
}

PlaceUnitsState::result PlaceUnitsState::react(const RecallUnitEvent& event)
{
    const RecallUnitRequest& request = event.request();
    const bool recalled = decide([&] {
        return request.getCount() == ONE_UNIT
            && m_deployments.recallUnit(request.getUnitType(), m_model.territory(request.getTerritoryId()));
    });
    if (!recalled)
        return discard_event();
    showPlacements();
    event.response().setAccepted();
    m_bridge.refresh();
    return discard_event();
}

bool PlaceUnitsState::deploy(const DeployUnitRequest& request)
{
    if (request.getCount() != ONE_UNIT)
        return false;
    Territory& territory = *m_model.territory(request.getTerritoryId());
    const UnitType& type = request.getUnitType();
    // For land the producer is the territory itself; for a sea zone it is a neighbouring
    // territory, so deployUnit is given both.
    Territory* producer = m_referee.isSea(territory.territoryType()) ? seaProducer(type, territory)
                                                                     : landProducer(type, territory);
    return producer && m_deployments.deployUnit(type, &territory, producer);
}

Territory* PlaceUnitsState::landProducer(const UnitType& type, Territory& land)
{
    if (!m_referee.isCurrentNation(land.owner()) || land.isConquered())
        return nullptr;
    // A complex placed in this phase is no complex yet: the territory takes nothing else.
    if (!m_referee.hasIndustrialComplex(land))
        return type == UnitType::NEW_COMPLEX && !m_deployments.isPlaced(type, &land) ? &land : nullptr;
    if (m_referee.isSeaUnit(type) || type == UnitType::NEW_COMPLEX)
        return nullptr;
    // A gun placed in this phase is not on the board yet, so both the referee and the list are
    // asked; either one rules out a second gun.
    if (type == UnitType::AA_GUN && (m_referee.hasAntiaircraftGun(land) || m_deployments.isPlaced(type, &land)))
        return nullptr;
    return spareRoom(land) >= ONE_UNIT ? &land : nullptr;
}

// Among the complexes beside the zone that have room, the one with the most room left, the larger
// limit on a tie, the earlier one on a full tie; a complex without limit at once.
Territory* PlaceUnitsState::seaProducer(const UnitType& type, Territory& zone)
{
    if (!m_referee.isSeaUnit(type) || m_referee.isHostileToCurrent(zone))
        return nullptr;
    Territory* chosen = nullptr;
    uint32_t chosenSpare = 0;
    uint32_t chosenLimit = 0;
    std::unique_ptr<Terrain> neighbours(m_model.adjacentTerritories(zone));
    while (neighbours->hasNext()) {
        Territory* neighbour = neighbours->next();
        if (!mayProduce(*neighbour))
            continue;
        const uint32_t limit = m_referee.placementLimit(*neighbour);
        if (limit == NO_LIMIT)
            return neighbour;
        const uint32_t spare = spareRoom(*neighbour);
        // Candidates with spare 2 of 4, 3 of 3, 3 of 5 and 3 of 5 again are chosen in turn up to
        // the third; the fourth changes nothing. mayProduce has dropped full complexes, so the
        // first candidate beats the starting zero.
        if (spare > chosenSpare || (spare == chosenSpare && limit > chosenLimit)) {
            chosen = neighbour;
            chosenSpare = spare;
            chosenLimit = limit;
        }
    }
    return chosen;
}

bool PlaceUnitsState::mayProduce(Territory& territory)
{
    return m_referee.isCurrentNation(territory.owner()) && !territory.isConquered()
        && m_referee.hasIndustrialComplex(territory) && spareRoom(territory) != 0;
}

uint32_t PlaceUnitsState::spareRoom(Territory& territory)
{
    const uint32_t limit = m_referee.placementLimit(territory);
    if (limit == NO_LIMIT)
        return NO_LIMIT;
    const uint32_t placed = m_deployments.countPlaced(&territory);
    // The values are unsigned, so a plain subtraction would wrap when more is placed than the
    // limit allows: limit 3 with 1 placed gives 2, with 5 placed gives 0.
    return limit > placed ? limit - placed : 0;
}

void PlaceUnitsState::placeUnits(const Deployment& placement)
{
    std::unique_ptr<CombatForce> stacks(m_model.territoryUnits(*placement.territory()));
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        // Two units joining a stack of 3 make it 5, and the search ends at the first match. A
        // stack with cargo is passed over, so without an empty like stack the units get a new one
        // below.
        if (sameNation(stack->nation(), placement.nation()) && stack->unitType() == placement.unitType()
            && !stack->hasCargo()) {
            stack->increase(placement.count());
            m_bridge.updateUnit(stack);
            return;
        }
    }
    CombatUnit* stack =
        m_model.createCombatUnit(placement.unitType(), placement.nation(), placement.count(), placement.territory());
    m_bridge.addUnit(stack, placement.territory());
}

void PlaceUnitsState::showPlacements()
{
    m_bridge.updateDeployment(m_deployments);
}
