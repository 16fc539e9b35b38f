/*
 * Plays the robot's part in a game by answering server views with script callbacks, requests to
 * the server, or both. On the robot's own turn m_sites holds the battles still to fight, and
 * m_battle is the one in progress, whether the robot attacks or defends. When a battle stops, the
 * next is begun or the combat action is ended. The phase kept in m_battle decides what an attacker
 * or defender view leads to, so the views that set the phase must come before those that only read
 * it. The script chooses casualties, and a follow-up request sent from here then closes the step.
 */
#include "LuaView.h"

#include "client/requests/BattleRequests.h"
#include "client/requests/BattleResponses.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "foundation/ids/ActionId.h"
#include "robot/script/LuaReplies.h"
#include "robot/script/NationNameTable.h"

#include <algorithm>

namespace robot {

namespace {

// The stacks a side still fights with, as the script's callbacks get them.
template <typename View>
std::vector<ScriptUnit> aliveUnits(const View& view)
{
    // One entry per stack, in the view's order: a stack of three units is a single entry of size
    // 3.
    std::vector<ScriptUnit> units;
    for (size_t i = 0; i < view.getAliveCount(); ++i) {
        const auto& unit = view.getAlive(i);
        units.push_back({unit.getUnitId(), unit.getUnitType(), unit.getNationId(), static_cast<int32_t>(unit.getSize())});
    }
    return units;
}

// How the robot defends a battle: alone when every defending stack is its own (also when there
// is none), beside other players when only some are, not at all when none is.
enum class Defence { NONE, ALONE, SHARED };

template <typename View>
Defence defenceOf(const View& view, const LuaView& robot)
{
    bool own = false;
    bool others = false;
    for (size_t i = 0; i < view.getDefenderCount(); ++i)
        (robot.isOwnNation(view.getDefender(i).getNationId()) ? own : others) = true;
    // Tested first so that a battle without any defending stack gives ALONE. One own and one
    // foreign stack set both flags and give SHARED.
    if (!others)
        return Defence::ALONE;
    return own ? Defence::SHARED : Defence::NONE;
}

bool isShip(const UnitType& type)
{
    return type == UnitType::BATTLESHIP || type == UnitType::SUBMARINE || type == UnitType::TRANSPORT
        || type == UnitType::CARRIER;
}

// The units of the side's alive stacks; ships only when shipsOnly.
template <typename View>
uint32_t unitCount(const View& view, bool shipsOnly = false)
{
    // Adds up stack sizes, not stacks: alive stacks of 2 and 3 give 5.
    uint32_t count = 0;
    for (size_t i = 0; i < view.getAliveCount(); ++i)
        if (!shipsOnly || isShip(view.getAlive(i).getUnitType()))
            count += view.getAlive(i).getSize();
    return count;
}

} // namespace

LuaView::Battle::Battle(const TerritoryId& territory, const BattlePhase& phase, bool attacker, bool shared)
    : m_territory(territory)
    , m_phase(phase)
    , m_attacker(attacker)
    , m_shared(shared)
{
}

void LuaView::Battle::setPhase(const BattlePhase& phase)
{
    // A repeated view of the same phase must keep the flags, or a shared step would ask the script
    // and close again. A real change of phase clears both for the new step.
    if (phase == m_phase)
        return;
    m_phase = phase;
    m_chosen = false;
    m_closed = false;
}

// The host carries requests to the server and the script receives the callbacks; LuaHost passes
// itself for both.
LuaView::LuaView(LuaHost* host, LuaHost* script, const std::vector<NationId>& nations)
    : m_host(host)
    , m_script(script)
    , m_nations(nations)
{
}

LuaView::~LuaView() = default;

bool LuaView::isOwnNation(const NationId& nation) const
{
    return std::find(m_nations.begin(), m_nations.end(), nation) != m_nations.end();
}

template <typename Request, typename Response, typename... Fields>
void LuaView::send(const Fields&... fields)
{
    // The response is dropped, so a refused or unanswered request passes unnoticed here. Where
    // acceptance matters, as in chooseNextBattle, ask is called directly.
    ask<Response>(*m_host, std::make_unique<Request>(fields...));
}

bool LuaView::matches(const TerritoryId& territory) const
{
    // False when no battle is in progress, so callers may use m_battle once this has returned
    // true.
    return m_battle && m_battle->getTerritory() == territory;
}

bool LuaView::attacks(const TerritoryId& territory) const
{
    return matches(territory) && m_battle->isAttacker();
}

void LuaView::onUpdateTurn(const client::UpdateTurnRequest& view)
{
    // Kept for other players' turns too, because onStartCombat and onBattleStopped check it to
    // learn whether the robot is the one to move.
    m_turnNation = view.getNationId();
    if (!isOwnNation(m_turnNation))
        return;
    const std::string code = NationNameTable().toName(m_turnNation);
    const ActionId& action = view.getActionId();
    // Only RESOLVE_COMBAT is driven from here, and it is ended at once when no site is left. The
    // other phases go to the script, and no request to end the action is sent here for them.
    if (action == ActionId::RESEARCH)
        m_script->doResearch(code);
    else if (action == ActionId::PURCHASE)
        m_script->doPurchaseUnits(code);
    else if (action == ActionId::COMBAT_MOVEMENT)
        m_script->doCombatMovement(code);
    else if (action == ActionId::RESOLVE_COMBAT && !m_sites.empty())
        chooseNextBattle(code);
    else if (action == ActionId::RESOLVE_COMBAT)
        send<client::EndActionRequest, client::EndActionResponse>();
    else if (action == ActionId::NON_COMBAT_MOVEMENT)
        m_script->doNonCombatMovement(code);
    else if (action == ActionId::PLACE_UNITS)
        m_script->doPlaceNewUnits(code);
    else if (action == ActionId::COLLECT_INCOME)
        m_script->doCollectIncome(code);
}

void LuaView::onStartCombat(const client::StartCombatRequest& view)
{
    // Cleared even on another player's turn, so that no sites of an earlier turn remain. The sites
    // have to be stored before the RESOLVE_COMBAT update arrives, since that update ends the
    // action when it finds none.
    m_sites.clear();
    if (!isOwnNation(m_turnNation))
        return;
    for (size_t i = 0; i < view.getBattleSiteCount(); ++i)
        m_sites.push_back(view.getBattleSite(i));
}

void LuaView::chooseNextBattle(const std::string& nation)
{
    std::optional<TerritoryId> site;
    // A single site needs no choice, so the script is asked only when there are several. Both
    // callers make sure that the list is not empty.
    if (m_sites.size() == 1)
        site = m_sites.front();
    else
        site = m_script->doChooseBattle(nation, m_sites);
    // Without a choice nothing is sent, neither a battle nor the end of the action.
    if (!site)
        return;
    // A battle that is not accepted leaves both m_battle and the list of sites as they were.
    if (!ask<client::BeginBattleResponse>(*m_host, std::make_unique<client::BeginBattleRequest>(*site)))
        return;
    // The robot is the attacker here; the phase stays NOT_BEGUN until a view of the battle brings
    // another.
    m_battle = std::make_unique<Battle>(*site, BattlePhase::NOT_BEGUN, true);
    // The site must be in the list, as erase needs a valid position. With sites A and B and B
    // chosen, A remains, and the next call takes it without asking the script.
    m_sites.erase(std::find(m_sites.begin(), m_sites.end(), *site));
}

void LuaView::onBattleStopped()
{
    // Dropped before the turn check, because a battle the robot only defended has to be forgotten
    // as well; otherwise it would block the next start view.
    m_battle.reset();
    if (!isOwnNation(m_turnNation))
        return;
    if (!m_sites.empty())
        chooseNextBattle(NationNameTable().toName(m_turnNation));
    else
        send<client::EndActionRequest, client::EndActionResponse>();
}

void LuaView::onStopLandBattle(const client::StopLandBattleRequest&)
{
    onBattleStopped();
}

void LuaView::onStopSeaBattle(const client::StopSeaBattleRequest&)
{
    onBattleStopped();
}

// Only the end of the robot's own raid leads on to its next battle.
void LuaView::onStopRaidBattle(const client::StopRaidBattleRequest& view)
{
    if (attacks(view.getTerritoryId()))
        onBattleStopped();
}

void LuaView::onStartLandBattle(const client::StartLandBattleRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    // A battle already known at this site is normally the one chooseNextBattle began. While one is
    // in progress, start views of other sites are ignored.
    if (m_battle) {
        if (!matches(site))
            return;
        m_battle->setPhase(view.getBattlePhase());
        if (m_battle->getPhase() == BattlePhase::ATTACKER_FIRES)
            send<client::FireAttackerRequest, client::FireAttackerResponse>(site);
        return;
    }
    // With no battle in progress the robot can only be a defender, and it keeps no record of a
    // battle in which it has no stack.
    const Defence defence = defenceOf(view, *this);
    if (defence == Defence::NONE)
        return;
    m_battle = std::make_unique<Battle>(site, view.getBattlePhase(), false, defence == Defence::SHARED);
    // Antiaircraft fire is the first step of the defence and is sent from here, whether the battle
    // is shared or not. The later steps follow from the defender views.
    if (m_battle->getPhase() == BattlePhase::ANTIAIRCRAFT_FIRE)
        send<client::FireDefenderRequest, client::FireDefenderResponse>(site);
}

void LuaView::onStartSeaBattle(const client::StartSeaBattleRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (m_battle) {
        if (!matches(site))
            return;
        m_battle->setPhase(view.getBattlePhase());
        if (m_battle->isAttacker())
            takeAttackerStep(site);
        return;
    }
    const Defence defence = defenceOf(view, *this);
    // A defender only records the battle here; it acts on the defender views that follow.
    if (defence != Defence::NONE)
        m_battle = std::make_unique<Battle>(site, view.getBattlePhase(), false, defence == Defence::SHARED);
}

void LuaView::onStartRaidBattle(const client::StartRaidBattleRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (attacks(site)) {
        m_battle->setPhase(view.getBattlePhase());
        takeAttackerStep(site);
        return;
    }
    // A raid on the robot's own nation calls for antiaircraft fire and nothing more, so no Battle
    // is kept for it.
    if (isOwnNation(view.getNationId()) && view.getBattlePhase() == BattlePhase::ANTIAIRCRAFT_FIRE)
        send<client::FireDefenderRequest, client::FireDefenderResponse>(site);
}

// Beside other players the robot gives its casualties once a step, on the step's first view,
// for the hits still open then (the script leaves to its allies what their units can cover),
// and closes the step only when the side's whole choice matches its hits, capped at its units.
template <typename View, typename Choose, typename Close>
void LuaView::takeSharedStep(const View& view, uint32_t units, Choose choose, Close close)
{
    // With 3 hits and 1 casualty already chosen by an ally, the script is asked for 2. When the
    // view then shows 3 casualties, min(3, units + 3) is 3 and the step closes.
    const uint32_t hits = view.getHits();
    const uint32_t chosen = view.getCasualties();
    if (!m_battle->hasChosen()) {
        // Set before the script is called, so that a view handled during its choices does not ask
        // it again.
        m_battle->setChosen();
        if (chosen < hits) {
            // The views of the robot's own choices come next.
            choose(hits - chosen, aliveUnits(view));
            return;
        }
    }
    // units counts what is still alive, so units + chosen is the whole side. With 5 hits on 3
    // units the cap is 3: once all are chosen, min(5, 0 + 3) equals chosen. With no hits the step
    // closes on its first view.
    if (!m_battle->hasClosed() && chosen == std::min(hits, units + chosen)) {
        m_battle->setClosed();
        close();
    }
}

// The attacker of a sea battle or raid fires, never withdraws its submarines and ends the battle.
void LuaView::takeAttackerStep(const TerritoryId& site)
{
    // Phases not named here send nothing, so callers may pass on any view of the battle.
    const BattlePhase& phase = m_battle->getPhase();
    if (phase == BattlePhase::ATTACKER_SUBMARINES_FIRE || phase == BattlePhase::ATTACKER_FIRES)
        send<client::FireAttackerRequest, client::FireAttackerResponse>(site);
    else if (phase == BattlePhase::ATTACKER_SUBMARINES_WITHDRAW)
        send<client::EndWithdrawRequest, client::EndWithdrawResponse>(site);
    else if (phase == BattlePhase::STOP)
        send<client::EndBattleRequest, client::EndBattleResponse>(site);
}

void LuaView::onUpdateLandBattle(const client::UpdateLandBattleRequest& view)
{
    // Only records the phase and sends nothing: the attacker and defender views carry out the step
    // and take the phase from m_battle.
    if (matches(view.getTerritoryId()))
        m_battle->setPhase(view.getBattlePhase());
}

void LuaView::onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    if (matches(view.getTerritoryId()))
        m_battle->setPhase(view.getBattlePhase());
}

void LuaView::onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    // A view that already lists dead or withdrawn stacks is no call to act; answering it would
    // repeat a step.
    if (!attacks(site) || view.getDeadCount() > 0 || view.getWithdrawnCount() > 0)
        return;
    const BattlePhase& phase = m_battle->getPhase();
    const uint32_t hits = view.getHits();
    if (phase == BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES) {
        // With no hits the script is not asked and the step is closed at once. If its callback
        // fails, nothing is sent.
        if (hits == 0 || m_script->doChooseAAGunCasualties(site, hits, aliveUnits(view)))
            send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
    } else if (phase == BattlePhase::ATTACKER_FIRES) {
        send<client::FireAttackerRequest, client::FireAttackerResponse>(site);
    } else if (phase == BattlePhase::REMOVE_CASUALTIES) {
        if (hits == 0 || m_script->doChooseLandBattleAttackerCasualties(site, hits, aliveUnits(view)))
            send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
    } else if (phase == BattlePhase::STOP) {
        send<client::EndBattleRequest, client::EndBattleResponse>(site);
    }
}

void LuaView::onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (!matches(site) || m_battle->isAttacker() || m_battle->getPhase() != BattlePhase::DEFENDER_FIRES)
        return;
    // The defender's fire is also what closes its casualty step, so it has to wait until the
    // casualties are chosen.
    auto fire = [&] { send<client::FireDefenderRequest, client::FireDefenderResponse>(site); };
    if (m_battle->isShared()) {
        takeSharedStep(
            view, unitCount(view),
            [&](uint32_t hits, const std::vector<ScriptUnit>& units) {
                // The callback's result is not used: takeSharedStep judges by the casualty count
                // of later views, which includes the allies' choices.
                m_script->doChooseLandBattleDefenderCasualties(site, hits, units);
            },
            fire);
        return;
    }
    const uint32_t hits = view.getHits();
    // Checked only for a robot defending alone; a shared battle has already gone through
    // takeSharedStep.
    if (view.getDeadCount() > 0)
        return;
    if (hits == 0 || m_script->doChooseLandBattleDefenderCasualties(site, hits, aliveUnits(view)))
        fire();
}

// The robot's own raid: aircraft lost to antiaircraft fire, then the bombers' fire, then the end.
void LuaView::onUpdateRaidBattle(const client::UpdateRaidBattleRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (!attacks(site))
        return;
    // Raid views bring their own phase. It is stored before the check for dead stacks, so that the
    // phase is kept up to date even when the view asks for no action.
    m_battle->setPhase(view.getBattlePhase());
    if (view.getDeadCount() > 0)
        return;
    const uint32_t hits = view.getHits();
    if (m_battle->getPhase() != BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES)
        takeAttackerStep(site);
    else if (hits == 0 || m_script->doChooseAAGunCasualties(site, hits, aliveUnits(view)))
        send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
}

// The robot's own sea battle: its casualties count the hits that only ships can take too.
void LuaView::onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (!attacks(site) || view.getDeadCount() > 0 || view.getWithdrawnCount() > 0)
        return;
    // Casualties are handled below, every other phase by takeAttackerStep.
    if (m_battle->getPhase() != BattlePhase::REMOVE_CASUALTIES) {
        takeAttackerStep(site);
        return;
    }
    // With 2 ordinary hits and 1 naval hit the script is asked for 3 casualties. It gets the same
    // callback as for an attack on land.
    const uint32_t hits = view.getHits() + view.getNavalHits();
    if (hits == 0 || m_script->doChooseLandBattleAttackerCasualties(site, hits, aliveUnits(view)))
        send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
}

void LuaView::onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    if (!matches(site))
        return;
    const BattlePhase& phase = m_battle->getPhase();
    const uint32_t hits = view.getHits();
    // When only aircraft attack only submarines the attacker removes what the defender chose.
    if (m_battle->isAttacker()) {
        // The attacker waits until the defender's choice is complete. With 4 hits, 1 unit alive
        // and 2 casualties the target is min(4, 1 + 2) = 3, so it waits; at 3 casualties with none
        // alive the target is still 3 and the request goes out.
        if (phase == BattlePhase::REMOVE_ONE_SIDED_CASUALTIES && view.getWithdrawnCount() == 0
            && view.getCasualties() >= std::min(hits, unitCount(view) + view.getCasualties()))
            send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
        return;
    }
    const bool naval
        = phase == BattlePhase::REMOVE_SUBMARINE_CASUALTIES || phase == BattlePhase::REMOVE_ONE_SIDED_CASUALTIES;
    // Comes before the check for dead and withdrawn stacks, since a shared step is judged by its
    // casualty count. The withdrawal phase is not shared out and goes on to the code below.
    if (m_battle->isShared() && (naval || phase == BattlePhase::DEFENDER_FIRES)) {
        takeSharedSeaStep(view);
        return;
    }
    if (view.getDeadCount() > 0 || view.getWithdrawnCount() > 0)
        return;
    // Both naval phases close with a casualty removal, while DEFENDER_FIRES closes with the
    // defender's fire.
    if (naval) {
        if (hits == 0 || m_script->doChooseSeaBattleDefenderNavalCasualties(site, hits, aliveUnits(view)))
            send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site);
    } else if (phase == BattlePhase::DEFENDER_FIRES) {
        if (hits == 0 || m_script->doChooseSeaBattleDefenderCasualties(site, hits, aliveUnits(view)))
            send<client::FireDefenderRequest, client::FireDefenderResponse>(site);
    } else if (phase == BattlePhase::DEFENDER_SUBMARINES_WITHDRAW) {
        const auto destination = m_script->doChooseSeaBattleDefenderWithdrawals(site, aliveUnits(view));
        // Both outcomes answer the server, so the withdrawal step is closed even when the script
        // names no destination.
        if (destination)
            send<client::RemoveWithdrawalsRequest, client::RemoveWithdrawalsResponse>(site, *destination);
        else
            send<client::EndWithdrawRequest, client::EndWithdrawResponse>(site);
    }
}

// The first strike hits ships only; after it the defence fires, and after aircraft alone the
// attacker removes what the defence chose.
void LuaView::takeSharedSeaStep(const client::UpdateSeaBattleDefenderRequest& view)
{
    const TerritoryId& site = view.getTerritoryId();
    const BattlePhase& phase = m_battle->getPhase();
    if (phase == BattlePhase::DEFENDER_FIRES) {
        takeSharedStep(
            view, unitCount(view),
            [&](uint32_t hits, const std::vector<ScriptUnit>& units) {
                m_script->doChooseSeaBattleDefenderCasualties(site, hits, units);
            },
            [&] { send<client::FireDefenderRequest, client::FireDefenderResponse>(site); });
        return;
    }
    // The cap counts only units that can be hit. With 3 hits on 1 ship and 2 other units, the
    // first strike closes at 1 casualty, as min(3, 0 + 1) is 1; counting the others would give 3,
    // which could not be reached. In the one-sided phase all alive units count.
    takeSharedStep(
        view, unitCount(view, phase == BattlePhase::REMOVE_SUBMARINE_CASUALTIES),
        [&](uint32_t hits, const std::vector<ScriptUnit>& units) {
            m_script->doChooseSeaBattleDefenderNavalCasualties(site, hits, units);
        },
        [&] { send<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>(site); });
}

} // namespace robot
