/*
 * Turns the records of a combat phase and of its land, sea and raid battles into view requests and
 * broadcasts them. A public method builds its views inside guardView: small factory functions copy
 * the site, the phase and the counts, and the stack helpers then walk the record's lists into the
 * view. A view is filled completely before it is moved into broadcast, so a failure while building
 * sends nothing of that view. Nothing is remembered between calls; what goes out is the record as
 * it stands at that moment. Start and update methods send stacks, while the stop methods name at
 * most the site.
 */
#include "GuiBridge.h"

#include "server/battle/RaidBattle.h"
#include "server/battle/SeaBattle.h"
#include "server/model/FlakReport.h"
#include "server/model/Nation.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/Territory.h"
#include "server/views/BodilessViews.h"
#include "server/views/CombatViews.h"
#include "server/views/LandBattleViews.h"
#include "server/views/RaidBattleViews.h"
#include "server/views/SeaBattleViews.h"
#include "server/views/ViewGuard.h"

namespace {

// Returns a reference instead of a copy, so use it while the battle and its territory live. The
// battle must have its territory set, because the id is read through that pointer.
const TerritoryId& siteOf(const Battle& battle)
{
    return battle.territory()->territoryId();
}

// Adds each stack of the record's list, in its order, with add, a view's add operation that
// takes the stack's own UnitId, type, nation and count.
template <typename View, typename Owner, typename Added, typename Stacks>
void addStacks(View& view, Added (Owner::*add)(const UnitId&, const UnitType&, const NationId&, uint32_t),
               Stacks stacks)
{
    // Owner is deduced apart from View because a pointer to an inherited member names the base
    // class: addAliveUnit of the land views comes from SideView, while addAttacker of
    // StartLandBattleRequest is its own. The cursor is taken by value, and an empty list adds
    // nothing.
    while (stacks.hasNext()) {
        const BattleUnit* stack = stacks.next();
        (view.*add)(stack->unitId(), stack->unitType(), stack->owner()->nationId(), stack->count());
    }
}

// Adds each attacking stack of the record's list with add, then where its cargo is bound (unless
// the list's stacks show none) and its cargo.
template <typename View, typename Item, typename Stacks>
void addAttackingStacks(View& view, Item& (View::*add)(const UnitId&, const UnitType&, const NationId&, uint32_t),
                        Stacks stacks, bool showDestination)
{
    // View is deduced from both the view and add, so add has to be declared by the view's own
    // class, not inherited from a base. That is stricter than addStacks.
    while (stacks.hasNext()) {
        const BattleAttacker* stack = stacks.next();
        // The item returned is the one for this stack; destination and cargo are put in before the
        // next stack is added, so the reference is not used across another add.
        Item& item = (view.*add)(stack->unitId(), stack->unitType(), stack->owner()->nationId(), stack->count());
        // hasDestination is asked first because the destination is read through a pointer. A stack
        // without one leaves the item's destination untouched.
        if (showDestination && stack->hasDestination())
            item.setDestination(stack->destination()->territoryId());
        // Type, nation and count come from the cargo entry, not from the carrying stack, so cargo
        // keeps its own owner.
        for (auto cargo = stack->cargoList(); cargo.hasNext();) {
            const BattleAttacker::Cargo* entry = cargo.next();
            item.addCargo(entry->unitType(), entry->owner()->nationId(), entry->count());
        }
    }
}

// Works for a view that can be constructed from site, phase and round in that order; the land and
// sea updates share it.
template <typename View>
std::unique_ptr<View> makeRoundView(const Battle& battle)
{
    return std::make_unique<View>(siteOf(battle), battle.phase(), battle.round());
}

// Serves the stop views of all three battle kinds, which need nothing but the site to say which
// battle ended.
template <typename View>
std::unique_ptr<View> makeSiteView(const Battle& battle)
{
    return std::make_unique<View>(siteOf(battle));
}

// Common part of both startCombat overloads. It returns the view unsent so that the rocket attack
// can still be added. Sites keep the caller's order, and an empty vector gives a view with the
// aircraft losses alone.
std::unique_ptr<StartCombatRequest> makeStartCombat(const FlakReport& flak, const std::vector<TerritoryId>& sites)
{
    auto view = std::make_unique<StartCombatRequest>(flak.fightersLost(), flak.bombersLost());
    for (const TerritoryId& site : sites)
        view->addBattleSite(site);
    return view;
}

// The two numbers and the three lists are read separately from the record: with 3 hits to take and
// 2 units chosen so far, the view carries 3 and then 2, whatever the lists hold. Both are plain
// counts, so swapping them would still compile.
std::unique_ptr<UpdateLandBattleAttackerRequest> makeLandAttackers(const Battle& battle)
{
    auto view = std::make_unique<UpdateLandBattleAttackerRequest>(siteOf(battle), battle.attackerCasualties(),
                                                                  battle.attackerKilled());
    addStacks(*view, &UpdateLandBattleAttackerRequest::addAliveUnit, battle.attackers());
    addStacks(*view, &UpdateLandBattleAttackerRequest::addDeadUnit, battle.attackerCasualtyList());
    addStacks(*view, &UpdateLandBattleAttackerRequest::addWithdrawnUnit, battle.withdrawnAttackers());
    return view;
}

// Same order of numbers as for the attackers: hits to take first, then units chosen.
std::unique_ptr<UpdateLandBattleDefenderRequest> makeLandDefenders(const Battle& battle)
{
    auto view = std::make_unique<UpdateLandBattleDefenderRequest>(siteOf(battle), battle.defenderCasualties(),
                                                                  battle.defenderKilled());
    addStacks(*view, &UpdateLandBattleDefenderRequest::addAliveUnit, battle.defenders());
    addStacks(*view, &UpdateLandBattleDefenderRequest::addDeadUnit, battle.defenderCasualtyList());
    return view;
}

// Units chosen counts the aircraft and the ships.
std::unique_ptr<UpdateSeaBattleAttackerRequest> makeSeaAttackers(const SeaBattle& battle)
{
    // The hits go out as two numbers, those on aircraft and those on ships, but the chosen units
    // as one sum: with attackerKilled 2 and shipsKilled 1 the view gets 3.
    auto view = std::make_unique<UpdateSeaBattleAttackerRequest>(
        siteOf(battle), battle.attackerCasualties(), battle.shipHits(), battle.attackerKilled() + battle.shipsKilled());
    addAttackingStacks(*view, &UpdateSeaBattleAttackerRequest::addAliveUnit, battle.attackers(), true);
    addAttackingStacks(*view, &UpdateSeaBattleAttackerRequest::addDeadUnit, battle.attackerCasualtyList(), true);
    // Withdrawn stacks pass false, so their destination is left out even where the record still
    // has one; their cargo is shown all the same.
    addAttackingStacks(*view, &UpdateSeaBattleAttackerRequest::addWithdrawnUnit, battle.withdrawnAttackers(), false);
    return view;
}

// Uses the plain addStacks, so defenders appear without destination or cargo. Unlike in a land
// battle, withdrawn defenders are listed.
std::unique_ptr<UpdateSeaBattleDefenderRequest> makeSeaDefenders(const SeaBattle& battle)
{
    auto view = std::make_unique<UpdateSeaBattleDefenderRequest>(siteOf(battle), battle.defenderCasualties(),
                                                                 battle.defenderKilled());
    addStacks(*view, &UpdateSeaBattleDefenderRequest::addAliveUnit, battle.defenders());
    addStacks(*view, &UpdateSeaBattleDefenderRequest::addDeadUnit, battle.defenderCasualtyList());
    addStacks(*view, &UpdateSeaBattleDefenderRequest::addWithdrawnUnit, battle.withdrawnDefenders());
    return view;
}

} // namespace

// Without rockets setRocketAttack is not called, which leaves that part of the view as its
// constructor made it.
void GuiBridge::startCombat(const FlakReport& flak, const std::vector<TerritoryId>& sites)
{
    guardView("GuiBridge::startCombat failed\n", [&] { broadcast(makeStartCombat(flak, sites)); });
}

void GuiBridge::startCombat(const FlakReport& flak, const RocketAttackReport& rockets,
                            const std::vector<TerritoryId>& sites)
{
    guardView("GuiBridge::startCombat failed\n", [&] {
        auto view = makeStartCombat(flak, sites);
        // Has to come before the broadcast, since the view is moved away there. The rocket report
        // must have its nation set.
        view->setRocketAttack(rockets.nation()->nationId(), rockets.damage());
        broadcast(std::move(view));
    });
}

// Sends the given sites as they are, without comparing them to an earlier list, so the caller
// passes all the sites the view is to name.
void GuiBridge::updateCombat(const std::vector<TerritoryId>& sites)
{
    guardView("GuiBridge::updateCombat failed\n", [&] {
        auto view = std::make_unique<UpdateCombatRequest>();
        for (const TerritoryId& site : sites)
            view->addBattleSite(site);
        broadcast(std::move(view));
    });
}

void GuiBridge::stopCombat()
{
    guardView("GuiBridge::stopCombat failed\n", [&] { broadcast(std::make_unique<StopCombatRequest>()); });
}

void GuiBridge::startLandBattle(const Battle& battle)
{
    guardView("GuiBridge::startLandBattle failed\n", [&] {
        // Casualties and withdrawn stacks have no place in the opening view; they reach the
        // clients through updateLandBattle.
        auto view = std::make_unique<StartLandBattleRequest>(siteOf(battle), battle.phase(), battle.round(), false,
                                                             false, false, false);
        addStacks(*view, &StartLandBattleRequest::addAttacker, battle.attackers());
        addStacks(*view, &StartLandBattleRequest::addDefender, battle.defenders());
        broadcast(std::move(view));
    });
}

// Each view by itself: a failed one keeps back none of the others.
void GuiBridge::updateLandBattle(const Battle& battle)
{
    // The three guards share one text, so it names the method and not the view that failed.
    const char* failed = "GuiBridge::updateLandBattle failed\n";
    guardView(failed, [&] { broadcast(makeRoundView<UpdateLandBattleRequest>(battle)); });
    guardView(failed, [&] { broadcast(makeLandAttackers(battle)); });
    guardView(failed, [&] { broadcast(makeLandDefenders(battle)); });
}

void GuiBridge::stopLandBattle(const Battle& battle)
{
    guardView("GuiBridge::stopLandBattle failed\n", [&] { broadcast(makeSiteView<StopLandBattleRequest>(battle)); });
}

// Attackers go through addAttackingStacks and so show destination and cargo; defenders are plain
// stacks.
void GuiBridge::startSeaBattle(const SeaBattle& battle)
{
    guardView("GuiBridge::startSeaBattle failed\n", [&] {
        auto view = std::make_unique<StartSeaBattleRequest>(siteOf(battle), battle.phase(), battle.round(), false,
                                                            false, false, false);
        addAttackingStacks(*view, &StartSeaBattleRequest::addAttacker, battle.attackers(), true);
        addStacks(*view, &StartSeaBattleRequest::addDefender, battle.defenders());
        broadcast(std::move(view));
    });
}

// Each view by itself, as for a land battle.
void GuiBridge::updateSeaBattle(const SeaBattle& battle)
{
    const char* failed = "GuiBridge::updateSeaBattle failed\n";
    // Phase and round go out first, then the attacking and the defending side.
    guardView(failed, [&] { broadcast(makeRoundView<UpdateSeaBattleRequest>(battle)); });
    guardView(failed, [&] { broadcast(makeSeaAttackers(battle)); });
    guardView(failed, [&] { broadcast(makeSeaDefenders(battle)); });
}

void GuiBridge::stopSeaBattle(const SeaBattle& battle)
{
    guardView("GuiBridge::stopSeaBattle failed\n", [&] { broadcast(makeSiteView<StopSeaBattleRequest>(battle)); });
}

// The owner when the raid begins is the defending side.
void GuiBridge::startRaidBattle(const Battle& battle)
{
    // The defending nation is read through the territory's owner, so the site needs an owner at
    // this point. Only attacking stacks are listed, and no round is sent.
    guardView("GuiBridge::startRaidBattle failed\n", [&] {
        auto view = std::make_unique<StartRaidBattleRequest>(siteOf(battle), battle.territory()->owner()->nationId(),
                                                             battle.phase());
        addStacks(*view, &StartRaidBattleRequest::addAttacker, battle.attackers());
        broadcast(std::move(view));
    });
}

void GuiBridge::updateRaidBattle(const RaidBattle& battle)
{
    // One view holds the whole state of the raid, so there is a single guard: if a stack cannot be
    // added, the phase and the damage are not sent either.
    guardView("GuiBridge::updateRaidBattle failed\n", [&] {
        auto view = std::make_unique<UpdateRaidBattleRequest>(siteOf(battle), battle.phase(),
                                                              battle.attackerCasualties(), battle.attackerKilled(),
                                                              battle.damage());
        addStacks(*view, &UpdateRaidBattleRequest::addAliveUnit, battle.attackers());
        addStacks(*view, &UpdateRaidBattleRequest::addDeadUnit, battle.attackerCasualtyList());
        broadcast(std::move(view));
    });
}

void GuiBridge::stopRaidBattle(const Battle& battle)
{
    guardView("GuiBridge::stopRaidBattle failed\n", [&] { broadcast(makeSiteView<StopRaidBattleRequest>(battle)); });
}
