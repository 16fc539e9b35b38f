/*
 * Carries a land battle from the plan to the captured territory as a row of request handlers
 * around one shared LandBattle. The constructor enlists the attackers and beginBattle the
 * defenders; after that the phase held in m_battle decides which request has an effect. A request
 * that comes in the wrong phase returns without changing the battle or the response. Fire stores
 * hits, the choice of casualties has to match them, and only then does the phase move on. Once the
 * battle has stopped, endBattle writes the losses back to the game model and settles who holds the
 * territory.
 */
#include "server/battle/CombatLandBattle.h"

#include "foundation/ids/bad_id.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>

namespace {

// Compared with the plan's mode in the constructor; a match bars the attacker from withdrawing for
// the whole battle.
constexpr int32_t AMPHIBIOUS = 2;

} // namespace

// Only the attackers are known after construction; the defenders join in beginBattle. Whether the
// site has antiaircraft guns is asked once, here, and handed to the LandBattle.
CombatLandBattle::CombatLandBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge,
                                   BattlePlan& battlePlan)
    : CombatBattle(referee, gameModel, guiBridge, battlePlan),
      m_battle(std::make_unique<LandBattle>(battlePlan, referee, referee.hasAntiaircraftGun(*battlePlan.territory()))),
      m_amphibious(battlePlan.mode() == AMPHIBIOUS)
{
    std::unique_ptr<InvaderForce> invaders(battlePlan.invaders());
    while (invaders->hasNext()) {
        InvaderUnit* invader = invaders->next();
        // The same plan can hold invaders with another target, such as the industry; they take no
        // part here.
        if (invader->combatTarget() == CombatTarget::TERRITORY)
            m_battle->addAttacker(*invader);
    }
}

void CombatLandBattle::showChange()
{
    m_guiBridge.updateLandBattle(*m_battle);
}

// addDefenders and endBattle share this test, so the units taken off the view at the start and
// those put back at the end are picked by the same rule.
bool CombatLandBattle::isEnemyCombatUnit(CombatUnit* unit) const
{
    return m_referee.isCombatUnit(unit->unitType()) && m_referee.isEnemyOfCurrent(unit->nation());
}

// Antiaircraft guns, complexes and the attacker's own team stay out of the battle and on the map.
void CombatLandBattle::addDefenders()
{
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (!isEnemyCombatUnit(unit))
            continue;
        m_battle->addDefender(*unit);
        // Only the view loses the unit. It stays in the game model, where endBattle finds the
        // survivors again.
        m_guiBridge.removeUnit(unit);
    }
}

// A site without defending stacks has nobody to fire back: it falls at once, once its guns (if
// aircraft attack) have fired.
void CombatLandBattle::beginBattle(const BeginBattleRequest&, GameMasterResponse& response)
{
    hideInvaders(CombatTarget::TERRITORY);
    addDefenders();
    m_battle->begin();
    // Needs both addDefenders() and begin() before it, as it reads their stack count and phase.
    // When the guns are due to fire, the battle stays open even with no defenders, and
    // removeCasualties stops it later.
    if (m_battle->defenderCount() == 0 && !isPhase(BattlePhase::ANTIAIRCRAFT_FIRE)) {
        m_battle->stop();
        // No attacker fires in a battle that stops here, so the battleships have to be sent off
        // now instead of after the first round.
        sendBattleshipsHome();
    }
    m_guiBridge.startLandBattle(*m_battle);
    acceptBegin(response);
}

// Adds up the hits of all attacking stacks and stores them as the casualties the defender must
// choose before firing back.
void CombatLandBattle::fireAttacker(const FireAttackerRequest&, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::ATTACKER_FIRES))
        return;
    uint32_t hits = 0;
    for (auto stacks = m_battle->attackers(); stacks.hasNext();)
        hits += fireAttackerStack(*stacks.next());
    // While this is set, beginWithdraw refuses.
    m_roundFired = true;
    // Comes after the firing loop, so the battleships' hits of round 1 are already in the sum.
    if (m_battle->round() == 1)
        sendBattleshipsHome();
    m_battle->setDefenderCasualties(hits);
    advance();
    acceptChange(response);
}

// Battleships bombard in the first round only and then leave the battle and the plan.
void CombatLandBattle::sendBattleshipsHome()
{
    // Battleships are held twice, as stacks of the battle and as invaders of the plan, so both
    // lists are worked through. Each loop only empties entries; the removal waits until the loop
    // is over, so that no list changes while it is being walked.
    for (auto stacks = m_battle->attackers(); stacks.hasNext();) {
        BattleAttacker* stack = stacks.next();
        if (stack->unitType() == UnitType::BATTLESHIP)
            stack->clear();
    }
    m_battle->removeEmptyAttackers();
    std::unique_ptr<InvaderForce> invaders(m_battlePlan.invaders());
    while (invaders->hasNext()) {
        InvaderUnit* invader = invaders->next();
        if (invader->unitType() == UnitType::BATTLESHIP)
            invader->clear();
    }
    m_battlePlan.removeEmptyInvaders();
}

void CombatLandBattle::killAttacker(const KillAttackerRequest& request, GameMasterResponse& response)
{
    // Two phases let the attacker choose losses. The flag tells chooseAttackers that the hits came
    // from antiaircraft fire.
    bool antiaircraft = isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES);
    if ((antiaircraft || isPhase(BattlePhase::REMOVE_CASUALTIES)) && chooseAttackers(request, true, antiaircraft))
        acceptChange(response);
}

void CombatLandBattle::resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response)
{
    // Open in the same two phases as killAttacker, but the antiaircraft flag stays false in both.
    if ((isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES) || isPhase(BattlePhase::REMOVE_CASUALTIES))
        && chooseAttackers(request, false, false))
        acceptChange(response);
}

// The guns belong to the site's owner, whose player fires them also when no defending stack
// stands there.
bool CombatLandBattle::mayFireDefence(const GamePlayer& player)
{
    if (playsDefendingNation(player))
        return true;
    // With no defending stack left to speak for the site, its owner may answer, but for the guns
    // alone and not for ordinary fire.
    return isPhase(BattlePhase::ANTIAIRCRAFT_FIRE) && m_battle->defenderCount() == 0
        && player.playsNation(territory()->owner());
}

// Serves two phases with one request: the guns' fire at aircraft, and the defenders' return fire.
// Both end by storing the hits as the attacker's casualties.
void CombatLandBattle::fireDefender(const GamePlayer& player, const FireDefenderRequest&, GameMasterResponse& response)
{
    if (!mayFireDefence(player))
        return;
    uint32_t hits = 0;
    if (isPhase(BattlePhase::ANTIAIRCRAFT_FIRE)) {
        for (auto stacks = m_battle->attackers(); stacks.hasNext();) {
            BattleAttacker* stack = stacks.next();
            // Ground stacks draw no antiaircraft fire. With an air stack of 3 and a ground stack
            // of 2, the guns roll once, for a count of 3.
            if (m_referee.isAirUnit(stack->unitType()))
                hits += m_referee.defenceRoll(UnitType::AA_GUN, stack->count());
        }
    } else if (isPhase(BattlePhase::DEFENDER_FIRES)) {
        // The defender must have chosen the losses from the attacker's fire before shooting back.
        // The demand is capped by the units there are: 5 hits on 3 units ask for 3.
        uint32_t toTake = std::min(m_battle->defenderCasualties(), defenderUnitCount());
        if (!checkCasualtyCount(response, toTake, m_battle->defenderKilled()))
            return;
        for (auto stacks = m_battle->defenders(); stacks.hasNext();)
            hits += fireDefenderStack(*stacks.next());
        // Stacks already chosen as casualties still fire this round; they leave the battle only in
        // removeCasualties.
        for (auto stacks = m_battle->defenderCasualtyList(); stacks.hasNext();)
            hits += fireDefenderStack(*stacks.next());
    } else {
        return;
    }
    m_battle->setAttackerCasualties(hits);
    advance();
    acceptChange(response);
}

// Choosing belongs to the phase in which the defender fires, because fireDefender checks the
// choice before it rolls.
void CombatLandBattle::killDefender(const GamePlayer& player, const KillDefenderRequest& request,
                                    GameMasterResponse& response)
{
    if (isPhase(BattlePhase::DEFENDER_FIRES) && chooseDefenders(player, request, true, false))
        acceptChange(response);
}

void CombatLandBattle::resurrectDefender(const GamePlayer& player, const ResurrectDefenderRequest& request,
                                         GameMasterResponse& response)
{
    if (isPhase(BattlePhase::DEFENDER_FIRES) && chooseDefenders(player, request, false, false))
        acceptChange(response);
}

void CombatLandBattle::removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest&,
                                        GameMasterResponse& response)
{
    if (!playsCurrent(player)
        || (!isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES) && !isPhase(BattlePhase::REMOVE_CASUALTIES)))
        return;
    // Capped like the defender's losses, so that more hits than units cannot block the battle: 4
    // hits on 2 units ask for 2.
    uint32_t toTake = std::min(m_battle->attackerCasualties(), attackerUnitCount());
    if (!checkCasualtyCount(response, toTake, m_battle->attackerKilled()))
        return;
    m_battle->removeCasualties();
    // Counted after the removal, so only survivors matter. This also ends a battle in which the
    // guns fired for a site without defending stacks.
    if (m_battle->attackerCount() > 0 && m_battle->defenderCount() > 0)
        advance();
    else
        m_battle->stop();
    acceptChange(response);
}

void CombatLandBattle::beginWithdraw(const GamePlayer& player, const BeginWithdrawRequest&,
                                     GameMasterResponse& response)
{
    // The attacker can break off only from the second round on, and only before firing in it.
    if (!playsCurrent(player) || !isPhase(BattlePhase::ATTACKER_FIRES) || m_battle->round() < 2 || m_roundFired
        || m_amphibious)
        return;
    breakOff(false);
    acceptChange(response);
}

void CombatLandBattle::removeWithdrawals(const GamePlayer& player, const RemoveWithdrawalsRequest& request,
                                         GameMasterResponse& response)
{
    if (!playsCurrent(player) || !isPhase(BattlePhase::REMOVE_WITHDRAWALS))
        return;
    Territory* refuge = nullptr;
    // An unknown id is reported by an exception; it is turned into a plain refusal here.
    try {
        refuge = m_gameModel.territory(request.getTerritoryId());
    } catch (const bad_id&) {
        return;
    }
    if (refuge->territoryType() != territory()->territoryType() || !m_battle->isRefuge(refuge->territoryId()))
        return;
    // The withdrawn stacks must be restored before clearWithdrawals() drops them. The whole attack
    // has left by then, so the battle stops without a look at the counts.
    restoreWithdrawnAttackers(refuge);
    m_battle->clearWithdrawals();
    m_battle->stop();
    acceptChange(response);
}

void CombatLandBattle::getBattleState(const GamePlayer& player, const GetBattleStateRequest&,
                                      GetBattleStateResponse& response)
{
    response.setPhase(m_battle->phase());
    // True only for the current player while withdrawn stacks wait for a refuge; other players get
    // the phase with a false flag.
    response.setFlag(isPhase(BattlePhase::REMOVE_WITHDRAWALS) && playsCurrent(player)
                     && m_battle->withdrawnAttackerCount() > 0);
    response.setAccepted();
}

// Aircraft alone cannot take a territory, so endBattle asks for at least one stack that is not an
// air unit.
bool CombatLandBattle::attackerHasGroundTroops()
{
    for (auto stacks = m_battle->attackers(); stacks.hasNext();)
        if (m_referee.isNonAirCombatUnit(stacks.next()->unitType()))
            return true;
    return false;
}

void CombatLandBattle::endBattle(const EndBattleRequest&, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::STOP))
        return;
    // The dead go first and empty units are purged next, so the list read afterwards holds only
    // survivors to put back on the view.
    for (auto dead = m_battle->deadDefenders(); dead.hasNext();)
        removeFromSite(*dead.next());
    m_gameModel.removeEmptyUnits();
    std::unique_ptr<CombatForce> units(m_gameModel.territoryUnits(territory()));
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        if (isEnemyCombatUnit(unit))
            m_guiBridge.addUnit(unit, territory());
    }
    settleInvaders(CombatTarget::TERRITORY);
    placeInvaders(CombatTarget::TERRITORY);
    // After a withdrawal no attackers are left in the battle, so the territory keeps its owner.
    if (m_battle->attackerCount() > 0 && m_battle->defenderCount() == 0 && attackerHasGroundTroops())
        m_referee.captureTerritory(territory(), currentNation());
    m_guiBridge.stopLandBattle(*m_battle);
    accept(response);
}
