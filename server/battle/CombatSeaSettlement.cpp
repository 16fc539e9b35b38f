// The end of a sea battle: the defender's losses with what their carriers carried, the
// attacker's survivors, and the landings that the battle cleared the way for.
#include "server/battle/CombatSeaBattle.h"

#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Nations are matched by id rather than by pointer, so two Nation objects with the same id count
// as one nation.
bool sameNation(Nation* first, Nation* second)
{
    return first->nationId() == second->nationId();
}

// Where fighters that lost their deck in a zone may land, in the order tried.
struct Island {
    uint32_t zone;
    uint32_t island;
};
// A zone may have more than one row, and the first row whose island has a friendly owner wins.
// Fighters stranded in zone 81 try 48 before 59, so the order of rows that share a zone decides
// where they land.
constexpr Island ISLANDS[] = {
    {81, 48}, {81, 59}, {20, 31}, {60, 110}, {23, 16}, {109, 89}, {94, 85}, {103, 62},
    {74, 30}, {72, 80}, {128, 122}, {106, 105}, {40, 57}, {118, 75}, {115, 84},
};

} // namespace

// Does nothing, and leaves the response unaccepted, until the battle has reached STOP. The
// defender's losses are settled before the views receive the enemy units, so those units are
// handed over with their final counts. Landings come last, once the invaders have been settled and
// placed.
void CombatSeaBattle::endBattle(const EndBattleRequest&, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::STOP))
        return;
    settleDefenderLosses();
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (m_referee.isEnemyOfCurrent(unit->nation()))
            m_guiBridge.addUnit(unit, territory());
    }
    settleInvaders(CombatTarget::TERRITORY);
    placeInvaders(CombatTarget::TERRITORY);
    m_guiBridge.stopSeaBattle(*m_battle);
    landInvasions();
    accept(response);
}

// The order of the steps carries the result. Dead fighters leave the decks before any carrier
// sinks, otherwise a dead one could be stranded and then rescued as if alive. Stranded fighters
// try decks before islands. Those still listed afterwards are lost, since they have already been
// taken off their carrier.
void CombatSeaBattle::settleDefenderLosses()
{
    for (auto dead = m_battle->deadDefenders(); dead.hasNext();) {
        BattleDefender* stack = dead.next();
        if (stack->unitType() == UnitType::FIGHTER)
            removeDeadFighters(*stack);
    }
    for (auto dead = m_battle->deadDefenders(); dead.hasNext();) {
        BattleDefender* stack = dead.next();
        if (stack->unitType() == UnitType::CARRIER)
            sinkCarriers(*stack);
    }
    redockFighters();
    landStrandedFighters();
    for (auto dead = m_battle->deadDefenders(); dead.hasNext();) {
        BattleDefender* stack = dead.next();
        if (stack->unitType() != UnitType::FIGHTER && stack->unitType() != UnitType::CARRIER)
            removeFromSite(*stack);
    }
    m_gameModel.removeEmptyUnits();
}

// Carriers of every nation are included, so a caller that wants one owner or one side filters the
// list itself. Units already sunk to zero are left out and can't offer a deck later in the
// settlement.
std::vector<CombatUnit*> CombatSeaBattle::carriersInZone() const
{
    std::vector<CombatUnit*> carriers;
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (unit->unitType() == UnitType::CARRIER && !unit->isEmpty())
            carriers.push_back(unit);
    }
    return carriers;
}

uint32_t CombatSeaBattle::freeRoom(const CombatUnit& carrier) const
{
    uint32_t used = 0;
    for (auto cargo = carrier.cargo(); cargo.hasNext();) {
        CombatUnitCargo* entry = cargo.next();
        used += m_referee.cargoSize(entry->unitType(), entry->count());
    }
    uint32_t capacity = m_referee.cargoCapacity(carrier.unitType(), carrier.count());
    // Clamped at zero because the values are unsigned: a carrier with capacity 4 and 5 in use
    // would otherwise report a huge free room.
    return capacity > used ? capacity - used : 0;
}

// Dead fighters leave the decks of other nations' carriers first, the fuller ones last; the rest
// are fighters that defended the zone on their own.
void CombatSeaBattle::removeDeadFighters(const BattleDefender& stack)
{
    std::vector<CombatUnit*> carriers = carriersInZone();
    // When just one of the two carriers belongs to the fighters' nation, the foreign one sorts
    // first; otherwise the smaller cargo does. With 3 dead, 2 of that nation's fighters on an
    // ally's carrier and 2 on its own, the ally's deck loses 2 and its own loses 1.
    std::stable_sort(carriers.begin(), carriers.end(), [&stack](CombatUnit* a, CombatUnit* b) {
        bool aOwn = sameNation(a->nation(), stack.owner());
        bool bOwn = sameNation(b->nation(), stack.owner());
        return aOwn != bOwn ? bOwn : a->cargoCount() < b->cargoCount();
    });
    uint32_t left = stack.count();
    for (CombatUnit* carrier : carriers) {
        for (auto cargo = carrier->cargo(); cargo.hasNext() && left > 0;) {
            CombatUnitCargo* entry = cargo.next();
            if (entry->unitType() != stack.unitType() || !sameNation(entry->nation(), stack.owner()))
                continue;
            uint32_t taken = std::min(entry->count(), left);
            entry->decrease(taken);
            left -= taken;
        }
    }
    // What the decks could not account for comes off the site itself: with 5 dead and 3 found
    // aboard, left is 2.
    removeFromSite(stack, left);
    m_gameModel.removeEmptyUnits();
}

// The emptiest carriers sink first; a loaded carrier unit that loses some of its carriers keeps
// aboard what the rest can hold and strands only the fighters beyond that.
void CombatSeaBattle::sinkCarriers(const BattleDefender& stack)
{
    std::vector<CombatUnit*> carriers;
    for (CombatUnit* carrier : carriersInZone())
        if (sameNation(carrier->nation(), stack.owner()))
            carriers.push_back(carrier);
    std::stable_sort(carriers.begin(), carriers.end(),
                     [](CombatUnit* a, CombatUnit* b) { return a->cargoCount() < b->cargoCount(); });
    uint32_t left = stack.count();
    // With 2 dead, an empty unit of one carrier goes first, then a loaded unit of two loses one.
    // The cargo is cut right after each decrease, since the capacity is worked out from the
    // reduced count.
    for (auto carrier = carriers.begin(); carrier != carriers.end() && left > 0; ++carrier) {
        uint32_t sunk = std::min((*carrier)->count(), left);
        (*carrier)->decrease(sunk);
        left -= sunk;
        strandExcessCargo(**carrier);
    }
    m_gameModel.removeEmptyUnits();
}

void CombatSeaBattle::strandExcessCargo(CombatUnit& carrier)
{
    uint32_t room = m_referee.cargoCapacity(carrier.unitType(), carrier.count());
    for (auto cargo = carrier.cargo(); cargo.hasNext();) {
        CombatUnitCargo* entry = cargo.next();
        uint32_t size = m_referee.cargoSize(entry->unitType(), 1);
        // Entries claim the room in cargo order and in whole units. With room 4, size 1 and
        // entries of 3 and 2, the first keeps 3, the second keeps 1 and 1 is stranded. A size of 0
        // takes no room, so such an entry stays whole and the division is skipped.
        uint32_t kept = size == 0 ? entry->count() : std::min(entry->count(), room / size);
        room -= size * kept;
        uint32_t stranded = entry->count() - kept;
        if (stranded == 0)
            continue;
        // Only the nation and the count are recorded, so whatever is stranded here is later docked
        // or landed as fighters. Several entries of one nation may exist side by side.
        entry->decrease(stranded);
        m_strandedFighters.push_back({entry->nation(), stranded});
    }
    carrier.removeEmptyCargo();
}

// Stranded fighters take the free decks of their own nation's carriers first, then those of
// their allies, in the order of play.
void CombatSeaBattle::redockFighters()
{
    // Read after the sinking, so only carriers still afloat count. Without any, the stranded
    // entries stay untouched for landStrandedFighters.
    std::vector<CombatUnit*> carriers = carriersInZone();
    if (m_strandedFighters.empty() || carriers.empty())
        return;
    std::stable_sort(m_strandedFighters.begin(), m_strandedFighters.end(),
                     [this](const StrandedFighters& a, const StrandedFighters& b) {
                         return m_gameModel.turnPosition(a.nation->nationId())
                             < m_gameModel.turnPosition(b.nation->nationId());
                     });
    uint32_t fighterSize = m_referee.cargoSize(UnitType::FIGHTER, 1);
    for (StrandedFighters& entry : m_strandedFighters) {
        std::vector<CombatUnit*> decks;
        for (CombatUnit* carrier : carriers)
            if (m_referee.isAlly(carrier->nation(), entry.nation))
                decks.push_back(carrier);
        // Sorted afresh for each entry, because alliances differ between nations and earlier
        // entries may have changed the cargo counts.
        std::stable_sort(decks.begin(), decks.end(), [&entry](CombatUnit* a, CombatUnit* b) {
            bool aOwn = sameNation(a->nation(), entry.nation);
            bool bOwn = sameNation(b->nation(), entry.nation);
            return aOwn != bOwn ? aOwn : a->cargoCount() < b->cargoCount();
        });
        for (auto deck = decks.begin(); deck != decks.end() && entry.count > 0; ++deck) {
            // The room is worked out again at each deck, so space taken by an earlier entry isn't
            // given out twice. If 3 fighters of size 1 meet a deck with room for 2, 2 dock and 1
            // moves on to the next deck.
            uint32_t taken = std::min(freeRoom(**deck) / fighterSize, entry.count);
            if (taken == 0)
                continue;
            CombatUnitCargo* fighters = nullptr;
            for (auto cargo = (*deck)->cargo(); cargo.hasNext() && !fighters;) {
                CombatUnitCargo* candidate = cargo.next();
                if (candidate->unitType() == UnitType::FIGHTER && sameNation(candidate->nation(), entry.nation))
                    fighters = candidate;
            }
            if (fighters)
                fighters->increase(taken);
            else
                (*deck)->addCargo(UnitType::FIGHTER, entry.nation, taken);
            entry.count -= taken;
        }
    }
    dropEmptyStranded();
}

void CombatSeaBattle::landStrandedFighters()
{
    // An island takes an entry whole, with no limit on numbers. An entry without an island keeps
    // its count and stays in the list, but nothing places it any more.
    for (StrandedFighters& entry : m_strandedFighters) {
        Territory* island = islandFor(territory(), entry.nation);
        if (!island)
            continue;
        landFighters(entry.nation, entry.count, island);
        entry.count = 0;
    }
    dropEmptyStranded();
}

// Callers set counts to 0 while looping over the vector and call this only afterwards, as erasing
// inside the loop would invalidate its iterators.
void CombatSeaBattle::dropEmptyStranded()
{
    std::erase_if(m_strandedFighters, [](const StrandedFighters& entry) { return entry.count == 0; });
}

// The island next to the zone, when its owner is an ally of the fighters' nation.
Territory* CombatSeaBattle::islandFor(Territory* zone, Nation* nation) const
{
    for (const Island& entry : ISLANDS) {
        if (zone->territoryId().value() != entry.zone)
            continue;
        Territory* island = m_gameModel.territory(TerritoryId(entry.island));
        if (m_referee.isAlly(island->owner(), nation))
            return island;
    }
    return nullptr;
}

void CombatSeaBattle::landFighters(Nation* nation, uint32_t count, Territory* territory)
{
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (unit->unitType() == UnitType::FIGHTER && sameNation(unit->nation(), nation)) {
            unit->increase(count);
            m_guiBridge.updateUnit(unit);
            return;
        }
    }
    CombatUnit* fighters = m_gameModel.createCombatUnit(UnitType::FIGHTER, nation, count, territory);
    m_guiBridge.addUnit(fighters, territory);
}

void CombatSeaBattle::landInvasions()
{
    for (auto stacks = m_battle->attackers(); stacks.hasNext();) {
        BattleAttacker* stack = stacks.next();
        // A landing already made took its plan away.
        if (stack->hasDestination() && m_gameModel.hasBattlePlan(stack->destination()))
            landInvasion(m_gameModel.findBattlePlan(stack->destination()));
    }
}

// A landing on a territory that is still hostile waits for its own battle.
void CombatSeaBattle::landInvasion(BattlePlan* plan)
{
    Territory* target = plan->territory();
    if (m_referee.isHostileToCurrent(*target))
        return;
    std::unique_ptr<InvaderForce> invaders(plan->invaders());
    while (invaders->hasNext()) {
        InvaderUnit* invader = invaders->next();
        CombatUnit* joined = nullptr;
        // Fetched anew for each invader, because the previous pass may have created a unit here
        // that this one can join.
        std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(target));
        while (units->hasNext() && !joined) {
            CombatUnit* unit = units->next();
            if (unit->unitType() == invader->unitType() && sameNation(unit->nation(), invader->nation()))
                joined = unit;
        }
        if (joined) {
            joined->increase(invader->count());
            m_guiBridge.updateUnit(joined);
        } else {
            CombatUnit* unit = m_gameModel.createCombatUnit(invader->unitType(), invader->nation(), invader->count(),
                                                            target);
            unit->setCommitted(true);
            m_guiBridge.addUnit(unit, target);
        }
        m_guiBridge.removeUnit(invader);
        invader->clear();
    }
    plan->removeEmptyInvaders();
    if (!plan->hasNoInvaders())
        return;
    // The target was read from the plan at the start, so the capture doesn't need the plan once it
    // is removed. The territory goes to the current nation, whichever nations the landed stacks
    // belong to.
    m_gameModel.removeBattlePlan(plan);
    m_referee.captureTerritory(target, currentNation());
}
