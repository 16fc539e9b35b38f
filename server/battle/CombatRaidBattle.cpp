/*
 * Plays a bombing raid as a single pass: antiaircraft fire, the attacker's choice of losses, one
 * damage roll, stop. There are no defending stacks and no second round, so only the attackers'
 * count decides whether the raid goes on after the fire. The RaidBattle keeps the hits and the
 * damage between requests, and each handler first checks its phase. The damage is charged to the
 * territory's owner only in endBattle.
 */
#include "server/battle/CombatRaidBattle.h"

#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/rules/Referee.h"

#include <algorithm>
#include <memory>

namespace {

// Tells whether at least one unit in the territory belongs to the nation, comparing nations by id
// and not by pointer. It stops at the first match and gives false for an empty territory.
bool hasUnitOf(GameModel& model, Territory* territory, Nation* nation)
{
    std::unique_ptr<CombatForce> units(model.territoryUnits(territory));
    while (units->hasNext())
        if (units->next()->nation()->nationId() == nation->nationId())
            return true;
    return false;
}

} // namespace

CombatRaidBattle::CombatRaidBattle(Referee& referee, GameModel& gameModel, BattleViews& guiBridge,
                                   BattlePlan& battlePlan)
    : CombatBattle(referee, gameModel, guiBridge, battlePlan),
      m_battle(std::make_unique<RaidBattle>(battlePlan, referee))
{
    std::unique_ptr<InvaderForce> invaders(battlePlan.invaders());
    while (invaders->hasNext()) {
        InvaderUnit* invader = invaders->next();
        // Both tests are needed: other units of the plan, and aircraft with another target, stay
        // out of the raid.
        if (referee.isAirUnit(invader->unitType()) && invader->combatTarget() == CombatTarget::INDUSTRY)
            m_battle->addAttacker(*invader);
    }
}

void CombatRaidBattle::showChange()
{
    m_guiBridge.updateRaidBattle(*m_battle);
}

void CombatRaidBattle::beginBattle(const BeginBattleRequest&, GameMasterResponse& response)
{
    // Checked before anything is hidden or started, so a refusal leaves the view and the battle as
    // they were.
    if (m_battle->attackerCount() == 0)
        return;
    hideInvaders(CombatTarget::INDUSTRY);
    m_battle->begin();
    m_guiBridge.startRaidBattle(*m_battle);
    accept(response);
}

// Every raid meets this fire, one die per raiding aircraft, whether or not a gun stands there.
void CombatRaidBattle::fireDefender(const GamePlayer& player, const FireDefenderRequest&, GameMasterResponse& response)
{
    // With no defending stacks to ask about, the right to fire rests on the territory's owner
    // alone.
    if (!player.playsNation(territory()->owner()) || !isPhase(BattlePhase::ANTIAIRCRAFT_FIRE))
        return;
    uint32_t hits = 0;
    for (auto stacks = m_battle->attackers(); stacks.hasNext();)
        hits += m_referee.defenceRoll(UnitType::AA_GUN, stacks.next()->count());
    m_battle->setAttackerCasualties(hits);
    advance();
    acceptChange(response);
}

void CombatRaidBattle::killAttacker(const KillAttackerRequest& request, GameMasterResponse& response)
{
    // The last argument is false here, unlike in CombatLandBattle after the same kind of fire; the
    // constructor has admitted nothing but aircraft.
    if (isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES) && chooseAttackers(request, true, false))
        acceptChange(response);
}

void CombatRaidBattle::resurrectAttacker(const ResurrectAttackerRequest& request, GameMasterResponse& response)
{
    if (isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES) && chooseAttackers(request, false, false))
        acceptChange(response);
}

void CombatRaidBattle::removeCasualties(const GamePlayer& player, const RemoveCasualtiesRequest&,
                                        GameMasterResponse& response)
{
    if (!playsCurrent(player) || !isPhase(BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES))
        return;
    // The hits are capped by the raiders there are: 4 hits on 3 aircraft ask for 3 losses.
    uint32_t toTake = std::min(m_battle->attackerCasualties(), attackerUnitCount());
    if (!checkCasualtyCount(response, toTake, m_battle->attackerKilled()))
        return;
    m_battle->removeCasualties();
    // Without survivors the raid stops here and the damage roll is skipped.
    if (m_battle->attackerCount() > 0)
        advance();
    else
        m_battle->stop();
    acceptChange(response);
}

void CombatRaidBattle::fireAttacker(const FireAttackerRequest&, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::ATTACKER_FIRES))
        return;
    uint32_t damage = 0;
    // Rolls once per surviving stack with its count, so stacks of 2 and 1 give two rolls that are
    // added up.
    for (auto stacks = m_battle->attackers(); stacks.hasNext();)
        damage += m_referee.rollDamage(stacks.next()->count());
    m_roundFired = true;
    m_battle->setDamage(damage);
    // Stops instead of advancing, since a raid has one damage roll and no further round.
    m_battle->stop();
    acceptChange(response);
}

void CombatRaidBattle::getBattleState(const GamePlayer&, const GetBattleStateRequest&, GetBattleStateResponse& response)
{
    response.setPhase(m_battle->phase());
    response.setAccepted();
}

void CombatRaidBattle::endBattle(const EndBattleRequest&, GameMasterResponse& response)
{
    if (!isPhase(BattlePhase::STOP))
        return;
    settleInvaders(CombatTarget::INDUSTRY);
    placeInvaders(CombatTarget::INDUSTRY);
    m_guiBridge.stopRaidBattle(*m_battle);
    // The owner is read before the capture below, which can change it, so the bill goes to the
    // nation that was raided.
    Nation* owner = territory()->owner();
    if (m_battle->damage() > 0) {
        owner->withdraw(m_battle->damage());
        m_guiBridge.updateNation(owner);
    }
    // Capture depends on the territory as it stands now and not on the raid's damage: it must be
    // undefended, and a unit of the attacker's nation must be in it.
    if (m_referee.isUndefendedForCurrent(*territory()) && hasUnitOf(m_gameModel, territory(), currentNation()))
        m_referee.captureTerritory(territory(), currentNation());
    accept(response);
}
