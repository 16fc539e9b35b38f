/*
 * Plays one complete round of the standard game through the referee and compares the nations'
 * totals after each phase. A table holds one row per nation; play() sends that row's requests,
 * updates an expected ledger by hand and lets endPhase() compare it with one counted afresh from
 * the model. The expected ledger is carried from nation to nation, so an early error shows up in
 * later comparisons too. Dice come from scripted faces, which must be queued before the request
 * that rolls them and be used up afterwards. The order of the rows matters: the American attack
 * relies on what Japan moved earlier.
 */
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "tests/server/sequence/CombatMovementFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a nation holds: units on the board, attacking in a battle plan (cargo included in both)
// and bought but not placed, its treasury and its production.
struct Holdings {
    uint32_t board = 0;
    uint32_t invading = 0;
    uint32_t reserved = 0;
    uint32_t treasury = 0;
    uint32_t production = 0;

    bool operator==(const Holdings&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Holdings; without it a failed comparison would print bytes instead of the five totals.
void PrintTo(const Holdings& holdings, std::ostream* out)
{
    *out << holdings.board << " on the board, " << holdings.invading << " invading, " << holdings.reserved << " reserved, treasury " << holdings.treasury
         << ", production " << holdings.production;
}

using Ledger = std::map<uint32_t, Holdings>;

// The standard setup's nations before the first turn.
const Ledger START = {
    {1, {45, 0, 0, 32, 32}}, {2, {34, 0, 0, 25, 25}}, {4, {25, 0, 0, 30, 30}},
    {5, {26, 0, 0, 36, 36}}, {6, {31, 0, 0, 24, 24}},
};

// A land attack from a neighbour, won in one round: each attacking die in turn, the defending
// stack hit as often, the defenders' dice all missing. The site changes hands with its value.
struct Attack {
    uint32_t from;
    uint32_t site;
    uint32_t count;
    std::vector<uint32_t> attackFaces;
    std::vector<uint32_t> defenceFaces;
    const NationId* defender;
    // Has to agree with the scripted faces: of the attackers' 1 and 6 only the 1 hits, so one
    // defender is killed.
    uint32_t killed;
    uint32_t value;
};

using Units = std::vector<std::pair<UnitType, uint32_t>>;

// One nation's turn: the research dice and the faces they and the technology rolls show, the
// units bought, an infantry attack or none, one infantry moved after the battles, the units placed (one each, where), and
// the treasury after each phase that pays or is paid.
struct NationTurn {
    const NationId* nation;
    uint32_t dice;
    // Research dice come first, then the roll that picks a technology. Germany's 6, 2, 3 are two
    // research dice, of which the 6 succeeds, and a 3 for the technology; the single 3 and 5 of
    // other nations gain nothing and need no further face.
    std::vector<uint32_t> faces;
    std::optional<TechnologyId> gained;
    Units bought;
    std::optional<Attack> attack;
    uint32_t from;
    uint32_t to;
    // Here the second number is a territory, not a count as in bought, and a type is repeated for
    // each unit. The number of units is therefore the size of the list; unitsIn() would add up
    // territory numbers.
    Units placed;
    // The three amounts follow from the prices: Germany has 32, pays 10 for two dice and 18 for a
    // fighter and two infantry, which gives 22 and then 4; its production of 32 brings it to 36.
    uint32_t afterResearch;
    uint32_t afterPurchase;
    uint32_t afterIncome;
};

// Prices: infantry 3, armour 5, fighter 12, bomber 15, transport 8; a research die 5.
const NationTurn ROUND[] = {
    {&NationId::SOVIET_UNION, 1, {3}, std::nullopt,
     {{UnitType::INFANTRY, 2}, {UnitType::ARMOR, 1}}, std::nullopt, 77, 22,
     {{UnitType::INFANTRY, 77}, {UnitType::INFANTRY, 77}, {UnitType::ARMOR, 77}}, 19, 8, 32},
    {&NationId::GERMANY, 2, {6, 2, 3}, TechnologyId::SUPER_SUBMARINES,
     {{UnitType::FIGHTER, 1}, {UnitType::INFANTRY, 2}}, std::nullopt, 49, 101,
     {{UnitType::FIGHTER, 49}, {UnitType::INFANTRY, 49}, {UnitType::INFANTRY, 101}}, 22, 4, 36},
    {&NationId::UNITED_KINGDOM, 0, {}, std::nullopt,
     {{UnitType::TRANSPORT, 1}, {UnitType::INFANTRY, 2}}, std::nullopt, 37, 32,
     {{UnitType::TRANSPORT, 81}, {UnitType::INFANTRY, 48}, {UnitType::INFANTRY, 48}}, 30, 16, 46},
    // One of the two infantry of 65 leaves it to the American attack.
    {&NationId::JAPAN, 1, {5}, std::nullopt,
     {{UnitType::ARMOR, 1}, {UnitType::INFANTRY, 1}}, std::nullopt, 65, 70,
     {{UnitType::ARMOR, 62}, {UnitType::INFANTRY, 62}}, 20, 12, 37},
    // Two infantry take 65 from Japan, and its 3 pay out at once; one infantry bought is never
    // placed, and is lost.
    {&NationId::UNITED_STATES, 0, {}, std::nullopt,
     {{UnitType::BOMBER, 1}, {UnitType::INFANTRY, 2}}, Attack{25, 65, 2, {1, 6}, {6}, &NationId::JAPAN, 1, 3}, 41, 129,
     {{UnitType::BOMBER, 41}, {UnitType::INFANTRY, 41}}, 36, 15, 54},
};

uint32_t unitsIn(const Units& units)
{
    uint32_t count = 0;
    // The range is evaluated before the bound name exists, so the units after the colon is the
    // parameter, while inside the body units is the count of one entry.
    for (const auto& [type, units] : units)
        count += units;
    return count;
}

// A whole round of the standard game through the rules, every nation playing every phase.
class WholeTurn : public CombatMovementTest {
public:
    // The defending side's requests need a player of its nations.
    WholeTurn()
    {
        for (const auto& [id, holdings] : START)
            player->addNation(NationId(id));
    }

    // Counts everything from the model and keeps nothing between calls. Indexing the map creates
    // an entry for whichever nation is found, so a stack of a nation outside START makes the
    // ledgers unequal instead of going unnoticed.
    Ledger ledger()
    {
        Ledger holdings;
        std::unique_ptr<Terrain> territories(model.territories());
        while (territories->hasNext()) {
            std::unique_ptr<CombatForce> stacks(model.territoryUnits(territories->next()));
            while (stacks->hasNext()) {
                CombatUnit* stack = stacks->next();
                holdings[stack->nation()->nationId().value()].board += stack->count();
                for (auto cargo = stack->cargo(); cargo.hasNext();) {
                    const CombatUnitCargo* aboard = cargo.next();
                    holdings[aboard->nation()->nationId().value()].board += aboard->count();
                }
            }
        }
        std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
        while (plans->hasNext()) {
            std::unique_ptr<InvaderForce> invaders(plans->next()->invaders());
            while (invaders->hasNext()) {
                InvaderUnit* invader = invaders->next();
                holdings[invader->nation()->nationId().value()].invading += invader->count();
                for (auto cargo = invader->cargo(); cargo.hasNext();) {
                    const InvaderCargo* aboard = cargo.next();
                    holdings[aboard->nation()->nationId().value()].invading += aboard->count();
                }
            }
        }
        for (auto units = model.reservedUnits(); units.hasNext();) {
            const ReservedUnit* unit = units.next();
            holdings[unit->nation()->nationId().value()].reserved += unit->count();
        }
        // Runs over START rather than the entries found above, so that a nation with no units left
        // still has its treasury and production compared.
        for (const auto& [id, entry] : START) {
            Nation* nation = model.nation(NationId(id));
            holdings[id].treasury = nation->treasury();
            holdings[id].production = nation->production();
        }
        return holdings;
    }

    uint32_t infantryIn(uint32_t territory, const NationId& nation)
    {
        uint32_t count = 0;
        std::unique_ptr<CombatForce> stacks(model.territoryUnits(TerritoryId(territory)));
        while (stacks->hasNext()) {
            const CombatUnit* stack = stacks->next();
            if (stack->unitType() == UnitType::INFANTRY && stack->nation()->nationId() == nation)
                count += stack->count();
        }
        return count;
    }

    bool deploy(const UnitType& type, uint32_t territory)
    {
        DeployUnitResponse response;
        referee.deployUnit(*player, DeployUnitRequest(type, 1, TerritoryId(territory)), response);
        return response.isAccepted();
    }

    template <auto POSTER, typename Response, typename Request>
    bool send(const Request& request)
    {
        Response response;
        (referee.*POSTER)(*player, request, response);
        return response.isAccepted();
    }

    // The first defending stack of the battle at the site.
    UnitId firstDefender(const TerritoryId& site)
    {
        GetDefendersResponse response;
        referee.getDefenders(*player, GetDefendersRequest(site), response);
        std::smatch id;
        // The match results point into this string, so it has to be a named variable that outlives
        // the reads of id. With no match id is empty and the result is unit id 0.
        const std::string text = answer(response);
        std::regex_search(text, id, std::regex("<UnitId>([0-9]+)</UnitId>"));
        return UnitId(id.empty() ? 0 : static_cast<uint32_t>(std::stoul(id[1])));
    }

    // The order is that of one round of battle: attack, choice of the dead, return fire, removal.
    // The single defender is already chosen as dead when its die is rolled and still uses up the
    // scripted 6, so it fires before it is removed. A failed assertion leaves only this method,
    // and the test notices it once play() has returned.
    void fight(const Attack& attack)
    {
        const TerritoryId site(attack.site);
        // The extra parentheses keep the macro from reading the comma between the template
        // arguments as a separator between two macro arguments.
        ASSERT_TRUE((send<&Referee::beginBattle, BeginBattleResponse>(BeginBattleRequest(site))));
        faces.script(attack.attackFaces);
        ASSERT_TRUE((send<&Referee::fireAttacker, FireAttackerResponse>(FireAttackerRequest(site))));
        ASSERT_TRUE((send<&Referee::killDefender, KillDefenderResponse>(
            KillDefenderRequest(site, firstDefender(site), attack.killed))));
        faces.script(attack.defenceFaces);
        ASSERT_TRUE((send<&Referee::fireDefender, FireDefenderResponse>(FireDefenderRequest(site))));
        ASSERT_TRUE((send<&Referee::removeCasualties, RemoveCasualtiesResponse>(RemoveCasualtiesRequest(site))));
        ASSERT_TRUE((send<&Referee::endBattle, EndBattleResponse>(EndBattleRequest(site))));
        EXPECT_EQ(faces.left(), 0u);
    }

    // Ends the phase, which must pass to the next, and checks what the nations hold then.
    void endPhase(const ActionId& next, const Ledger& expected)
    {
        ASSERT_TRUE(endAction().isAccepted());
        EXPECT_EQ(referee.currentAction(), next);
        EXPECT_EQ(ledger(), expected);
    }

    void play(const NationTurn& turn, Ledger& expected)
    {
        const NationId& id = *turn.nation;
        Holdings& mine = expected[id.value()];
        ASSERT_EQ(current()->nationId(), id);
        ASSERT_EQ(referee.currentAction(), ActionId::RESEARCH);

        ASSERT_TRUE(setInvestment(turn.dice).isAccepted());
        // Queued before the phase ends, because the research dice are rolled by ending it, not by
        // setting the investment.
        faces.script(turn.faces);
        mine.treasury = turn.afterResearch;
        endPhase(ActionId::PURCHASE, expected);
        EXPECT_EQ(faces.left(), 0u);
        if (turn.gained) {
            EXPECT_TRUE(current()->hasTechnology(*turn.gained));
        }
        EXPECT_EQ(current()->technologyCount(), turn.gained ? 1u : 0u);

        for (const auto& [type, count] : turn.bought)
            ASSERT_TRUE(buyUnit(type, count).isAccepted());
        mine.treasury = turn.afterPurchase;
        mine.reserved = unitsIn(turn.bought);
        endPhase(ActionId::COMBAT_MOVEMENT, expected);

        if (turn.attack) {
            mine.board -= turn.attack->count;
            mine.invading += turn.attack->count;
            moveAlong(stackAt(turn.attack->from, UnitType::INFANTRY, id), {turn.attack->site}, turn.attack->count);
        }
        endPhase(ActionId::RESOLVE_COMBAT, expected);

        if (turn.attack) {
            fight(*turn.attack);
            mine.board += turn.attack->count;
            mine.invading -= turn.attack->count;
            // Japan has already collected its income this round, so losing 65 lowers its
            // production from 25 to 22 and leaves its treasury at 37. Its board goes from 36, two
            // placed units included, to 35.
            Holdings& theirs = expected[turn.attack->defender->value()];
            theirs.board -= turn.attack->killed;
            theirs.production -= turn.attack->value;
            mine.production += turn.attack->value;
            EXPECT_EQ(model.territory(TerritoryId(turn.attack->site))->owner()->nationId(), id);
        }
        endPhase(ActionId::NON_COMBAT_MOVEMENT, expected);

        // A move between two territories leaves the ledger unchanged, so both places are counted
        // before and after it.
        const uint32_t leaving = infantryIn(turn.from, id);
        const uint32_t arriving = infantryIn(turn.to, id);
        moveAlong(stackAt(turn.from, UnitType::INFANTRY, id), {turn.to});
        endPhase(ActionId::PLACE_UNITS, expected);
        EXPECT_EQ(infantryIn(turn.from, id), leaving - 1);
        EXPECT_EQ(infantryIn(turn.to, id), arriving + 1);

        for (const auto& [type, territory] : turn.placed)
            ASSERT_TRUE(deploy(type, territory)) << "type " << type.value() << " in " << territory;
        mine.board += static_cast<uint32_t>(turn.placed.size());
        // The reserve drops to zero even when not all of it was placed: the United States buy 3
        // and place 2, and the third unit is gone once the phase ends, without having reached the
        // board.
        mine.reserved = 0;
        endPhase(ActionId::COLLECT_INCOME, expected);

        // For the United States this includes the captured territory: 15 left plus a production of
        // 36 + 3 gives 54.
        mine.treasury = turn.afterIncome;
        endPhase(ActionId::RESEARCH, expected);
    }
};

TEST_F(WholeTurn, EveryNationPlaysEveryPhaseAndOnlyPurchasesPlacementsAndPaymentsChangeTheTotals)
{
    EXPECT_EQ(ledger(), START);
    referee.start(ActionId::RESEARCH);
    Ledger expected = START;
    for (const NationTurn& turn : ROUND) {
        SCOPED_TRACE(turn.nation->value());
        play(turn, expected);
        // A fatal assertion only returns from the function it stands in; without this check the
        // next nation would be played on a game and a ledger that no longer agree.
        if (HasFatalFailure())
            return;
    }

    EXPECT_EQ(current()->nationId(), NationId::SOVIET_UNION) << "the next round";
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    const std::vector<std::string> views = bodies();
    ASSERT_GE(views.size(), 3u);
    // The 32 is what the Soviet Union holds after its income, 8 left plus 24, and 6 is its nation
    // number, as in the view after this one.
    EXPECT_EQ(views[views.size() - 3], "<Id>136</Id><uint32>32</uint32><uint32>6</uint32>");
    EXPECT_EQ(views[views.size() - 2], "<Id>25</Id><ActionId>2</ActionId><NationId>6</NationId>");
}

} // namespace
