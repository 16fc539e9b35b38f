#pragma once

#include "foundation/ActionId.h"
#include "foundation/NationId.h"
#include "foundation/TechnologyId.h"
#include "foundation/TerritoryId.h"
#include "foundation/TerritoryType.h"
#include "foundation/UnitType.h"

#include <cstdint>
#include <memory>
#include <vector>

class ActionSequence;
class CombatUnit;
class CombatUnitCargo;
class Dice;
class GameModel;
class GuiBridge;
class Nation;
class Territory;

// The rules of one game: what units cost and are worth, how the dice are read, who may go
// where, who takes a territory and who has won. Reads the board through the game model; only
// the captures change it, and they tell the players through the view output.
class Referee {
public:
    // Owns the turn sequence.
    Referee(Dice& dice, GameModel& model, GuiBridge& bridge, ActionSequence* sequence);
    ~Referee();
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    // Unit rules. Costs and the anti-aircraft gun's attack depend on the current nation's
    // technologies (GameModel::currentNation throws bad_turn when there is none).
    uint32_t unitCost(const UnitType& type) const;
    uint32_t attackValue(const UnitType& type) const;
    uint32_t defenceValue(const UnitType& type) const;
    // With the owner's Jet Power (fighters) and Super Submarines (submarines).
    uint32_t defenceValueWithTechnology(Nation* owner, const UnitType& type) const;
    bool isArmour(const UnitType& type) const;
    bool isLandUnit(const UnitType& type) const;
    bool isAirUnit(const UnitType& type) const;
    bool isSeaUnit(const UnitType& type) const;
    bool isCombatUnit(const UnitType& type) const;
    bool isNonAirCombatUnit(const UnitType& type) const;
    bool isTransport(const UnitType& type) const;
    bool canAttack(const UnitType& type) const;
    bool canFireRockets(const UnitType& type) const;
    // Room that count carrying units offer, and room that count carried units need.
    uint32_t cargoCapacity(const UnitType& type, uint32_t count) const;
    uint32_t cargoSize(const UnitType& type, uint32_t count) const;

    // Dice rules.
    uint32_t rollDie() const;
    // Rolls that many dice (none when value or dice is 0); each showing value or less is a hit.
    uint32_t countHits(uint32_t value, uint32_t dice) const;
    uint32_t attackRoll(const UnitType& type, uint32_t count) const;
    uint32_t defenceRoll(const UnitType& type, uint32_t count) const;
    uint32_t defenceRollWithTechnology(Nation* owner, const UnitType& type, uint32_t count) const;
    // The sum of the dice that count raiding bombers roll.
    uint32_t rollDamage(uint32_t count) const;
    uint32_t researchCost(uint32_t dice) const;
    bool canAfford(uint32_t cost) const;
    // Rolls for the current nation and gives it the technologies won, returned in the order gained.
    std::vector<TechnologyId> research(uint32_t dice);

    // Teams and nations.
    bool sameTeam(const NationId& first, const NationId& second) const;
    bool isAlly(Nation* first, Nation* second) const;
    bool isEnemy(Nation* first, Nation* second) const;
    bool isAllyOfCurrent(Nation* nation) const;
    bool isEnemyOfCurrent(Nation* nation) const;
    bool isCurrentNation(Nation* nation) const;
    bool isCurrentNation(const NationId& nation) const;
    // The nation's capital; throws bad_id ("NationId") when it has none.
    Territory* capital(const NationId& nation) const;
    // The capital's owner is not its original owner, even when an ally holds it.
    bool hasLostCapital(Nation* nation) const;

    // Territories.
    bool isLand(const TerritoryType& type) const;
    bool isSea(const TerritoryType& type) const;
    bool isNeutral(Territory& territory) const;
    bool isAttacked(Territory& territory) const;
    bool hasBattlePlan(Territory& territory) const;
    uint32_t countBattlePlans() const;
    bool hasAntiaircraftGun(Territory& territory) const;
    bool hasIndustrialComplex(Territory& territory) const;
    bool hasUnitOfType(Territory& territory, const UnitType& type) const;
    // New units the territory takes in one turn: 999 (no limit) for a complex that never
    // changed hands, the territory's value (at least 1) for any other complex, 0 without one.
    uint32_t placementLimit(Territory& territory) const;

    // Movement.
    bool unitCanMove(CombatUnit& unit) const;
    bool cargoCanMove(CombatUnitCargo& cargo) const;
    bool mayEnter(Territory& territory, const UnitType& type) const;
    // The territory holds a battle for the nation.
    bool isHostile(Territory& territory, Nation* nation) const;
    bool isHostileToCurrent(Territory& territory) const;
    // The nation may take the territory without a battle.
    bool isUndefended(Territory& territory, Nation* nation) const;
    bool isUndefendedForCurrent(Territory& territory) const;
    // The controlled straits between sea zones 20 and 52 and between 39 and 92.
    bool isPassageBlocked(Territory& from, Territory& to, Nation* nation) const;
    bool isPassageBlockedForCurrent(Territory& from, Territory& to) const;
    // Aircraft of the current nation may land there.
    bool isLandingTerritory(Territory& territory) const;
    bool hasLandingWithin(Territory& territory, uint32_t borders) const;
    bool isWithinRocketRange(Territory& from, Territory& to) const;
    uint32_t neutralityCost() const;
    // The active phase; throws std::bad_cast while none is.
    const ActionId& currentAction() const;

    // Victory.
    bool team2CapitalVictory() const;
    bool team1CapitalVictory() const;
    bool team1EconomicVictory() const;

    // Captures.
    // The capturer takes the land territory; nothing happens when it owns it already.
    void captureTerritory(Territory* territory, Nation* capturer);
    // Gives the nation back its territories that its allies hold.
    void liberateNation(Nation* liberated);

private:
    struct Handover;

    static bool sameNation(const Nation* first, const Nation* second);
    static bool isComplex(const UnitType& type);

    Nation* current() const;
    bool currentHas(const TechnologyId& technology) const;
    uint32_t listCost(const UnitType& type) const;
    uint32_t bomberDice(const UnitType& type, uint32_t count) const;
    TechnologyId rollLackingTechnology(Nation* nation) const;
    template <typename Predicate>
    bool anyStack(Territory& territory, Predicate predicate) const;
    bool isForeignForce(CombatUnit* unit, Nation* nation) const;
    bool isHeldByAlly(const TerritoryId& territory, Nation* nation) const;
    bool isCapitalLost(const NationId& nation) const;
    uint32_t productionWhileHoldingCapital(const NationId& nation) const;

    Handover handoverFor(Territory& territory, Nation* capturer) const;
    void handTerritory(Territory& territory, Nation* receiver);
    void handOverStacks(Territory& territory, const Handover& handover, Nation* capturer);
    void returnStacks(Territory& territory, Nation* liberated);

    Dice& m_dice;
    GameModel& m_model;
    GuiBridge& m_bridge;
    std::unique_ptr<ActionSequence> m_sequence;
};
