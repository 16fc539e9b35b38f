// The Referee's territory, team and movement rules: questions only, nothing changes.

#include "server/rules/Referee.h"

#include "foundation/ids/bad_id.h"
#include "server/model/GameModel.h"
#include "server/rules/TurnSequence.h"

#include <memory>

namespace {

// placementLimit returns this as an ordinary count, so code that compares a number of units with
// the limit needs no special case for it.
constexpr uint32_t NO_PLACEMENT_LIMIT = 999;
// Inclusive: isWithinRocketRange still accepts a territory at distance 3 and gives up at distance
// 4.
constexpr uint32_t ROCKET_RANGE = 3;
constexpr uint32_t NEUTRALITY_COST = 3;

// Team number of a nation, where 0 stands for no team. Callers compare the numbers with one
// another and with 0, so a nation added to the game stays without allies until it is listed here.
uint32_t teamOf(const NationId& nation)
{
    if (nation == NationId::GERMANY || nation == NationId::JAPAN)
        return 1;
    if (nation == NationId::UNITED_KINGDOM || nation == NationId::UNITED_STATES
        || nation == NationId::SOVIET_UNION)
        return 2;
    return 0;
}

// The border between the two sea zones, crossed either way.
bool crosses(Territory& from, Territory& to, const TerritoryId& first, const TerritoryId& second)
{
    // With first T20 and second T52, both a move from T20 to T52 and one from T52 to T20 match; a
    // move from T20 to some third zone does not.
    const TerritoryId& a = from.territoryId();
    const TerritoryId& b = to.territoryId();
    return (a == first && b == second) || (a == second && b == first);
}

} // namespace

// Compares ids rather than addresses, so two objects for one nation count as the same. Both
// pointers are followed unchecked and must not be null.
bool Referee::sameNation(const Nation* first, const Nation* second)
{
    return first->nationId() == second->nationId();
}

bool Referee::isComplex(const UnitType& type)
{
    return type == UnitType::COMPLEX || type == UnitType::NEW_COMPLEX;
}

// The test against 0 keeps nations without a team from being allied through their equal numbers.
// NEUTRAL is therefore not allied even with itself, while GERMANY is allied with itself as well as
// with JAPAN.
bool Referee::sameTeam(const NationId& first, const NationId& second) const
{
    uint32_t team = teamOf(first);
    return team != 0 && team == teamOf(second);
}

bool Referee::isAlly(Nation* first, Nation* second) const
{
    return sameTeam(first->nationId(), second->nationId());
}

// The plain opposite of isAlly, with no third answer: NEUTRAL comes out as an enemy of every
// nation, itself included.
bool Referee::isEnemy(Nation* first, Nation* second) const
{
    return !isAlly(first, second);
}

bool Referee::isAllyOfCurrent(Nation* nation) const
{
    return isAlly(nation, current());
}

bool Referee::isEnemyOfCurrent(Nation* nation) const
{
    return !isAllyOfCurrent(nation);
}

bool Referee::isCurrentNation(Nation* nation) const
{
    return isCurrentNation(nation->nationId());
}

bool Referee::isCurrentNation(const NationId& nation) const
{
    return current()->nationId() == nation;
}

// Searches by original owner, so a capital is found even while another nation holds it. The result
// is never null: a nation without a capital ends in bad_id, which handoverFor counts on to stop a
// capture before it changes anything.
Territory* Referee::capital(const NationId& nation) const
{
    std::unique_ptr<Terrain> territories(m_model.territories());
    while (territories->hasNext()) {
        Territory* territory = territories->next();
        if (territory->isCapital() && territory->originalOwner()->nationId() == nation)
            return territory;
    }
    throw bad_id(NationId::NAME);
}

// Stricter about the holder than isCapitalLost: a capital held by an ally counts as lost here,
// because the owner must be the original nation itself. Throws bad_id through capital when the
// nation has none.
bool Referee::hasLostCapital(Nation* nation) const
{
    Territory* territory = capital(nation->nationId());
    return !sameNation(territory->owner(), territory->originalOwner());
}

bool Referee::isLand(const TerritoryType& type) const
{
    return type == TerritoryType::LAND;
}

bool Referee::isSea(const TerritoryType& type) const
{
    return type == TerritoryType::SEA;
}

// Both owners must be neutral. Once a nation captures a neutral territory the current owner
// differs, and the territory is no longer neutral although its original owner stays the same.
bool Referee::isNeutral(Territory& territory) const
{
    return territory.originalOwner()->nationId() == NationId::NEUTRAL
        && territory.owner()->nationId() == NationId::NEUTRAL;
}

bool Referee::isAttacked(Territory& territory) const
{
    return territory.isAttacked();
}

bool Referee::hasBattlePlan(Territory& territory) const
{
    return m_model.hasBattlePlan(territory);
}

uint32_t Referee::countBattlePlans() const
{
    std::unique_ptr<BattlePlanIterator> plans(m_model.battlePlans());
    uint32_t count = 0;
    // The loop step moves the iterator on; without it hasNext would stay true and the loop would
    // not end.
    for (; plans->hasNext(); plans->next())
        ++count;
    return count;
}

// True as soon as one stack satisfies the predicate, false for a territory without stacks. The
// template is defined in this source file, so a use from another one would not link.
template <typename Predicate>
bool Referee::anyStack(Territory& territory, Predicate predicate) const
{
    std::unique_ptr<CombatForce> stacks(m_model.territoryUnits(territory));
    while (stacks->hasNext())
        if (predicate(stacks->next()))
            return true;
    return false;
}

// Looks at the type alone: a gun counts whichever nation it belongs to.
bool Referee::hasAntiaircraftGun(Territory& territory) const
{
    return hasUnitOfType(territory, UnitType::AA_GUN);
}

bool Referee::hasIndustrialComplex(Territory& territory) const
{
    return anyStack(territory, [](CombatUnit* unit) { return isComplex(unit->unitType()); });
}

bool Referee::hasUnitOfType(Territory& territory, const UnitType& type) const
{
    return anyStack(territory, [&](CombatUnit* unit) { return unit->unitType() == type; });
}

// The first complex found settles the answer. A COMPLEX still held by its origin nation gives 999;
// a captured one, or a NEW_COMPLEX, gives the territory's value; without a complex nothing can be
// placed and the answer is 0.
uint32_t Referee::placementLimit(Territory& territory) const
{
    std::unique_ptr<CombatForce> stacks(m_model.territoryUnits(territory));
    while (stacks->hasNext()) {
        CombatUnit* unit = stacks->next();
        if (!isComplex(unit->unitType()))
            continue;
        if (unit->unitType() == UnitType::COMPLEX && sameNation(unit->nation(), unit->originNation()))
            return NO_PLACEMENT_LIMIT;
        // A complex in a territory worth 0 still allows one unit; in a territory worth 3 it allows
        // three.
        return territory.value() == 0 ? 1 : territory.value();
    }
    return 0;
}

bool Referee::unitCanMove(CombatUnit& unit) const
{
    return unit.movesLeft() != 0;
}

bool Referee::cargoCanMove(CombatUnitCargo& cargo) const
{
    return cargo.movesLeft() != 0;
}

// The order of the tests matters. Impassable territory is refused first, so it stops aircraft too;
// aircraft then pass over land and sea alike, and the remaining types need a territory of their
// own kind.
bool Referee::mayEnter(Territory& territory, const UnitType& type) const
{
    if (territory.isImpassable())
        return false;
    if (isAirUnit(type))
        return true;
    if (isLand(territory.territoryType()))
        return isLandUnit(type);
    if (isSea(territory.territoryType()))
        return isSeaUnit(type);
    return false;
}

// A stack that fights for a nation not allied with the given one; complexes and
// anti-aircraft guns never fight for a territory.
bool Referee::isForeignForce(CombatUnit* unit, Nation* nation) const
{
    return !isComplex(unit->unitType()) && unit->unitType() != UnitType::AA_GUN
        && !isAlly(unit->nation(), nation);
}

// An unallied owner alone does not make land hostile: a force must stand there too, so land held
// by just a complex or a gun is not hostile. At sea the owner is not asked, and sea units alone
// count.
bool Referee::isHostile(Territory& territory, Nation* nation) const
{
    if (isLand(territory.territoryType()))
        return !isAlly(territory.owner(), nation)
            && anyStack(territory, [&](CombatUnit* unit) { return isForeignForce(unit, nation); });
    if (isSea(territory.territoryType()))
        return anyStack(territory, [&](CombatUnit* unit) {
            return isSeaUnit(unit->unitType()) && !isAlly(unit->nation(), nation);
        });
    return false;
}

bool Referee::isHostileToCurrent(Territory& territory) const
{
    return isHostile(territory, current());
}

// Not the opposite of isHostile: allied land gives false in both. Enemy land with nothing but an
// anti-aircraft gun is undefended, while at sea one unallied unit of whatever type is enough to
// make the answer false.
bool Referee::isUndefended(Territory& territory, Nation* nation) const
{
    if (isLand(territory.territoryType()))
        return !isAlly(territory.owner(), nation)
            && !anyStack(territory, [&](CombatUnit* unit) { return isForeignForce(unit, nation); });
    if (isSea(territory.territoryType()))
        return !anyStack(territory, [&](CombatUnit* unit) { return !isAlly(unit->nation(), nation); });
    return false;
}

bool Referee::isUndefendedForCurrent(Territory& territory) const
{
    return isUndefended(territory, current());
}

bool Referee::isHeldByAlly(const TerritoryId& territory, Nation* nation) const
{
    return isAlly(m_model.territory(territory)->owner(), nation);
}

// Two borders depend on who holds the land beside them. The first opens when T86 is in allied
// hands; the second needs both T37 and T114, so losing either closes it. The nation's own holdings
// count as allied, and a neutral holder blocks.
bool Referee::isPassageBlocked(Territory& from, Territory& to, Nation* nation) const
{
    if (crosses(from, to, TerritoryId::T20, TerritoryId::T52))
        return !isHeldByAlly(TerritoryId::T86, nation);
    if (crosses(from, to, TerritoryId::T39, TerritoryId::T92))
        return !isHeldByAlly(TerritoryId::T37, nation) || !isHeldByAlly(TerritoryId::T114, nation);
    return false;
}

bool Referee::isPassageBlockedForCurrent(Territory& from, Territory& to) const
{
    return isPassageBlocked(from, to, current());
}

// captureTerritory marks what it takes as conquered, which rules it out for landing. Territories
// handed back by liberateNation are not marked there.
bool Referee::isLandingTerritory(Territory& territory) const
{
    return isLand(territory.territoryType()) && isAllyOfCurrent(territory.owner()) && !territory.isConquered();
}

bool Referee::hasLandingWithin(Territory& territory, uint32_t borders) const
{
    std::unique_ptr<Neighborhood> neighbours(m_model.neighborhood(territory));
    while (neighbours->hasNext()) {
        Neighbor neighbour = neighbours->next();
        // Giving up here is right only while the neighborhood lists nearer territories first; in
        // another order a landing place within reach could be missed. With borders at 2, the first
        // neighbour at distance 3 ends the search.
        if (neighbour.distance > borders)
            return false;
        if (isLandingTerritory(*neighbour.territory))
            return true;
    }
    return false;
}

bool Referee::isWithinRocketRange(Territory& from, Territory& to) const
{
    std::unique_ptr<Neighborhood> neighbours(m_model.neighborhood(from));
    while (neighbours->hasNext()) {
        Neighbor neighbour = neighbours->next();
        // Relies on the same nearest-first order as hasLandingWithin.
        if (neighbour.distance > ROCKET_RANGE)
            return false;
        if (neighbour.territory->territoryId() == to.territoryId())
            return true;
    }
    return false;
}

uint32_t Referee::neutralityCost() const
{
    return NEUTRALITY_COST;
}

const ActionId& Referee::currentAction() const
{
    return m_sequence->currentState();
}
