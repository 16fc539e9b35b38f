// The end of the combat movement phase: every move of the book is carried out at once, the
// territories passed are captured, and the turn goes on to the combat resolution.

#include "server/sequence/CombatMovementState.h"

#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/FlakReport.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t AMPHIBIOUS = 2;

bool sameNation(const Nation* first, const Nation* second)
{
    return first->nationId() == second->nationId();
}

// The order in which the moves are carried out: what leaves a carrier, what boards a moving
// transport (so the transport carries it when its turn comes), what moves to a territory, and
// last the rockets and raids.
int carryOutRank(const CombatMove& move)
{
    if (move.kind() == CombatMove::KIND_CARGO)
        return 0;
    if (move.target() == CombatMoveTarget::MOVE)
        return 1;
    if (move.target() == CombatMoveTarget::TERRITORY)
        return 2;
    return 3;
}

// The first stack of the type and nation in the territory; with committedOnly, only one that
// is committed. Null when there is none.
CombatUnit* findStack(GameModel& model, Territory& territory, const UnitType& type, Nation* nation,
                      bool committedOnly)
{
    std::unique_ptr<CombatForce> stacks(model.territoryUnits(territory));
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        if (stack->unitType() == type && sameNation(stack->nation(), nation)
            && (stack->isCommitted() || !committedOnly))
            return stack;
    }
    return nullptr;
}

// The units go aboard the carrier, with a like cargo stack when it has one.
void loadAboard(CombatUnit& carrier, const UnitType& type, Nation* nation, uint32_t count)
{
    for (auto cargo = carrier.cargo(); cargo.hasNext();) {
        CombatUnitCargo* aboard = cargo.next();
        if (aboard->unitType() == type && sameNation(aboard->nation(), nation)) {
            aboard->increase(count);
            return;
        }
    }
    carrier.addCargo(type, nation, count);
}

// The cargo that travels with a stack move leaves the stack it started aboard; what the move
// carries lives on in the move until it is placed, stowed or landed.
void unloadTravellingCargo(const CombatMove& move, CombatUnit& stack)
{
    for (auto entries = move.ladedCargo(); entries.hasNext();) {
        const CombatMoveCargo* entry = entries.next();
        for (auto cargo = stack.cargo(); cargo.hasNext();) {
            CombatUnitCargo* aboard = cargo.next();
            if (aboard->unitId() == entry->unitId())
                aboard->decrease(entry->count());
        }
    }
}

// The units go aboard the attacking ship, with a like cargo entry when it has one.
void stowAboard(InvaderUnit& ship, const CombatMoveCargo& cargo, uint32_t count)
{
    for (auto entries = ship.cargo(); entries.hasNext();) {
        InvaderCargo* aboard = entries.next();
        if (aboard->unitType() == cargo.unitType() && sameNation(aboard->nation(), cargo.nation())
            && aboard->unladen() == cargo.isUnladed()) {
            aboard->increase(count);
            return;
        }
    }
    ship.addCargo(cargo.unitType(), cargo.nation(), count, cargo.isUnladed());
}

template <typename Test>
InvaderUnit* firstInvader(const BattlePlan& plan, Test test)
{
    std::unique_ptr<InvaderForce> invaders(plan.invaders());
    while (invaders->hasNext()) {
        InvaderUnit* invader = invaders->next();
        if (test(*invader))
            return invader;
    }
    return nullptr;
}

} // namespace

bool CombatMovementState::mayEnd()
{
    return !m_current && m_moves.allClosed() && m_referee.canAfford(m_moves.neutralityCost())
        && m_auditor.canFightersLand() && checkBook();
}

bool CombatMovementState::checkBook()
{
    for (const CombatMove* move : movesInOrder()) {
        if (move->kind() == CombatMove::KIND_CARGO) {
            m_model.findCargo(move->unitId());
            m_model.combatUnit(move->carrierId());
        } else {
            m_model.combatUnit(move->unitId());
        }
        if (move->target() == CombatMoveTarget::MOVE)
            m_moves.find(move->targetMoveId());
        if (move->target() == CombatMoveTarget::UNIT)
            m_model.combatUnit(move->targetUnitId());
    }
    return true;
}

void CombatMovementState::carryOutBook()
{
    for (CombatMove* move : movesInOrder())
        carryOut(*move);
    makeCaptures();
    endMovesLeft();
}

void CombatMovementState::exit()
{
    m_nation->withdraw(m_moves.neutralityCost());
    m_bridge.updateNation(m_nation);
    m_bridge.stopCombatMovement();
}

std::vector<CombatMove*> CombatMovementState::movesInOrder() const
{
    std::vector<CombatMove*> moves;
    for (auto all = m_moves.range(); all.hasNext();)
        moves.push_back(all.next());
    for (auto added = m_moves.added(); added.hasNext();)
        moves.push_back(added.next());
    std::stable_sort(moves.begin(), moves.end(),
                     [](const CombatMove* a, const CombatMove* b) { return carryOutRank(*a) < carryOutRank(*b); });
    return moves;
}

void CombatMovementState::carryOut(CombatMove& move)
{
    m_bridge.removeCombatMove(move);
    switch (carryOutRank(move)) {
    case 0:
        carryOutCargoMove(move);
        break;
    case 1:
        carryOutBoarding(move);
        break;
    case 2:
        carryOutTerritoryMove(move);
        break;
    default:
        fireRocket(move);
        break;
    }
}

// Units that boarded a moving transport become its cargo; they leave their stack now.
void CombatMovementState::carryOutBoarding(CombatMove& move)
{
    CombatMove& carrying = *m_moves.find(move.targetMoveId());
    CombatMoveCargo* like = nullptr;
    for (auto entries = carrying.ladedCargo(); entries.hasNext() && !like;) {
        CombatMoveCargo* entry = entries.next();
        if (entry->unitType() == move.unitType() && sameNation(entry->nation(), move.nation()))
            like = entry;
    }
    if (like) {
        like->add(move.size());
    } else {
        CombatMoveCargo* entry = carrying.addLadedCargo(move.unitId(), move.unitType(), move.nation(), move.size());
        if (carrying.hasUnladeTerritory())
            entry->markUnladed();
    }
    shrinkStack(*m_model.combatUnit(move.unitId()), move.size());
}

void CombatMovementState::carryOutTerritoryMove(CombatMove& move)
{
    CombatUnit& start = *m_model.combatUnit(move.unitId());
    Territory& last = *move.lastTerritory();
    // Aircraft shot down on the way are lost: the start stack gives up every unit that left.
    const uint32_t departed = move.size();
    unloadTravellingCargo(move, start);
    listCaptures(move);
    if (!m_referee.isHostileToCurrent(last)) {
        if (move.hasUnladeTerritory())
            land(move);
        joinTerritory(move, last, move.size());
    } else {
        if (m_referee.isAirUnit(move.unitType()))
            move.decreaseSize(fireFlak(move, move.size()));
        if (move.size() != 0) {
            last.setAttacked(true);
            BattlePlan& plan = *m_model.battlePlan(last);
            joinPlan(move, plan);
            plan.addRefuge(move.previousTerritory());
            if (move.hasUnladeTerritory())
                land(move);
            // Bombarding battleships fire from their sea zone and stay there: the plan keeps
            // them for the first round only.
            if (m_referee.isLand(last.territoryType()) && move.kind() == CombatMove::KIND_UNIT
                && move.unitType() == UnitType::BATTLESHIP)
                joinTerritory(move, *move.previousTerritory(), move.size());
        }
    }
    if (move.isLaded())
        splitUsedTransports(move);
    shrinkStack(start, departed);
}

void CombatMovementState::carryOutCargoMove(CombatMove& move)
{
    Territory& last = *move.lastTerritory();
    const uint32_t departed = move.size();
    listCaptures(move);
    move.decreaseSize(fireFlak(move, move.size()));
    if (move.size() != 0 && !m_referee.isHostileToCurrent(last)) {
        joinTerritory(move, last, move.size());
    } else if (move.size() != 0) {
        last.setAttacked(true);
        BattlePlan& plan = *m_model.battlePlan(last);
        // Only units going ashore make a landing; aircraft taking off a carrier into a sea
        // battle do not, or the landings that wait for that sea battle could be fought first.
        if (m_referee.isLand(last.territoryType()))
            plan.setMode(AMPHIBIOUS);
        joinPlan(move, plan);
        plan.addRefuge(move.previousTerritory());
    }
    CombatUnitCargo* cargo = m_model.findCargo(move.unitId());
    cargo->decrease(departed);
    if (cargo->isEmpty())
        m_model.removeEmptyCargo();
    m_bridge.updateUnit(m_model.combatUnit(move.carrierId()));
}

void CombatMovementState::fireRocket(CombatMove& move)
{
    CombatUnit& start = *m_model.combatUnit(move.unitId());
    if (m_referee.canFireRockets(start.unitType())) {
        // The guns that fired stay where they fired from, committed.
        if (move.steps() == 1 && start.count() < 2) {
            start.setCommitted(true);
        } else {
            Territory* firingSite = move.steps() == 1 ? move.firstTerritory() : move.previousTerritory();
            CombatUnit* fired = m_model.createCombatUnit(start.unitType(), start.nation(), move.size(), firingSite);
            fired->setCommitted(true);
            m_bridge.addUnit(fired, firingSite);
            shrinkStack(start, move.size());
        }
        Nation* hit = m_model.combatUnit(move.targetUnitId())->nation();
        const uint32_t damage = m_referee.rollDie();
        m_model.setRocketAttackReport(hit, damage);
        hit->withdraw(damage);
        m_bridge.updateNation(hit);
        return;
    }
    const uint32_t departed = move.size();
    move.decreaseSize(fireFlak(move, move.size()));
    if (move.size() != 0) {
        Territory& site = *move.lastTerritory();
        site.setAttacked(true);
        joinPlan(move, *m_model.battlePlan(site));
    }
    shrinkStack(start, departed);
}

uint32_t CombatMovementState::fireFlak(const CombatMove& move, uint32_t aircraft)
{
    uint32_t left = aircraft;
    uint32_t visited = 0;
    // Every territory of the path but the last, from the start on.
    for (auto path = move.path(); path.hasNext() && visited < move.steps() && left != 0; ++visited) {
        Territory* territory = path.next();
        if (m_referee.isEnemyOfCurrent(territory->owner()) && m_referee.hasAntiaircraftGun(*territory))
            left -= m_referee.defenceRoll(UnitType::AA_GUN, left);
    }
    const uint32_t hits = aircraft - left;
    if (move.unitType() == UnitType::FIGHTER)
        m_model.flakReport()->addFighters(hits);
    else if (move.unitType() == UnitType::BOMBER)
        m_model.flakReport()->addBombers(hits);
    return hits;
}

// Land units take what they pass without a battle, and neutral land; aircraft violate the
// neutral land they fly over; ships take nothing.
void CombatMovementState::listCaptures(const CombatMove& move)
{
    const bool landUnits = m_referee.isLandUnit(move.unitType());
    if (!landUnits && move.kind() == CombatMove::KIND_CARGO) {
        Territory* last = move.lastTerritory();
        if (m_referee.isLand(last->territoryType()) && m_referee.isNeutral(*last))
            m_captures.push_back(last);
        return;
    }
    if (!landUnits && !m_referee.isAirUnit(move.unitType()))
        return;
    for (auto path = move.path(); path.hasNext();) {
        Territory* territory = path.next();
        if (!m_referee.isLand(territory->territoryType()))
            continue;
        if (m_referee.isNeutral(*territory) || (landUnits && m_referee.isUndefendedForCurrent(*territory)))
            m_captures.push_back(territory);
    }
}

// Cargo still aboard (an ally's, not unladed) stays aboard: it arrives with its carriers.
void CombatMovementState::joinTerritory(const CombatMove& move, Territory& territory, uint32_t count)
{
    CombatUnit* stack = findStack(m_model, territory, move.unitType(), move.nation(), true);
    const bool joined = stack != nullptr;
    if (joined) {
        stack->increase(count);
    } else {
        stack = m_model.createCombatUnit(move.unitType(), move.nation(), count, &territory);
        stack->setCommitted(true);
    }
    for (auto entries = move.ladedCargo(); entries.hasNext();) {
        const CombatMoveCargo* entry = entries.next();
        if (!entry->isEmpty())
            loadAboard(*stack, entry->unitType(), entry->nation(), entry->count());
    }
    if (joined)
        m_bridge.updateUnit(stack);
    else
        m_bridge.addUnit(stack, &territory);
}

void CombatMovementState::joinPlan(CombatMove& move, BattlePlan& plan)
{
    Territory* site = move.lastTerritory();
    const bool aircraft = m_referee.isAirUnit(move.unitType());
    if (!move.hasLadedCargo()) {
        InvaderUnit* like = firstInvader(plan, [&](const InvaderUnit& invader) {
            return sameNation(invader.nation(), move.nation()) && invader.unitType() == move.unitType()
                && (!aircraft
                    || (invader.movesLeft() == move.movesAllowed() && invader.combatTarget() == move.combatTarget()));
        });
        if (like) {
            like->increase(move.size());
            m_bridge.updateUnit(like);
            return;
        }
    }
    InvaderUnit* invader =
        plan.addInvader(move.unitType(), move.nation(), move.size(), move.movesAllowed(), move.combatTarget());
    if (move.hasUnladeTerritory())
        invader->setUnladeTerritory(move.unladeTerritory());
    for (auto entries = move.ladedCargo(); entries.hasNext();)
        stowCargo(*invader, *entries.next(), plan);
    m_bridge.addUnit(invader, site);
}

// The cargo fills the single ships already split off the invader, then one more ship is split
// off for each shipload while the invader has more than one ship; its last ship takes the rest.
void CombatMovementState::stowCargo(InvaderUnit& invader, const CombatMoveCargo& cargo, BattlePlan& plan)
{
    const uint32_t unitSize = m_referee.cargoSize(cargo.unitType(), 1);
    uint32_t left = cargo.count();
    auto [split, end] = m_splitShips.equal_range(&invader);
    for (; split != end && left != 0; ++split) {
        const uint32_t room = m_auditor.freeCargoSpace(*split->second);
        const uint32_t taken =
            m_referee.cargoSize(cargo.unitType(), left) <= room ? left : room / std::max(unitSize, 1u);
        if (taken != 0)
            stowAboard(*split->second, cargo, taken);
        left -= taken;
    }
    const uint32_t shipRoom = m_referee.cargoCapacity(invader.unitType(), 1);
    while (left != 0) {
        uint32_t load = m_referee.cargoSize(cargo.unitType(), left) <= shipRoom ? left : shipRoom / std::max(unitSize, 1u);
        // A ship too small for even one unit still keeps them aboard rather than losing them.
        if (load == 0)
            load = left;
        if (invader.count() > 1) {
            InvaderUnit* ship = plan.addInvader(invader.unitType(), invader.nation(), 1, invader.movesLeft(),
                                                invader.combatTarget());
            ship->setUnladeTerritory(invader.unladeTerritory());
            stowAboard(*ship, cargo, load);
            m_bridge.addUnit(ship, plan.territory());
            m_splitShips.emplace(&invader, ship);
            invader.decrease(1);
        } else {
            stowAboard(invader, cargo, load);
        }
        left -= load;
    }
}

// A landing goes into a battle when the shore holds one, or always, short of neutral land, when
// its transports fight a sea battle first; otherwise the units go ashore and take the shore.
void CombatMovementState::land(CombatMove& move)
{
    Territory& shore = *move.unladeTerritory();
    const bool battle = move.lastTerritory()->isAttacked() ? !m_referee.isNeutral(shore)
                                                           : m_referee.isHostileToCurrent(shore);
    if (battle)
        landInPlan(move, shore);
    else
        landInTerritory(move, shore);
    for (auto entries = move.ladedCargo(); entries.hasNext();) {
        CombatMoveCargo* entry = entries.next();
        if (entry->isUnladed())
            entry->clear();
    }
    move.removeEmptyCargo();
}

void CombatMovementState::landInPlan(CombatMove& move, Territory& shore)
{
    shore.setAttacked(true);
    BattlePlan& plan = *m_model.battlePlan(shore);
    plan.setMode(AMPHIBIOUS);
    for (auto entries = move.ladedCargo(); entries.hasNext();) {
        const CombatMoveCargo* entry = entries.next();
        if (!entry->isUnladed() || entry->isEmpty())
            continue;
        InvaderUnit* like = firstInvader(plan, [entry](const InvaderUnit& invader) {
            return invader.unitType() == entry->unitType() && sameNation(invader.nation(), entry->nation());
        });
        if (like) {
            like->increase(entry->count());
            m_bridge.updateUnit(like);
        } else {
            InvaderUnit* invader =
                plan.addInvader(entry->unitType(), entry->nation(), entry->count(), 0, CombatTarget::TERRITORY);
            m_bridge.addUnit(invader, &shore);
        }
    }
}

void CombatMovementState::landInTerritory(CombatMove& move, Territory& shore)
{
    m_captures.push_back(&shore);
    for (auto entries = move.ladedCargo(); entries.hasNext();) {
        const CombatMoveCargo* entry = entries.next();
        if (!entry->isUnladed() || entry->isEmpty())
            continue;
        CombatUnit* like = findStack(m_model, shore, entry->unitType(), entry->nation(), false);
        if (like) {
            like->increase(entry->count());
            m_bridge.updateUnit(like);
        } else {
            m_bridge.addUnit(m_model.createCombatUnit(entry->unitType(), entry->nation(), entry->count(), &shore),
                             &shore);
        }
    }
}

// The transports that carry the land units across stay in their zone, committed, split off
// the stack boarded: as many as the whole load laded onto that stack needs.
void CombatMovementState::splitUsedTransports(const CombatMove& move)
{
    // A stack whose transports were all taken already has none left to give.
    if (!m_model.isCombatUnit(move.ladedOnto()))
        return;
    CombatUnit& boarded = *m_model.combatUnit(move.ladedOnto());
    const uint32_t load = m_referee.cargoSize(move.unitType(), move.size());
    auto record = m_splitTransports.find(&boarded);
    uint32_t taken = 0;
    if (record == m_splitTransports.end()) {
        taken = std::min(m_auditor.carriersNeeded(boarded.unitType(), load), boarded.count());
        Territory* zone = m_model.territoryOf(&boarded);
        CombatUnit* split = m_model.createCombatUnit(boarded.unitType(), boarded.nation(), taken, zone);
        split->setCommitted(true);
        record = m_splitTransports.emplace(&boarded, SplitTransport{split, load}).first;
        m_bridge.addUnit(split, zone);
    } else {
        SplitTransport& used = record->second;
        used.load += load;
        const uint32_t needed = m_auditor.carriersNeeded(boarded.unitType(), used.load);
        taken = needed > used.stack->count() ? std::min(needed - used.stack->count(), boarded.count()) : 0;
        if (taken != 0) {
            used.stack->increase(taken);
            m_bridge.updateUnit(used.stack);
        }
    }
    // The last transports of the stack take along the cargo that was aboard it.
    if (taken == boarded.count()) {
        for (auto cargo = boarded.cargo(); cargo.hasNext();) {
            CombatUnitCargo* aboard = cargo.next();
            if (!aboard->isEmpty())
                loadAboard(*record->second.stack, aboard->unitType(), aboard->nation(), aboard->count());
            aboard->clear();
        }
    }
    shrinkStack(boarded, taken);
}

void CombatMovementState::shrinkStack(CombatUnit& stack, uint32_t count)
{
    stack.decrease(count);
    if (stack.isEmpty()) {
        m_bridge.removeUnit(&stack);
        m_model.removeEmptyUnits();
        return;
    }
    stack.removeEmptyCargo();
    m_bridge.updateUnit(&stack);
}

void CombatMovementState::makeCaptures()
{
    for (Territory* territory : m_captures)
        if (!m_model.hasBattlePlan(*territory))
            m_referee.captureTerritory(territory, m_nation);
    m_captures.clear();
}

void CombatMovementState::endMovesLeft()
{
    std::unique_ptr<CombatForce> stacks(m_model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        if (m_referee.isEnemyOfCurrent(stack->nation()))
            continue;
        const bool own = m_referee.isCurrentNation(stack->nation());
        // Aircraft over an attacked territory still have to fly home after the battle.
        if (own && m_referee.isAirUnit(stack->unitType()) && m_referee.isAttacked(*m_model.territoryOf(stack)))
            continue;
        bool changed = false;
        if (own && stack->movesLeft() != 0) {
            stack->setMovesLeft(0);
            changed = true;
        }
        for (auto cargo = stack->cargo(); cargo.hasNext();) {
            CombatUnitCargo* aboard = cargo.next();
            if (m_referee.isCurrentNation(aboard->nation()) && aboard->movesLeft() != 0) {
                aboard->setMovesLeft(0);
                changed = true;
            }
        }
        if (changed)
            m_bridge.updateUnit(stack);
    }
}
