/*
 * Answers the combat movement phase's questions from the move book and the model as they stand at
 * each call, keeping no tally that could fall out of step. Units moved or boarded are counted from
 * closed moves alone, while the landing check also takes in open ones. Sums stay in 64 bits inside
 * the class and are narrowed in the public methods. For the landing check, moved fighters that
 * cannot reach land become needs, carriers become offers of room, each with the zones it can use,
 * and FighterLanding matches the two.
 */
#include "server/sequence/CombatMoveAuditor.h"

#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatMoves.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/Saturating.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"
#include "server/sequence/FighterLanding.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Held in 64 bits so that std::min in narrow() compares like types; after it the cast cannot cut
// off high bits.
constexpr uint64_t COUNT_LIMIT = std::numeric_limits<uint32_t>::max();

uint32_t narrow(uint64_t count)
{
    return static_cast<uint32_t>(std::min(count, COUNT_LIMIT));
}

uint64_t lessAtLeastZero(uint64_t from, uint64_t amount)
{
    // Compares before subtracting, since an unsigned 3 - 5 would wrap to a huge count; here it
    // gives 0.
    return amount > from ? 0 : from - amount;
}

bool isStackMove(const CombatMove& move)
{
    return move.kind() == CombatMove::KIND_UNIT;
}

bool isCargoMove(const CombatMove& move)
{
    return move.kind() == CombatMove::KIND_CARGO;
}

// Calls visit for every closed move of the book, in list order.
template <typename Visit>
void forEachClosed(const CombatMoves& moves, Visit visit)
{
    // An open move is skipped, so its units do not yet count as gone from their stack.
    CombatMoveRange range = moves.range();
    while (range.hasNext()) {
        CombatMove* move = range.next();
        if (move->isClosed())
            visit(*move);
    }
}

template <typename Visit>
void forEachMove(const CombatMoves& moves, Visit visit)
{
    // Open moves are visited too. CombatMovementState::mayEnd() asks for the landing check only
    // after allClosed() holds, so at that point both walks see the same moves.
    CombatMoveRange range = moves.range();
    while (range.hasNext())
        visit(*range.next());
}

} // namespace

CombatMoveAuditor::CombatMoveAuditor(CombatMoves& moves, Referee& referee, GameModel& model, Nation& nation)
    : m_moves(moves), m_referee(referee), m_model(model), m_nation(nation)
{
}

uint32_t CombatMoveAuditor::movementAllowance(const UnitType& type) const
{
    if (type == UnitType::INFANTRY)
        return 1;
    if (type == UnitType::ARMOR)
        return 2;
    if (type == UnitType::AA_GUN)
        return m_nation.hasTechnology(TechnologyId::ROCKETS) ? 1 : 0;
    if (type == UnitType::FIGHTER)
        return m_nation.hasTechnology(TechnologyId::LONG_RANGE_AIRCRAFT) ? 6 : 4;
    if (type == UnitType::BOMBER)
        return m_nation.hasTechnology(TechnologyId::LONG_RANGE_AIRCRAFT) ? 8 : 6;
    if (type == UnitType::BATTLESHIP || type == UnitType::SUBMARINE || type == UnitType::TRANSPORT
        || type == UnitType::CARRIER)
        return 2;
    // A type not named above gets no steps in this phase.
    return 0;
}

uint64_t CombatMoveAuditor::cargoSpace(const UnitType& type, uint64_t count) const
{
    // Takes the size of one unit and multiplies in 64 bits: 3,000,000,000 units of size 2 give
    // 6,000,000,000, which 32 bits could not hold.
    return m_referee.cargoSize(type, 1) * count;
}

uint64_t CombatMoveAuditor::capacity(const UnitType& type, uint64_t count) const
{
    return m_referee.cargoCapacity(type, 1) * count;
}

uint64_t CombatMoveAuditor::movedCount64(CombatUnit& unit) const
{
    uint64_t moved = 0;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        if (isStackMove(move) && move.unitId() == unit.unitId())
            moved += move.size();
    });
    return moved;
}

uint32_t CombatMoveAuditor::movedCount(CombatUnit& unit) const
{
    return narrow(movedCount64(unit));
}

uint32_t CombatMoveAuditor::movableCount(CombatUnit& unit) const
{
    // Units that moved go first, then the carriers that must stay for what boarded the stack. With
    // 5 transports, 1 of them moved, room for 2 in each and a boarded load of 3, 5 - 1 = 4 are
    // left, (3 + 1) / 2 = 2 must stay, and 2 may move. The test for 0 keeps types that carry
    // nothing out of the division.
    uint64_t left = lessAtLeastZero(unit.count(), movedCount64(unit));
    uint64_t carried = m_referee.cargoCapacity(unit.unitType(), 1);
    if (carried != 0)
        left = lessAtLeastZero(left, (ladedLoad64(unit) + 1) / carried);
    return narrow(left);
}

uint64_t CombatMoveAuditor::cargoLoad64(CombatUnit& unit) const
{
    uint64_t load = 0;
    CargoRange cargo = unit.cargo();
    while (cargo.hasNext()) {
        CombatUnitCargo* stack = cargo.next();
        load += cargoSpace(stack->unitType(), stack->count());
    }
    return load;
}

uint32_t CombatMoveAuditor::cargoLoad(CombatUnit& unit) const
{
    return narrow(cargoLoad64(unit));
}

uint32_t CombatMoveAuditor::cargoLoad(InvaderUnit& unit) const
{
    uint64_t load = 0;
    InvaderCargoRange cargo = unit.cargo();
    while (cargo.hasNext()) {
        InvaderCargo* stack = cargo.next();
        load += cargoSpace(stack->unitType(), stack->count());
    }
    return narrow(load);
}

uint32_t CombatMoveAuditor::freeCargoSpace(InvaderUnit& unit) const
{
    // Two ships with room for 2 each and a load of 3 aboard have 1 free; an overloaded stack has
    // 0.
    return narrow(lessAtLeastZero(capacity(unit.unitType(), unit.count()), cargoLoad(unit)));
}

uint64_t CombatMoveAuditor::ladedLoad64(CombatUnit& unit) const
{
    // Finds boarders by the stack they were laded onto. Units that boarded a moving transport name
    // a move as their target instead, and boardedLoad() counts those.
    uint64_t load = 0;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        if (move.isLaded() && move.ladedOnto() == unit.unitId())
            load += cargoSpace(move.unitType(), move.size());
    });
    return load;
}

uint32_t CombatMoveAuditor::ladedLoad(CombatUnit& unit) const
{
    return narrow(ladedLoad64(unit));
}

uint32_t CombatMoveAuditor::usedCargoSpace(CombatUnit& unit) const
{
    // Both loads are added in 64 bits and narrowed once; adding two narrowed values could wrap.
    return narrow(cargoLoad64(unit) + ladedLoad64(unit));
}

uint32_t CombatMoveAuditor::stayingCapacity(CombatUnit& unit) const
{
    // This is gross room, with nothing deducted for cargo: 3 transports with 1 moved and room for
    // 2 each give 4. usedCargoSpace() supplies the other side of the comparison.
    return narrow(capacity(unit.unitType(), lessAtLeastZero(unit.count(), movedCount64(unit))));
}

uint32_t CombatMoveAuditor::boardedLoad(const CombatMove& carrying) const
{
    uint64_t load = 0;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        if (isStackMove(move) && move.target() == CombatMoveTarget::MOVE
            && move.targetMoveId() == carrying.unitMoveId())
            load += cargoSpace(move.unitType(), move.size());
    });
    return narrow(load);
}

uint32_t CombatMoveAuditor::carriersNeeded(const UnitType& type, uint32_t load) const
{
    uint64_t carried = m_referee.cargoCapacity(type, 1);
    // With room for 2 in each carrier, a load of 3 gives (3 + 1) / 2 = 2 carriers and a load of 2
    // gives 3 / 2 = 1. The load is widened first so that adding 1 cannot wrap at the 32-bit limit.
    return carried == 0 ? 0 : narrow((uint64_t{load} + 1) / carried);
}

bool CombatMoveAuditor::canCarry(const UnitType& carrier, const UnitType& cargo) const
{
    return carrier == UnitType::TRANSPORT && (cargo == UnitType::INFANTRY || cargo == UnitType::ARMOR);
}

uint32_t CombatMoveAuditor::movableCargoCount(CombatUnitCargo& cargo) const
{
    // Cargo can go in two ways: by a cargo move of its own, or aboard its carriers as an entry of
    // their stack move. Of 4 units, 1 moved off and 2 travelling along leave 1.
    uint64_t moved = 0;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        if (isCargoMove(move) && move.unitId() == cargo.unitId())
            moved += move.size();
        if (!isStackMove(move))
            return;
        CombatMoveCargoRange laded = move.ladedCargo();
        while (laded.hasNext()) {
            CombatMoveCargo* entry = laded.next();
            if (entry->unitId() == cargo.unitId())
                moved += entry->count();
        }
    });
    return narrow(lessAtLeastZero(cargo.count(), moved));
}

uint32_t CombatMoveAuditor::movedCargoCount(CombatUnit& carrier, CombatUnitCargo& cargo) const
{
    uint64_t moved = 0;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        if (isCargoMove(move) && move.unitId() == cargo.unitId())
            moved += move.size();
        if (!isStackMove(move) || move.unitId() != carrier.unitId())
            return;
        CombatMoveCargoRange laded = move.ladedCargo();
        while (laded.hasNext()) {
            CombatMoveCargo* entry = laded.next();
            // Entries match by type and nation here, not by unit id as in movableCargoCount(), so
            // an entry from another stack of the same kind counts as well. Only moves of this
            // carrier are searched for them.
            if (entry->unitType() == cargo.unitType() && entry->nation() == cargo.nation())
                moved += entry->count();
        }
    });
    return narrow(moved);
}

bool CombatMoveAuditor::pathEntersEnemyTerritory(const CombatMove& move) const
{
    PathRange path = move.path();
    while (path.hasNext())
        if (m_referee.isEnemyOfCurrent(path.next()->owner()))
            return true;
    return false;
}

bool CombatMoveAuditor::isAttackTarget(Territory& territory) const
{
    bool attacked = false;
    forEachClosed(m_moves, [&](const CombatMove& move) {
        attacked = attacked
            || (move.target() == CombatMoveTarget::TERRITORY && move.targetTerritoryId() == territory.territoryId());
    });
    return attacked;
}

uint64_t CombatMoveAuditor::leftCargoLoad(CombatUnit& carrier) const
{
    uint64_t load = 0;
    forEachMove(m_moves, [&](const CombatMove& move) {
        if (isCargoMove(move) && move.carrierId() == carrier.unitId())
            load += cargoSpace(move.unitType(), move.size());
    });
    return load;
}

// Sea zones within steps of sea steps from the start, the start first, never through a zone that
// holds a battle no closed move attacks.
std::vector<uint32_t> CombatMoveAuditor::carrierZones(Territory& start, uint32_t steps) const
{
    // A breadth-first search: each zone is listed when it is first found, which keeps the walk
    // from going round in circles and gives it its shortest distance.
    std::vector<uint32_t> zones{start.territoryId().value()};
    std::deque<std::pair<Territory*, uint32_t>> frontier{{&start, 0}};
    while (!frontier.empty()) {
        // The pair is copied, not referenced, because pop_front() destroys the element.
        auto [zone, distance] = frontier.front();
        frontier.pop_front();
        // A zone at the limit stays in the list, but the search does not go on from it.
        if (distance == steps)
            continue;
        std::unique_ptr<Terrain> adjacent(m_model.adjacentTerritories(*zone));
        while (adjacent->hasNext()) {
            Territory* next = adjacent->next();
            uint32_t id = next->territoryId().value();
            if (!m_referee.isSea(next->territoryType()) || std::find(zones.begin(), zones.end(), id) != zones.end())
                continue;
            // A hostile zone may be entered if a closed move attacks it, since the battle may
            // clear the way.
            if (m_referee.isHostileToCurrent(*next) && !isAttackTarget(*next))
                continue;
            zones.push_back(id);
            frontier.push_back({next, distance + 1});
        }
    }
    return zones;
}

std::vector<uint32_t> CombatMoveAuditor::fighterZones(Territory& end, uint32_t remaining) const
{
    std::vector<uint32_t> zones{end.territoryId().value()};
    std::unique_ptr<Neighborhood> around(m_model.neighborhood(end));
    while (around->hasNext()) {
        Neighbor neighbor = around->next();
        // Stopping here relies on the neighbours coming nearest first; in any other order, zones
        // within reach would be missed.
        if (neighbor.distance > remaining)
            break;
        if (m_referee.isSea(neighbor.territory->territoryType()))
            zones.push_back(neighbor.territory->territoryId().value());
    }
    return zones;
}

void CombatMoveAuditor::addFighterNeeds(FighterLanding& landing) const
{
    uint64_t space = m_referee.cargoSize(UnitType::FIGHTER, 1);
    uint32_t allowance = movementAllowance(UnitType::FIGHTER);
    forEachMove(m_moves, [&](const CombatMove& move) {
        if (move.unitType() != UnitType::FIGHTER)
            return;
        // A fighter allowed 4 steps that used 3 has 1 left to find land or a carrier; one that
        // used them all can only land where it ended.
        uint32_t remaining = subtractSaturating(allowance, move.steps());
        Territory& end = *move.lastTerritory();
        if (!m_referee.hasLandingWithin(end, remaining))
            landing.addNeed(fighterZones(end, remaining), space, move.size());
    });
}

void CombatMoveAuditor::addCarrierOffers(FighterLanding& landing) const
{
    std::unique_ptr<CombatForce> own(m_model.nationUnits(m_nation.nationId()));
    while (own->hasNext()) {
        CombatUnit& carrier = *own->next();
        if (carrier.unitType() != UnitType::CARRIER)
            continue;
        // Only the part of the stack that stays is offered with a carrier's full range; the part
        // that moved is offered further down, at the place it reached.
        uint64_t staying = lessAtLeastZero(carrier.count(), movedCount64(carrier));
        if (staying == 0)
            continue;
        landing.addOffer(carrierZones(*m_model.territoryOf(&carrier), movementAllowance(carrier.unitType())),
                         roomAboard(carrier, staying));
    }
    // Allied carriers are offered in their own zone alone, with the room their cargo leaves, as
    // they do not move in this nation's turn.
    NationOrderRange nations = m_model.turnOrder();
    while (nations.hasNext()) {
        Nation* ally = nations.next();
        if (ally->nationId() == m_nation.nationId() || m_referee.isEnemyOfCurrent(ally))
            continue;
        std::unique_ptr<CombatForce> stacks(m_model.nationUnits(ally->nationId()));
        while (stacks->hasNext()) {
            CombatUnit& carrier = *stacks->next();
            if (carrier.unitType() == UnitType::CARRIER)
                landing.addOffer({m_model.territoryOf(&carrier)->territoryId().value()},
                                 lessAtLeastZero(capacity(carrier.unitType(), carrier.count()), cargoLoad64(carrier)));
        }
    }
    forEachMove(m_moves, [&](const CombatMove& move) {
        if (!isStackMove(move) || move.unitType() != UnitType::CARRIER)
            return;
        CombatUnit& carrier = *m_model.combatUnit(move.unitId());
        landing.addOffer({move.lastTerritory()->territoryId().value()}, roomAboard(carrier, move.size()));
    });
}

uint64_t CombatMoveAuditor::roomAboard(CombatUnit& carrier, uint64_t count) const
{
    // The room given back is added before anything is subtracted, so that stopping at 0 cannot
    // swallow it. With 2 carriers holding 2 each, a load of 3 aboard and 1 of it moved off, 4 + 1
    // - 3 = 2 is free.
    uint64_t room = capacity(carrier.unitType(), count) + leftCargoLoad(carrier);
    return lessAtLeastZero(room, cargoLoad64(carrier) + ladedLoad64(carrier));
}

bool CombatMoveAuditor::canFightersLand() const
{
    FighterLanding landing;
    addFighterNeeds(landing);
    // When every moved fighter reaches land, the costlier search for carriers is skipped.
    if (!landing.hasNeeds())
        return true;
    addCarrierOffers(landing);
    return landing.hasOffers() && landing.canLandAll();
}
