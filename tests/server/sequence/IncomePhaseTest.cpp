/*
 * Plays the end of the income collection and checks what it leaves behind: the treasury, the
 * cleared conquest marks, the views sent, the next nation and any verdict on the game. A test
 * hands over lands, enters the phase for one nation, takes the entry views and ends the action.
 * The last nation of the order closes a round, where production decides about victory; after the
 * other turns the captured capitals decide. Tables of cases cover both the income and the victory
 * rules.
 */
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/EndOfTurnFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t MAX = 0xFFFFFFFFu;

// Capitals: Germany 49, Japan 62, United Kingdom 48, United States 41, Soviet Union 77.
struct Holding {
    uint32_t territory;
    const NationId* holder;
};

class IncomePhase : public EndOfTurnTest {
public:
    // The income collection of that nation, entered with the lands handed over, its views taken.
    void enterFor(const NationId& nation, const std::vector<Holding>& holdings)
    {
        for (const Holding& holding : holdings)
            occupy(holding.territory, *holding.holder);
        model.setCurrentNation(nation);
        referee.start(ActionId::COLLECT_INCOME);
        bodies();
    }
    // Sets the production apart from the lands held, by taking away all of it and adding the
    // wanted amount. It has to follow the handing over of lands, since occupy() shifts productions
    // by the land's value and would alter the number set here.
    void setProduction(const NationId& id, uint32_t production)
    {
        Nation* holder = nation(id);
        holder->decreaseProduction(holder->production());
        holder->increaseProduction(production);
    }
};

TEST_F(IncomePhase, TheEntryShowsThePhaseOfTheNation)
{
    model.setCurrentNation(NationId::JAPAN);
    referee.start(ActionId::COLLECT_INCOME);
    EXPECT_EQ(bodies(), (std::vector<std::string>{"<Id>25</Id><ActionId>8</ActionId><NationId>2</NationId>",
                                                  "<Id>1</Id>"}));
}

TEST_F(IncomePhase, EachNationCollectsItsProductionUnlessAnotherHoldsItsCapital)
{
    struct Case {
        const char* what;
        const NationId* nation;
        std::vector<Holding> holdings;
        uint32_t treasury; // before
        uint32_t collected; // the treasury after
        const NationId* next;
    };
    // The treasury after is the one before plus the values held. Germany has 10 + 2 + 5 + 0 = 17,
    // so 30 becomes 47; Japan with land 8 has 8 + 2 = 10, so 30 becomes 40. In the last row MAX -
    // 3 plus 17 would wrap, and the treasury is expected to stop at MAX.
    const Case cases[] = {
        {"the Soviet Union, first of the order", &NationId::SOVIET_UNION, {}, 30, 38, &NationId::GERMANY},
        {"Germany", &NationId::GERMANY, {}, 30, 47, &NationId::UNITED_KINGDOM},
        {"Japan holding a British land gets its value too", &NationId::JAPAN, {{8, &NationId::JAPAN}}, 30, 40,
         &NationId::UNITED_STATES},
        {"a capital held by an ally stops the income", &NationId::GERMANY, {{49, &NationId::JAPAN}}, 30, 30,
         &NationId::UNITED_KINGDOM},
        {"so does a capital held by the enemy", &NationId::UNITED_KINGDOM, {{48, &NationId::GERMANY}}, 30, 30,
         &NationId::JAPAN},
        {"the treasury stops at the largest amount", &NationId::GERMANY, {}, MAX - 3, MAX, &NationId::UNITED_KINGDOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new board and its own referee, so that lands handed over in one row
        // don't count in the next. The shared recorder is attached each time, which lets the check
        // after the loop cover all rows.
        model.newGame(EndOfTurnBoard());
        SequencedReferee fresh(dice, model, bridge);
        fresh.setGameOverListener(verdicts);
        for (const Holding& holding : c.holdings)
            occupy(holding.territory, *holding.holder);
        model.setCurrentNation(*c.nation);
        setTreasury(c.treasury);
        fresh.start(ActionId::COLLECT_INCOME);
        bodies();

        EndActionResponse response;
        fresh.endAction(*player, EndActionRequest(), response);
        EXPECT_TRUE(response.isAccepted());
        EXPECT_EQ(nation(*c.nation)->treasury(), c.collected);
        // The list is the same when a held capital stops the income: UpdateNation is sent although
        // the treasury stays at 30.
        EXPECT_EQ(names(), (std::vector<std::string>{"UpdateNation", "Refresh", "StartResearch", "UpdateTurn",
                                                     "Refresh"}));
        EXPECT_EQ(fresh.currentAction(), ActionId::RESEARCH);
        EXPECT_EQ(current()->nationId(), *c.next);
    }
    EXPECT_EQ(verdicts.told, std::vector<std::string>{});
}

TEST_F(IncomePhase, TheConquestsOfTheTurnAreClearedForEveryNationBeforeTheIncomeIsShown)
{
    // The marks are set on lands of three different nations while only Germany's turn ends, and in
    // an order unlike the board's, so that the views can't match by following the order of
    // marking.
    for (uint32_t id : {8u, 3u, 62u})
        territory(id)->setConquered(true);
    enterFor(NationId::GERMANY, {});
    ASSERT_TRUE(endAction().isAccepted());
    // One update per cleared territory, in the board's order.
    const std::vector<std::string> views = bodies();
    // Three cleared territories come on top of the five views of an ordinary end of this phase.
    ASSERT_EQ(views.size(), 8u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(viewName(viewDocument(views[i])), "UpdateTerritory");
    EXPECT_NE(views[0].find("<TerritoryId>3</TerritoryId>"), std::string::npos);
    EXPECT_NE(views[1].find("<TerritoryId>62</TerritoryId>"), std::string::npos);
    EXPECT_NE(views[2].find("<TerritoryId>8</TerritoryId>"), std::string::npos);
    EXPECT_EQ(viewName(viewDocument(views[3])), "UpdateNation");
    std::unique_ptr<Terrain> territories(model.territories());
    while (territories->hasNext())
        EXPECT_FALSE(territories->next()->isConquered());
}

// The two productions replace what the holdings would give, so a row can set the sum and the
// capitals independently. The winner is written as RecordedVerdicts words it.
struct VictoryCase {
    const char* what;
    const NationId* nation; // whose turn ends
    std::vector<Holding> holdings;
    std::vector<uint32_t> conquered;
    uint32_t germanProduction;
    uint32_t japaneseProduction;
    const char* winner; // "" while the game goes on
};

// These are references, so &G in the table is the address of the constant itself and no copy is
// involved.
const NationId& G = NationId::GERMANY;
const NationId& J = NationId::JAPAN;
const NationId& UK = NationId::UNITED_KINGDOM;
const NationId& US = NationId::UNITED_STATES;
const NationId& SU = NationId::SOVIET_UNION;

// At the end of a round the productions of Germany and Japan must reach 84 together: 44 + 40 wins,
// 44 + 39 = 83 doesn't. A nation whose capital the other team holds adds nothing, so 50 alone
// falls short. After any other turn, two capitals of the other team win and production plays no
// part. Verdict 2 goes with production, verdict 1 with capitals.
const VictoryCase VICTORY_CASES[] = {
    // The end of a round: the United States are the last of the order.
    {"round: production 50 and 34", &US, {}, {}, 50, 34, "team 1 verdict 2"},
    {"round: production 44 and 40 reach 84", &US, {}, {}, 44, 40, "team 1 verdict 2"},
    {"round: production 44 and 39 fall short", &US, {}, {}, 44, 39, ""},
    {"round: Japan's capital lost, only Germany's 50 counts", &US, {{62, &UK}}, {}, 50, 34, ""},
    {"round: Japan's capital held by Germany still counts", &US, {{62, &G}}, {}, 50, 34, "team 1 verdict 2"},
    {"round: the capitals are not looked at", &US, {{49, &UK}, {62, &SU}}, {}, 10, 10, ""},
    // Within a round.
    {"turn: team 2 holds 49 and 62", &G, {{49, &UK}, {62, &SU}}, {}, 10, 10, "team 2 verdict 1"},
    {"turn: team 2 holds 49 only", &J, {{49, &UK}}, {}, 10, 10, ""},
    {"turn: team 1 holds the British and Soviet capitals", &UK, {{48, &G}, {77, &J}}, {}, 10, 10,
     "team 1 verdict 1"},
    {"turn: team 1 holds one capital of team 2", &SU, {{48, &G}}, {}, 10, 10, ""},
    {"turn: an ally holding a capital has not lost it", &G, {{49, &J}, {62, &UK}}, {49}, 10, 10, ""},
    {"turn: both teams hold two enemy capitals, team 2 is asked first", &J,
     {{49, &UK}, {62, &US}, {48, &G}, {41, &J}}, {}, 10, 10, "team 2 verdict 1"},
    {"turn: production 84 is not looked at", &G, {}, {}, 50, 34, ""},
};

// The standard order: 6, 1, 4, 2, 5, then 6 again.
const NationId& nextInOrder(const NationId& nation)
{
    if (nation == SU)
        return G;
    if (nation == G)
        return UK;
    if (nation == UK)
        return J;
    if (nation == J)
        return US;
    return SU;
}

class Victory : public IncomePhase, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(Victory, TheEndOfTheTurnDecidesWhetherATeamHasWon)
{
    const VictoryCase& c = GetParam();
    for (uint32_t id : c.conquered)
        territory(id)->setConquered(true);
    // Lands first, productions second: the other way round the handovers would change the
    // productions the row asks for.
    enterFor(*c.nation, c.holdings);
    setProduction(G, c.germanProduction);
    setProduction(J, c.japaneseProduction);
    std::vector<std::string> seenWhenTold;
    // Runs inside the verdict and takes the views sent up to then. What names() finds after the
    // action was therefore sent after the verdict.
    verdicts.whileTold = [&] { seenWhenTold = names(); };

    const EndActionResponse response = endAction();
    // An empty winner starts with the terminating zero, so this is false while the game goes on.
    if (*c.winner) {
        EXPECT_EQ(verdicts.told, std::vector<std::string>{c.winner});
        // The income came first; the answer to the action that ended the game is a refusal.
        EXPECT_EQ(seenWhenTold, (std::vector<std::string>{"UpdateNation", "Refresh"}));
        EXPECT_FALSE(response.isAccepted());
        EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
        EXPECT_EQ(names(), std::vector<std::string>{});
        EXPECT_EQ(current()->nationId(), *c.nation);
        EXPECT_EQ(referee.currentAction(), ActionId::COLLECT_INCOME);
    } else {
        EXPECT_EQ(verdicts.told, std::vector<std::string>{});
        EXPECT_TRUE(response.isAccepted());
        EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
        EXPECT_EQ(current()->nationId(), nextInOrder(*c.nation));
    }
}

// GoogleTest wants unique test names without spaces or punctuation, so the row's text can't be
// used as it stands; the index goes into the name too.
INSTANTIATE_TEST_SUITE_P(Table, Victory, ::testing::ValuesIn(VICTORY_CASES),
                         [](const auto& info) { return testCaseName(info.index, info.param.what); });

TEST_F(IncomePhase, ABoardWithoutCapitalsRefusesTheEndAndChangesNothing)
{
    // The new game must come first, as it replaces the board on which the mark and the phase are
    // set up.
    model.newGame(EndOfTurnBoard(false));
    territory(3)->setConquered(true);
    enterFor(NationId::GERMANY, {});
    const EndActionResponse response = endAction();
    EXPECT_FALSE(response.isAccepted());
    EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
    // The mark still set and the treasury still at 30 show that the refusal comes before the
    // clearing and before the income, not halfway through.
    EXPECT_TRUE(territory(3)->isConquered());
    EXPECT_EQ(current()->treasury(), 30u);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    EXPECT_EQ(referee.currentAction(), ActionId::COLLECT_INCOME);
    EXPECT_EQ(verdicts.told, std::vector<std::string>{});
}

} // namespace
