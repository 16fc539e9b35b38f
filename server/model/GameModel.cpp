/*
 * Holds the state of one game in memory and answers look-ups by identifier, throwing bad_id where
 * a record must exist and does not. Nations and stacks are owned through unique_ptr, while the
 * nation index, the turn order and the stacks' locations refer to them, so adding or removing a
 * record has to touch both sides. A new game is built in a second model and swapped in once
 * complete. Iterations over stacks walk the live list, and empty stacks stay in it until
 * removeEmptyUnits is called.
 */
#include "server/model/GameModel.h"

#include "foundation/ids/bad_id.h"
#include "server/model/BorderGuard.h"
#include "server/model/FlakReport.h"
#include "server/model/GameData.h"
#include "server/model/Globe.h"
#include "server/model/InvasionPlan.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/UnitLocations.h"
#include "server/model/bad_turn.h"

#include <map>
#include <utility>

namespace {

using CombatUnitList = GameModel::CombatUnitList;

class CombatUnits : public CursorIterator<CombatForce, CombatUnitList::const_iterator, YieldPointer> {
    using CursorIterator::CursorIterator;
};

// The stacks of the list that match, in list order; the cursor always rests on a match.
template <typename Matches>
class MatchingUnits : public CombatForce {
public:
    // Keeps iterators into the list, not a copy, so the list must outlive this object. A stack
    // appended during a walk is reached too, as long as the cursor has not yet come to the end.
    MatchingUnits(const CombatUnitList& units, Matches matches)
        : m_cursor(units.begin()), m_end(units.end()), m_matches(std::move(matches))
    {
        skipOthers();
    }

    CombatUnit* next() override
    {
        // The cursor leaves the stack before it is returned and settles on the following match at
        // once. With matches A and B, the call that returns A already rests on B, so B is still
        // yielded if the caller moves it elsewhere in the meantime. Call only while hasNext() is
        // true.
        CombatUnit* unit = (m_cursor++)->get();
        skipOthers();
        return unit;
    }
    bool hasNext() override { return m_cursor != m_end; }

private:
    void skipOthers()
    {
        // The end test must come first, because the end cursor cannot be dereferenced.
        while (m_cursor != m_end && !m_matches(m_cursor->get()))
            ++m_cursor;
    }

    CombatUnitList::const_iterator m_cursor;
    CombatUnitList::const_iterator m_end;
    Matches m_matches;
};

struct StandsIn {
    const UnitLocations* locations;
    TerritoryId territory;
    bool operator()(CombatUnit* unit) const { return locations->isAt(unit, territory); }
};

// Goes by the present nation, not the origin: a stack with origin A and nation B is found under B.
struct BelongsTo {
    NationId nation;
    bool operator()(CombatUnit* unit) const { return unit->nation()->nationId() == nation; }
};

class TerritoryUnits : public MatchingUnits<StandsIn> {
    using MatchingUnits::MatchingUnits;
};

class NationUnits : public MatchingUnits<BelongsTo> {
    using MatchingUnits::MatchingUnits;
};

} // namespace

GameModel::GameModel()
    : m_globe(std::make_unique<Globe>()), m_borderGuard(std::make_unique<BorderGuard>()),
      m_locations(std::make_unique<UnitLocations>()), m_invasionPlan(std::make_unique<InvasionPlan>()),
      m_flakReport(std::make_unique<FlakReport>())
{
}

// Defined here because unique_ptr needs the full types of its targets to delete them, and the
// header only declares several of them.
GameModel::~GameModel() = default;

void GameModel::clear()
{
    // The old records move into the local model and are destroyed with it at the end of the scope.
    // If constructing it throws, this model is unchanged.
    GameModel empty;
    swap(empty);
}

void GameModel::swap(GameModel& other) noexcept
{
    // Every field has to be exchanged, as clear, newGame and read rely on it. m_nationIndex and
    // m_turnOrder hold raw pointers to nations owned by m_nations; if one stayed behind, it would
    // point to nations destroyed with the other model. A new field needs a line here.
    std::swap(m_nations, other.m_nations);
    std::swap(m_nationIndex, other.m_nationIndex);
    std::swap(m_combatUnits, other.m_combatUnits);
    std::swap(m_reservedUnits, other.m_reservedUnits);
    std::swap(m_globe, other.m_globe);
    std::swap(m_borderGuard, other.m_borderGuard);
    std::swap(m_locations, other.m_locations);
    std::swap(m_invasionPlan, other.m_invasionPlan);
    std::swap(m_flakReport, other.m_flakReport);
    std::swap(m_rocketAttackReport, other.m_rocketAttackReport);
    std::swap(m_turnOrder, other.m_turnOrder);
    std::swap(m_current, other.m_current);
}

void GameModel::newGame(const GameData& data)
{
    // Clearing comes first so that a failure in buildFrom, which destroys only the local model,
    // leaves this one empty and not with the previous game.
    clear();
    GameModel built;
    built.buildFrom(data);
    swap(built);
}

// Rows in index order: nations, territories, stacks, cargo, borders, turn order.
void GameModel::buildFrom(const GameData& data)
{
    // Later rows are resolved by look-ups in what earlier loops added: territories need their
    // owners, stacks need nations and territories, and cargo needs its carrier.
    for (uint32_t i = 0; i < data.nationCount(); ++i) {
        const NationRecord& row = *data.nationRecord(i);
        addNation(*row.nation, row.treasury, row.production);
    }
    for (uint32_t i = 0; i < data.territoryCount(); ++i) {
        const TerritoryRecord& row = *data.territoryRecord(i);
        m_globe->addTerritory(*row.territory, *row.type, row.value, nation(*row.originalOwner),
                              nation(*row.owner), row.capital, row.impassable, false, false);
    }
    std::map<uint32_t, CombatUnit*> stacks;
    for (uint32_t i = 0; i < data.unitCount(); ++i) {
        const UnitRecord& row = *data.unitRecord(i);
        // The row's nation serves as both origin and present nation, and the stack starts with no
        // moves left.
        auto* unit = addCombatUnit(*row.unitType, *row.nation, *row.nation, row.count, 0,
                                   *row.territory, CombatTarget::NONE, false);
        // emplace keeps the first entry for a number: if two rows both carry stack 7, cargo with
        // carrier 7 is loaded onto the first.
        stacks.emplace(row.stack, unit);
    }
    for (uint32_t i = 0; i < data.cargoCount(); ++i) {
        const CargoRecord& row = *data.cargoRecord(i);
        auto carrier = stacks.find(row.carrier);
        if (carrier == stacks.end())
            throw bad_id(UnitId::NAME);
        carrier->second->addCargo(*row.unitType, nation(*row.nation), row.count);
    }
    for (uint32_t i = 0; i < data.borderCount(); ++i) {
        const BorderRecord& row = *data.borderRecord(i);
        m_borderGuard->addBorder(territory(*row.first), territory(*row.second));
    }
    for (uint32_t i = 0; i < data.turnOrderCount(); ++i)
        m_turnOrder.push_back(nation(*data.turnOrderRecord(i)));
}

Nation* GameModel::addNation(const NationId& id, uint32_t treasury, uint32_t production)
{
    m_nations.push_back(std::make_unique<Nation>(id, treasury, production));
    // A repeated identifier keeps its first entry, so nation() goes on returning the first record
    // although m_nations holds both. The pointers stay valid when the vector grows, since only the
    // unique_ptrs move.
    m_nationIndex.try_emplace(id.value(), m_nations.back().get());
    return m_nations.back().get();
}

Nation* GameModel::nation(const NationId& id) const
{
    const auto entry = m_nationIndex.find(id.value());
    if (entry == m_nationIndex.end())
        throw bad_id(NationId::NAME);
    return entry->second;
}

Nation* GameModel::currentNation() const
{
    // Also covers an empty turn order, where position 0 is already out of range.
    if (m_current >= m_turnOrder.size())
        throw bad_turn();
    return m_turnOrder[m_current];
}

void GameModel::setCurrentNation(const NationId& id)
{
    for (uint32_t position = 0; position < m_turnOrder.size(); ++position) {
        if (m_turnOrder[position]->is(id)) {
            m_current = position;
            return;
        }
    }
}

void GameModel::advanceTurnOrder()
{
    // Keeps m_current inside the order: with five nations position 3 becomes 4, and 4 stays 4.
    if (!isLastInTurnOrder())
        ++m_current;
}

bool GameModel::isLastInTurnOrder() const
{
    // The empty test must come first, since currentNation would throw and back() needs an element.
    // The comparison is by identifier, so it relies on a nation standing in the order once.
    return m_turnOrder.empty() || currentNation()->nationId() == m_turnOrder.back()->nationId();
}

uint32_t GameModel::turnPosition(const NationId& id) const
{
    for (uint32_t position = 0; position < m_turnOrder.size(); ++position) {
        if (m_turnOrder[position]->is(id))
            return position;
    }
    throw bad_id(NationId::NAME);
}

Territory* GameModel::territory(const TerritoryId& id) const
{
    return m_globe->territory(id);
}

Terrain* GameModel::territories() const
{
    return m_globe->territories();
}

bool GameModel::areAdjacent(TerritoryKey a, TerritoryKey b) const
{
    return m_borderGuard->areAdjacent(a, b);
}

Terrain* GameModel::adjacentTerritories(TerritoryKey territory) const
{
    return m_borderGuard->adjacentTerritories(territory);
}

Neighborhood* GameModel::neighborhood(TerritoryKey start) const
{
    return m_borderGuard->neighborhood(start);
}

CombatUnit* GameModel::createCombatUnit(const UnitType& type, Nation* nation, uint32_t count,
                                        Territory* territory)
{
    // The stack goes into the list and into m_locations together; territoryUnits and territoryOf
    // depend on the second entry.
    m_combatUnits.push_back(std::make_unique<CombatUnit>(type, nation, count));
    CombatUnit* unit = m_combatUnits.back().get();
    m_locations->add(unit, territory);
    return unit;
}

CombatUnit* GameModel::addCombatUnit(const UnitType& type, const NationId& origin,
                                     const NationId& nation, uint32_t count, uint32_t movesLeft,
                                     const TerritoryId& territory, const CombatTarget& target,
                                     bool committed)
{
    // The three look-ups run before the stack is created, so an unknown identifier throws without
    // leaving a half-filled stack in the list.
    Nation* originNation = this->nation(origin);
    Nation* owner = this->nation(nation);
    Territory* location = this->territory(territory);
    CombatUnit* unit = createCombatUnit(type, originNation, count, location);
    // The stack is created with its origin nation and then handed to its present one, which may
    // differ.
    unit->setNation(owner);
    unit->setMovesLeft(movesLeft);
    unit->setCombatTarget(target);
    unit->setCommitted(committed);
    return unit;
}

CombatUnit* GameModel::combatUnit(const UnitId& id) const
{
    for (const auto& unit : m_combatUnits) {
        if (unit->unitId() == id)
            return unit.get();
    }
    throw bad_id(UnitId::NAME);
}

bool GameModel::isCombatUnit(const UnitId& id) const
{
    for (const auto& unit : m_combatUnits) {
        if (unit->unitId() == id)
            return true;
    }
    return false;
}

Territory* GameModel::territoryOf(CombatUnit* unit) const
{
    return m_locations->territoryOf(unit);
}

CombatForce* GameModel::combatUnits() const
{
    return new CombatUnits(m_combatUnits.begin(), m_combatUnits.end());
}

CombatForce* GameModel::territoryUnits(TerritoryKey territory) const
{
    return new TerritoryUnits(m_combatUnits, StandsIn{m_locations.get(), territory.id()});
}

CombatForce* GameModel::nationUnits(const NationId& nation) const
{
    return new NationUnits(m_combatUnits, BelongsTo{nation});
}

void GameModel::removeEmptyUnits()
{
    // Iterations begun earlier must not be used after this call: stacks change places between list
    // entries, and the front entries are erased.
    auto firstKept = partitionEmptyUnits();
    for (auto entry = m_combatUnits.begin(); entry != firstKept; ++entry) {
        // Cargo and location are dealt with while the stack still exists; the erase below deletes
        // it.
        for (auto cargo = (*entry)->cargo(); cargo.hasNext();)
            cargo.next()->clear();
        m_locations->remove(entry->get());
    }
    m_combatUnits.erase(m_combatUnits.begin(), firstKept);
    removeEmptyCargo();
}

// Moves the empty stacks to the front by exchanging entries between a front and a back cursor
// (not stable: the stacks kept may change their order). Returns the first entry kept.
GameModel::CombatUnitList::iterator GameModel::partitionEmptyUnits()
{
    // Before front lie only empty stacks, from back onward only kept ones. Counts 2, 0, 3, 0: the
    // 2 and the last 0 change places, giving 0, 0, 3, 2; front then passes the second 0, back
    // passes 2 and 3, and both meet at the 3.
    auto front = m_combatUnits.begin();
    auto back = m_combatUnits.end();
    for (;;) {
        while (front != back && (*front)->isEmpty())
            ++front;
        while (front != back && !(*std::prev(back))->isEmpty())
            --back;
        if (front == back)
            return front;
        // Exchanges the unique_ptrs, not the stacks, so pointers to stacks stay valid. Back need
        // not move here, as the next round steps over the kept stack now before it.
        std::swap(*front, *std::prev(back));
        ++front;
    }
}

void GameModel::removeEmptyCargo()
{
    for (auto& unit : m_combatUnits)
        unit->removeEmptyCargo();
}

GameModel::CargoHit GameModel::searchCargo(const UnitId& id) const
{
    // Carrier and cargo are set together or both null, so callers may test either one.
    for (const auto& unit : m_combatUnits) {
        if (!unit->hasCargo())
            continue;
        for (auto cargo = unit->cargo(); cargo.hasNext();) {
            CombatUnitCargo* stack = cargo.next();
            if (stack->unitId() == id)
                return {unit.get(), stack};
        }
    }
    return {nullptr, nullptr};
}

bool GameModel::isCargo(const UnitId& id) const
{
    return searchCargo(id).cargo != nullptr;
}

CombatUnitCargo* GameModel::findCargo(const UnitId& id) const
{
    auto hit = searchCargo(id);
    if (!hit.cargo)
        throw bad_id(UnitId::NAME);
    return hit.cargo;
}

CombatUnit* GameModel::findCarrier(const UnitId& id) const
{
    // The identifier is that of the cargo, not of the carrier.
    auto hit = searchCargo(id);
    if (!hit.carrier)
        throw bad_id(UnitId::NAME);
    return hit.carrier;
}

void GameModel::addReservedUnit(ReservedUnit* unit)
{
    m_reservedUnits.emplace_back(unit);
}

bool GameModel::hasBattlePlan(TerritoryKey site) const
{
    return m_invasionPlan->hasPlan(site);
}

BattlePlan* GameModel::battlePlan(TerritoryKey site)
{
    if (m_invasionPlan->hasPlan(site))
        return m_invasionPlan->plan(site);
    // Resolves the key to the board's own territory first, so nothing is added when that throws.
    return m_invasionPlan->addPlan(territory(site.id()));
}

BattlePlan* GameModel::findBattlePlan(TerritoryKey site) const
{
    return m_invasionPlan->plan(site);
}

void GameModel::removeBattlePlan(BattlePlan* plan)
{
    m_invasionPlan->removePlan(plan);
}

BattlePlanIterator* GameModel::battlePlans() const
{
    return m_invasionPlan->battlePlans();
}

void GameModel::resetFlakReport()
{
    // Replaces the object, so a pointer taken earlier from flakReport() is no longer valid.
    m_flakReport = std::make_unique<FlakReport>();
}

void GameModel::setRocketAttackReport(Nation* nation, uint32_t damage)
{
    m_rocketAttackReport = std::make_unique<RocketAttackReport>(nation, damage);
}

void GameModel::clearRocketAttackReport()
{
    m_rocketAttackReport.reset();
}
