/*
 * Runs a sea battle through request handlers that check the phase, change the shared SeaBattle and
 * then let it advance or stop. Beyond the plain exchange of fire it handles a first strike by
 * submarines, hits that count only against ships, and submarines that slip away while the rest
 * fight on. Submarine hits and other hits are therefore stored apart, and checkSeaCasualties
 * weighs the two together before losses are removed. A sea battle also reaches into other battle
 * plans: when a carrying stack is lost or withdraws, dropLandingCargo strikes its cargo from the
 * landing it was bound for.
 */
#include "server/battle/CombatSeaBattle.h"

#include "foundation/ids/bad_id.h"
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

// Turns the exception for an unknown id into a null pointer, which the caller has to test.
Territory* findTerritory(GameModel& model, const TerritoryId& id)
{
    try {
        return model.territory(id);
    } catch (const bad_id&) {
        return nullptr;
    }
}

// The units of the ship stacks among a side's alive and chosen stacks.
template <typename Iterator>
uint32_t shipUnits(const Referee& referee, Iterator alive, Iterator chosen)
{
    // Stacks already chosen as casualties count too, so the total does not shrink while a player
    // is choosing. With 2 ships alive and 1 chosen the result is 3, and 3 hits still ask for 3.
    uint32_t ships = 0;
    // The loop variable is a copy on purpose: elements of the braced list are const, while walking
    // an iterator changes it.
    for (Iterator stacks : {alive, chosen})
        while (stacks.hasNext()) {
            const auto* stack = stacks.next();
            if (referee.isSeaUnit(stack->unitType()))
                ships += stack->count();
        }
    return ships;
}

} // namespace

CombatSeaBattle::CombatSeaBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge, BattlePlan& battlePlan)
    : CombatBattle(referee, gameModel, guiBridge, battlePlan),
      m_battle(std::make_unique<SeaBattle>(battlePlan, referee))
{
    std::unique_ptr<InvaderForce> invaders(battlePlan.invaders());
    // Unlike in a land battle, the invaders' combat target is not looked at; the whole plan
    // fights.
    while (invaders->hasNext())
        m_battle->addAttacker(*invaders->next());
}

void CombatSeaBattle::showChange()
{
    m_guiBridge.updateSeaBattle(*m_battle);
}

// Only the attacker's enemies defend; the fighters on their carriers fight as stacks of their own.
void CombatSeaBattle::addDefenders()
{
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        // Being an enemy is enough here; there is no test for combat units as in a land battle.
        if (!m_referee.isEnemyOfCurrent(unit->nation()))
            continue;
        m_battle->addDefender(*unit);
        // Only a carrier's cargo is enlisted. Cargo of other ships gets no stack of its own.
        if (unit->unitType() == UnitType::CARRIER)
            for (auto cargo = unit->cargo(); cargo.hasNext();)
                m_battle->addDefender(*cargo.next());
        m_guiBridge.removeUnit(unit);
    }
}

// A zone without defending stacks has nobody to fight: the battle is over at once.
void CombatSeaBattle::beginBattle(const BeginBattleRequest&, GameMasterResponse& response)
{
    hideInvaders(CombatTarget::TERRITORY);
    addDefenders();
    m_battle->begin();
    if (m_battle->defenderCount() == 0)
        m_battle->stop();
    // The view is started after the possible stop(), so it is handed the battle in the phase that
    // really holds.
    m_guiBridge.startSeaBattle(*m_battle);
    acceptBegin(response);
}

// Handles both the submarines' first strike and the general fire. Either way the hits become
// casualties for the defender to choose.
void CombatSeaBattle::fireAttacker(const FireAttackerRequest&, GameMasterResponse& response)
{
    bool firstStrike = isPhase(BattlePhase::ATTACKER_SUBMARINES_FIRE);
    if (!firstStrike && !isPhase(BattlePhase::ATTACKER_FIRES))
        return;
    uint32_t hits = 0;
    for (auto stacks = m_battle->attackers(); stacks.hasNext();) {
        BattleAttacker* stack = stacks.next();
        // In the first strike, stacks other than submarines are passed over and add no hits.
        if (!firstStrike || stack->unitType() == UnitType::SUBMARINE)
            hits += fireAttackerStack(*stack);
    }
    // The first strike sets this as well, and beginWithdraw refuses while it is set.
    m_roundFired = true;
    m_battle->setDefenderCasualties(hits);
    advance();
    acceptChange(response);
}

// Submarine hits sink only ships, and are void against aircraft alone.
void CombatSeaBattle::fireDefender(const GamePlayer& player, const FireDefenderRequest&, GameMasterResponse& response)
{
    if (!playsDefendingNation(player) || !isPhase(BattlePhase::DEFENDER_FIRES))
        return;
    // The losses from the attacker's fire must be chosen before the defender may shoot back, up to
    // the units there are: 5 hits on 3 units ask for 3.
    uint32_t toTake = std::min(m_battle->defenderCasualties(), defenderUnitCount());
    if (!checkCasualtyCount(response, toTake, m_battle->defenderKilled()))
        return;
    uint32_t shipHits = 0;
    uint32_t hits = 0;
    // The conditional picks which of the two sums grows, so every stack fires once and its hits
    // land in exactly one of them.
    auto fire = [&](BattleDefender* stack) {
        (stack->unitType() == UnitType::SUBMARINE ? shipHits : hits) += fireDefenderStack(*stack);
    };
    for (auto stacks = m_battle->defenders(); stacks.hasNext();)
        fire(stacks.next());
    // Chosen casualties fire back as well, since they are removed only at the end of the exchange.
    for (auto stacks = m_battle->defenderCasualtyList(); stacks.hasNext();)
        fire(stacks.next());
    m_battle->setAttackerCasualties(hits);
    // With 2 submarine hits and 3 others, an attack by aircraft alone is charged 3 hits, while one
    // with ships is charged 3 plus 2 ship hits.
    m_battle->setShipHits(onlyAircraftAttack() ? 0 : shipHits);
    advance();
    acceptChange(response);
}

void CombatSeaBattle::killAttacker(const KillAttackerRequest& request, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::REMOVE_CASUALTIES))
        return;
    BattleAttacker* stack = namedAttacker(request, StackState::ALIVE);
    if (!stack)
        return;
    // Ships go through their own call because checkSeaCasualties reads the ships killed and the
    // other losses as separate numbers.
    if (m_referee.isSeaUnit(stack->unitType()))
        m_battle->killShip(stack, request.getCount());
    else
        m_battle->killAttacker(stack, request.getCount());
    acceptChange(response);
}

void CombatSeaBattle::resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::REMOVE_CASUALTIES))
        return;
    // Looks among the chosen casualties, where killAttacker looks among the living. The split
    // between ships and other units must match the one there, or the two counts would drift apart.
    BattleAttacker* stack = namedAttacker(request, StackState::CASUALTY);
    if (!stack)
        return;
    if (m_referee.isSeaUnit(stack->unitType()))
        m_battle->resurrectShip(stack, request.getCount());
    else
        m_battle->resurrectAttacker(stack, request.getCount());
    acceptChange(response);
}

void CombatSeaBattle::killDefender(const GamePlayer& player, const KillDefenderRequest& request,
                                   GameMasterResponse& response)
{
    // Three phases let the defender's losses be chosen. The flag marks those from the submarines'
    // first strike, for which checkSeaCasualties counts only ships.
    bool firstStrike = isPhase(BattlePhase::REMOVE_SUBMARINE_CASUALTIES);
    if ((firstStrike || isPhase(BattlePhase::DEFENDER_FIRES) || isPhase(BattlePhase::REMOVE_ONE_SIDED_CASUALTIES))
        && chooseDefenders(player, request, true, firstStrike))
        acceptChange(response);
}

void CombatSeaBattle::resurrectDefender(const GamePlayer& player, const ResurrectDefenderRequest& request,
                                        GameMasterResponse& response)
{
    if ((isPhase(BattlePhase::REMOVE_SUBMARINE_CASUALTIES) || isPhase(BattlePhase::DEFENDER_FIRES)
         || isPhase(BattlePhase::REMOVE_ONE_SIDED_CASUALTIES))
        && chooseDefenders(player, request, false, false))
        acceptChange(response);
}

uint32_t CombatSeaBattle::attackerShipCount()
{
    return shipUnits(m_referee, m_battle->attackers(), m_battle->attackerCasualtyList());
}

uint32_t CombatSeaBattle::defenderShipCount()
{
    return shipUnits(m_referee, m_battle->defenders(), m_battle->defenderCasualtyList());
}

// Whether the choice of the phase's side matches its hits; the ship hits need ships first.
bool CombatSeaBattle::checkSeaCasualties(const GamePlayer& player, GameMasterResponse& response)
{
    if (isPhase(BattlePhase::REMOVE_SUBMARINE_CASUALTIES))
        return playsDefendingNation(player)
            && checkCasualtyCount(response, std::min(m_battle->defenderCasualties(), defenderShipCount()),
                                  m_battle->defenderKilled());
    if (isPhase(BattlePhase::REMOVE_ONE_SIDED_CASUALTIES))
        return playsCurrent(player)
            && checkCasualtyCount(response, std::min(m_battle->defenderCasualties(), defenderUnitCount()),
                                  m_battle->defenderKilled());
    if (!isPhase(BattlePhase::REMOVE_CASUALTIES) || !playsCurrent(player))
        return false;
    // Two tests follow for the attacker's losses. With 2 ship hits, 3 other hits, 4 ships and 6
    // units in all, at least min(2, 4) = 2 ships must be chosen, and the total must match min(3 +
    // 2, 6) = 5.
    uint32_t ships = attackerShipCount();
    if (ships > 0 && m_battle->shipsKilled() < std::min(m_battle->shipHits(), ships)) {
        response.setReason(ReasonId::TOO_FEW_CASUALTIES);
        return false;
    }
    uint32_t toTake = std::min(m_battle->attackerCasualties() + m_battle->shipHits(), attackerUnitCount());
    return checkCasualtyCount(response, toTake, m_battle->attackerKilled() + m_battle->shipsKilled());
}

void CombatSeaBattle::removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest&,
                                       GameMasterResponse& response)
{
    if (!checkSeaCasualties(player, response))
        return;
    // Has to run before removeCasualties(), while the lost stacks can still be listed with their
    // cargo.
    for (auto stacks = m_battle->attackerCasualtyList(); stacks.hasNext();)
        dropLandingCargo(*stacks.next());
    m_battle->removeCasualties();
    // Counted after the removal; the battle goes on only if both sides still have stacks.
    if (m_battle->attackerCount() > 0 && m_battle->defenderCount() > 0)
        advance();
    else
        m_battle->stop();
    acceptChange(response);
}

// Cargo bound for a landing that is lost, or leaves with its carrier, no longer lands.
void CombatSeaBattle::dropLandingCargo(const BattleAttacker& stack)
{
    // A stack without cargo or destination, or whose destination has no battle plan, has no
    // landing to cancel. The last test also guards the lookup below, whose result is used without
    // a null check.
    if (!stack.hasCargoList() || !stack.hasDestination() || !m_gameModel.hasBattlePlan(stack.destination()))
        return;
    BattlePlan* landing = m_gameModel.findBattlePlan(stack.destination());
    for (auto cargo = stack.cargoList(); cargo.hasNext();) {
        BattleAttacker::Cargo* entry = cargo.next();
        if (!entry->isLanding())
            continue;
        // Cargo can be spread over several invader stacks of the landing. For 3 units against
        // stacks of 2 and 2, the first gives 2 and leaves the view, and the second gives 1 and is
        // redrawn with 1.
        uint32_t left = entry->count();
        std::unique_ptr<InvaderForce> invaders(landing->invaders());
        while (left > 0 && invaders->hasNext()) {
            InvaderUnit* invader = invaders->next();
            // An invader matches by unit type and nation id. Stacks emptied for an earlier cargo
            // entry are still in the list, so they are skipped here.
            if (invader->unitType() != entry->unitType() || invader->nation()->nationId() != entry->owner()->nationId()
                || invader->isEmpty())
                continue;
            uint32_t taken = std::min(invader->count(), left);
            invader->decrease(taken);
            left -= taken;
            if (invader->isEmpty())
                m_guiBridge.removeUnit(invader);
            else
                m_guiBridge.updateUnit(invader);
        }
    }
    // Emptied invaders are taken out only after all loops over the plan are done. A landing left
    // with nobody is then dropped from the game model altogether.
    landing->removeEmptyInvaders();
    if (landing->hasNoInvaders())
        m_gameModel.removeBattlePlan(landing);
}

void CombatSeaBattle::beginWithdraw(const GamePlayer& player, const BeginWithdrawRequest&, GameMasterResponse& response)
{
    // As on land, the attacker must have fought the first round and not yet fired in this one;
    // there is no bar for amphibious plans.
    if (!playsCurrent(player) || !isPhase(BattlePhase::ATTACKER_FIRES) || m_battle->round() < 2 || m_roundFired)
        return;
    breakOff(true);
    acceptChange(response);
}

// Phase 12 moves the attacker's submarines, phase 13 the defender's.
bool CombatSeaBattle::moveSubmarine(const GamePlayer& player, const BattleUnitRequest& request, bool withdraw)
{
    // Withdrawing takes from the living stacks, and reinstating takes back from the withdrawn
    // ones.
    StackState state = withdraw ? StackState::ALIVE : StackState::WITHDRAWN;
    if (isPhase(BattlePhase::ATTACKER_SUBMARINES_WITHDRAW)) {
        BattleAttacker* stack = playsCurrent(player) ? namedAttacker(request, state) : nullptr;
        // Other unit types are refused, as only submarines may leave in this phase.
        if (!stack || stack->unitType() != UnitType::SUBMARINE)
            return false;
        if (withdraw)
            m_battle->withdrawAttacker(stack, request.getCount());
        else
            m_battle->reinstateAttacker(stack, request.getCount());
        return true;
    }
    if (isPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW)) {
        // The player is passed along here because the defenders can belong to several nations,
        // while the attacker was checked by playsCurrent above.
        BattleDefender* stack = namedDefender(player, request, state);
        if (!stack || stack->unitType() != UnitType::SUBMARINE)
            return false;
        if (withdraw)
            m_battle->withdrawDefender(stack, request.getCount());
        else
            m_battle->reinstateDefender(stack, request.getCount());
        return true;
    }
    return false;
}

void CombatSeaBattle::withdrawUnit(const GamePlayer& player, const WithdrawUnitRequest& request,
                                   GameMasterResponse& response)
{
    if (moveSubmarine(player, request, true))
        acceptChange(response);
}

void CombatSeaBattle::reinstateUnit(const GamePlayer& player, const ReinstateUnitRequest& request,
                                    GameMasterResponse& response)
{
    if (moveSubmarine(player, request, false))
        acceptChange(response);
}

// Closes a submarine phase in which nobody leaves. As long as stacks are marked as withdrawn this
// is refused: they must be reinstated, or given a refuge through removeWithdrawals.
void CombatSeaBattle::endWithdraw(const GamePlayer& player, const EndWithdrawRequest&, GameMasterResponse& response)
{
    bool attackersDone = isPhase(BattlePhase::ATTACKER_SUBMARINES_WITHDRAW) && playsCurrent(player)
        && m_battle->withdrawnAttackerCount() == 0;
    bool defendersDone = isPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW) && playsDefendingNation(player)
        && m_battle->withdrawnDefenderCount() == 0;
    if (!attackersDone && !defendersDone)
        return;
    advance();
    acceptChange(response);
}

bool CombatSeaBattle::mayWithdrawAttackersTo(Territory* refuge)
{
    // All conditions have to hold: same kind of territory, not under attack itself, a refuge known
    // to the battle, not hostile, and with an open passage from here.
    return refuge->territoryType() == territory()->territoryType() && !m_referee.isAttacked(*refuge)
        && m_battle->isRefuge(refuge->territoryId()) && !m_referee.isHostileToCurrent(*refuge)
        && !m_referee.isPassageBlockedForCurrent(*territory(), *refuge);
}

bool CombatSeaBattle::mayWithdrawDefendersTo(Territory* refuge)
{
    // Defenders are not bound to the battle's refuges; any adjacent territory of the same kind
    // that is not under attack may do.
    if (refuge->territoryType() != territory()->territoryType() || m_referee.isAttacked(*refuge)
        || !m_gameModel.areAdjacent(territory(), refuge))
        return false;
    // The withdrawn stacks share one refuge, so it has to suit each of their owners. One owner to
    // whom it is hostile or blocked refuses it for all.
    for (auto stacks = m_battle->withdrawnDefenders(); stacks.hasNext();) {
        Nation* owner = stacks.next()->owner();
        if (m_referee.isHostile(*refuge, owner) || m_referee.isPassageBlocked(*territory(), *refuge, owner))
            return false;
    }
    return true;
}

void CombatSeaBattle::removeWithdrawals(const GamePlayer& player, const RemoveWithdrawalsRequest& request,
                                        GameMasterResponse& response)
{
    Territory* refuge = findTerritory(m_gameModel, request.getTerritoryId());
    if (!refuge)
        return;
    // A general retreat and the attacker's submarine withdrawal follow the same rules for the
    // refuge.
    if (isPhase(BattlePhase::REMOVE_WITHDRAWALS) || isPhase(BattlePhase::ATTACKER_SUBMARINES_WITHDRAW)) {
        if (!playsCurrent(player) || !mayWithdrawAttackersTo(refuge))
            return;
        restoreWithdrawnAttackers(refuge);
    } else if (isPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW)) {
        if (!playsDefendingNation(player) || !mayWithdrawDefendersTo(refuge))
            return;
        restoreWithdrawnDefenders(refuge);
    } else {
        return;
    }
    // Must come before clearWithdrawals(), which ends the list this loop reads.
    for (auto stacks = m_battle->withdrawnAttackers(); stacks.hasNext();)
        dropLandingCargo(*stacks.next());
    m_battle->clearWithdrawals();
    // Unlike on land, the battle need not end here: when only submarines have left, the remaining
    // stacks fight on.
    if (m_battle->attackerCount() > 0 && m_battle->defenderCount() > 0)
        advance();
    else
        m_battle->stop();
    acceptChange(response);
}

// Whether the player is to name a refuge now.
bool CombatSeaBattle::playsWithdrawnStack(const GamePlayer& player)
{
    // In a general retreat the current player names the refuge; in the submarine phases it is
    // asked of players who own a withdrawn stack.
    if (isPhase(BattlePhase::REMOVE_WITHDRAWALS))
        return playsCurrent(player) && m_battle->withdrawnAttackerCount() > 0;
    if (isPhase(BattlePhase::ATTACKER_SUBMARINES_WITHDRAW))
        return anyOwnedBy(m_battle->withdrawnAttackers(), player);
    if (isPhase(BattlePhase::DEFENDER_SUBMARINES_WITHDRAW))
        return anyOwnedBy(m_battle->withdrawnDefenders(), player);
    return false;
}

void CombatSeaBattle::getBattleState(const GamePlayer& player, const GetBattleStateRequest&,
                                     GetBattleStateResponse& response)
{
    response.setPhase(m_battle->phase());
    // The flag tells this one player to name a refuge, so the answer can differ between players in
    // the same phase.
    response.setFlag(playsWithdrawnStack(player));
    response.setAccepted();
}
