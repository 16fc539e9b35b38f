#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "tests/server/sequence/CombatMovementFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a nation holds: units on the board (cargo included) and bought but not placed, its
// treasury and its production.
struct Holdings {
    uint32_t board = 0;
    uint32_t reserved = 0;
    uint32_t treasury = 0;
    uint32_t production = 0;

    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& holdings, std::ostream* out)
{
    *out << holdings.board << " on the board, " << holdings.reserved << " reserved, treasury " << holdings.treasury
         << ", production " << holdings.production;
}

using Ledger = std::map<uint32_t, Holdings>;

// The standard setup's nations before the first turn.
const Ledger START = {
    {1, {45, 0, 32, 32}}, {2, {34, 0, 25, 25}}, {4, {25, 0, 30, 30}}, {5, {26, 0, 36, 36}}, {6, {31, 0, 24, 24}},
};

using Units = std::vector<std::pair<UnitType, uint32_t>>;

// One nation's turn: the research dice and the faces they and the technology rolls show, the
// units bought, one infantry moved after the battles, the units placed (one each, where), and
// the treasury after each phase that pays or is paid.
struct NationTurn {
    const NationId* nation;
    uint32_t dice;
    std::vector<uint32_t> faces;
    std::optional<TechnologyId> gained;
    Units bought;
    uint32_t from;
    uint32_t to;
    Units placed;
    uint32_t afterResearch;
    uint32_t afterPurchase;
    uint32_t afterIncome;
};

// Prices: infantry 3, armour 5, fighter 12, bomber 15, transport 8; a research die 5.
const NationTurn ROUND[] = {
    {&NationId::SOVIET_UNION, 1, {3}, std::nullopt,
     {{UnitType::INFANTRY, 2}, {UnitType::ARMOR, 1}}, 77, 22,
     {{UnitType::INFANTRY, 77}, {UnitType::INFANTRY, 77}, {UnitType::ARMOR, 77}}, 19, 8, 32},
    {&NationId::GERMANY, 2, {6, 2, 3}, TechnologyId::SUPER_SUBMARINES,
     {{UnitType::FIGHTER, 1}, {UnitType::INFANTRY, 2}}, 49, 101,
     {{UnitType::FIGHTER, 49}, {UnitType::INFANTRY, 49}, {UnitType::INFANTRY, 101}}, 22, 4, 36},
    {&NationId::UNITED_KINGDOM, 0, {}, std::nullopt,
     {{UnitType::TRANSPORT, 1}, {UnitType::INFANTRY, 2}}, 37, 32,
     {{UnitType::TRANSPORT, 81}, {UnitType::INFANTRY, 48}, {UnitType::INFANTRY, 48}}, 30, 16, 46},
    {&NationId::JAPAN, 1, {5}, std::nullopt,
     {{UnitType::ARMOR, 1}, {UnitType::INFANTRY, 1}}, 70, 65,
     {{UnitType::ARMOR, 62}, {UnitType::INFANTRY, 62}}, 20, 12, 37},
    // One infantry bought is never placed, and is lost.
    {&NationId::UNITED_STATES, 0, {}, std::nullopt,
     {{UnitType::BOMBER, 1}, {UnitType::INFANTRY, 2}}, 41, 129,
     {{UnitType::BOMBER, 41}, {UnitType::INFANTRY, 41}}, 36, 15, 51},
};

uint32_t unitsIn(const Units& units)
{
    uint32_t count = 0;
    for (const auto& [type, units] : units)
        count += units;
    return count;
}

// A whole round of the standard game through the rules, every nation playing every phase.
class WholeTurn : public CombatMovementTest {
public:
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
        for (auto units = model.reservedUnits(); units.hasNext();) {
            const ReservedUnit* unit = units.next();
            holdings[unit->nation()->nationId().value()].reserved += unit->count();
        }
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

        endPhase(ActionId::RESOLVE_COMBAT, expected);
        endPhase(ActionId::NON_COMBAT_MOVEMENT, expected);

        const uint32_t leaving = infantryIn(turn.from, id);
        const uint32_t arriving = infantryIn(turn.to, id);
        moveAlong(stackAt(turn.from, UnitType::INFANTRY, id), {turn.to});
        endPhase(ActionId::PLACE_UNITS, expected);
        EXPECT_EQ(infantryIn(turn.from, id), leaving - 1);
        EXPECT_EQ(infantryIn(turn.to, id), arriving + 1);

        for (const auto& [type, territory] : turn.placed)
            ASSERT_TRUE(deploy(type, territory)) << "type " << type.value() << " in " << territory;
        mine.board += static_cast<uint32_t>(turn.placed.size());
        mine.reserved = 0;
        endPhase(ActionId::COLLECT_INCOME, expected);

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
        if (HasFatalFailure())
            return;
    }

    EXPECT_EQ(current()->nationId(), NationId::SOVIET_UNION) << "the next round";
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    const std::vector<std::string> views = bodies();
    ASSERT_GE(views.size(), 3u);
    EXPECT_EQ(views[views.size() - 3], "<Id>136</Id><uint32>32</uint32><uint32>6</uint32>");
    EXPECT_EQ(views[views.size() - 2], "<Id>25</Id><ActionId>2</ActionId><NationId>6</NationId>");
}

} // namespace
