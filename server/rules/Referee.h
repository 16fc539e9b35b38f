#pragma once

#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/TurnRequestsFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CombatUnit;
class CaptureViews;
class CombatUnitCargo;
class Dice;
class GamePlayer;
class GameModel;
class GameOverListener;
class Nation;
class Territory;
class TurnSequence;

// The rules of one game: what units cost and are worth, how the dice are read, who may go
// where, who takes a territory and who has won. Reads the board through the game model; only
// the captures change it, and they tell the players through the view output.
class Referee {
public:
    // Makes the turn sequence the Referee runs; the Referee owns it from then on.
    using TurnMaker = std::function<std::unique_ptr<TurnSequence>(Referee&)>;

    // Makes the turn sequence, in its start state, where no phase is current; nothing is sent.
    Referee(Dice& dice, GameModel& model, CaptureViews& views, const TurnMaker& makeTurn);
    virtual ~Referee();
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

    // The turn. Enters the phase for the nation whose turn it is; nothing happens while a phase
    // is current. Throws bad_id ("ActionId") for a number that is no phase, and bad_turn when no
    // nation is current; the start state then stays current.
    void start(const ActionId& action);
    // Told when the turn finds that a team has won.
    void setGameOverListener(GameOverListener& listener);
    // Each action of the turn goes to the current phase, which decides it, fills the response and
    // sends its views before returning; a phase that does not take the action leaves the
    // response untouched.
    void abortMove(GamePlayer& player, const AbortMoveRequest& request, AbortMoveResponse& response);
    void beginBattle(GamePlayer& player, const BeginBattleRequest& request, BeginBattleResponse& response);
    void beginMove(GamePlayer& player, const BeginMoveRequest& request, BeginMoveResponse& response);
    void beginWithdraw(GamePlayer& player, const BeginWithdrawRequest& request, BeginWithdrawResponse& response);
    void buyUnit(GamePlayer& player, const BuyUnitRequest& request, BuyUnitResponse& response);
    void changeMoveSize(GamePlayer& player, const ChangeMoveSizeRequest& request, ChangeMoveSizeResponse& response);
    void deployUnit(GamePlayer& player, const DeployUnitRequest& request, DeployUnitResponse& response);
    void endAction(GamePlayer& player, const EndActionRequest& request, EndActionResponse& response);
    void endBattle(GamePlayer& player, const EndBattleRequest& request, EndBattleResponse& response);
    void endMove(GamePlayer& player, const EndMoveRequest& request, EndMoveResponse& response);
    void endWithdraw(GamePlayer& player, const EndWithdrawRequest& request, EndWithdrawResponse& response);
    void fireAttacker(GamePlayer& player, const FireAttackerRequest& request, FireAttackerResponse& response);
    void fireDefender(GamePlayer& player, const FireDefenderRequest& request, FireDefenderResponse& response);
    void getAttackers(GamePlayer& player, const GetAttackersRequest& request, GetAttackersResponse& response);
    void getBattleState(GamePlayer& player, const GetBattleStateRequest& request, GetBattleStateResponse& response);
    void getDefenders(GamePlayer& player, const GetDefendersRequest& request, GetDefendersResponse& response);
    void getMoveableState(GamePlayer& player, const GetMoveableStateRequest& request, GetMoveableStateResponse& response);
    void getMoveableUnits(GamePlayer& player, const GetMoveableUnitsRequest& request, GetMoveableUnitsResponse& response);
    void getPurchasedUnits(GamePlayer& player, const GetPurchasedUnitsRequest& request, GetPurchasedUnitsResponse& response);
    void killAttacker(GamePlayer& player, const KillAttackerRequest& request, KillAttackerResponse& response);
    void killDefender(GamePlayer& player, const KillDefenderRequest& request, KillDefenderResponse& response);
    void ladeToMove(GamePlayer& player, const LadeToMoveRequest& request, LadeToMoveResponse& response);
    void ladeToUnit(GamePlayer& player, const LadeToUnitRequest& request, LadeToUnitResponse& response);
    void ladeUnitFrom(GamePlayer& player, const LadeUnitFromRequest& request, LadeUnitFromResponse& response);
    void moveToTerritory(GamePlayer& player, const MoveToTerritoryRequest& request, MoveToTerritoryResponse& response);
    void moveToUnit(GamePlayer& player, const MoveToUnitRequest& request, MoveToUnitResponse& response);
    void recallUnit(GamePlayer& player, const RecallUnitRequest& request, RecallUnitResponse& response);
    void reinstateUnit(GamePlayer& player, const ReinstateUnitRequest& request, ReinstateUnitResponse& response);
    void removeCasualties(GamePlayer& player, const RemoveCasualtiesRequest& request, RemoveCasualtiesResponse& response);
    void removeWithdrawals(GamePlayer& player, const RemoveWithdrawalsRequest& request, RemoveWithdrawalsResponse& response);
    void resurrectAttacker(GamePlayer& player, const ResurrectAttackerRequest& request, ResurrectAttackerResponse& response);
    void resurrectDefender(GamePlayer& player, const ResurrectDefenderRequest& request, ResurrectDefenderResponse& response);
    void saveGame(GamePlayer& player, const SaveGameRequest& request, SaveGameResponse& response);
    void sellUnit(GamePlayer& player, const SellUnitRequest& request, SellUnitResponse& response);
    void setInvestment(GamePlayer& player, const SetInvestmentRequest& request, SetInvestmentResponse& response);
    void unladeToTerritory(GamePlayer& player, const UnladeToTerritoryRequest& request, UnladeToTerritoryResponse& response);
    void withdrawUnit(GamePlayer& player, const WithdrawUnitRequest& request, WithdrawUnitResponse& response);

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
    template <typename Event, typename... Parts>
    void deliver(Parts&... parts);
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
    CaptureViews& m_bridge;
    std::unique_ptr<TurnSequence> m_sequence;
};
