/*
 * Drives the referee through the placement phase and checks which units may be placed or taken
 * back, what the players are sent, and what ends up on the board. A test sets up stacks and
 * reserved units in the model, enters the phase, then sends requests through the helpers and reads
 * their results. The board and the reserve must be filled before the phase is entered. Views pile
 * up until a test takes them, so tests drain them before the step they want to observe. The rules
 * on room, conquest and sea zones run from one table, while recall, ending and saving have tests
 * of their own.
 */
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/CombatUnit.h"
#include "server/model/ReservedUnit.h"
#include "server/model/Territory.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/TemporaryDirectory.h"
#include "tests/server/sequence/EndOfTurnFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PlacementPhase : public EndOfTurnTest {
public:
    // Must come before any reserve() call, because reserve() gives its units to whichever nation
    // is current.
    PlacementPhase() { model.setCurrentNation(NationId::GERMANY); }

    void reserve(const UnitType& type, uint32_t count)
    {
        model.addReservedUnit(new ReservedUnit(type, count, current()));
    }
    // The phase entered for Germany, its entry views taken.
    void enter()
    {
        // Starting the phase sends views at once. Taking them here lets a later check compare with
        // just what its own step sent.
        referee.start(ActionId::PLACE_UNITS);
        bodies();
    }
    // A refusal never gives a reason.
    bool deploy(const UnitType& type, uint32_t territoryId, uint32_t count = 1)
    {
        DeployUnitResponse response;
        referee.deployUnit(*player, DeployUnitRequest(type, count, TerritoryId(territoryId)), response);
        // Checked on acceptance as well as refusal, so a caller needs to look at no more than the
        // returned bool.
        EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
        return response.isAccepted();
    }
    bool recall(const UnitType& type, uint32_t territoryId, uint32_t count = 1)
    {
        RecallUnitResponse response;
        referee.recallUnit(*player, RecallUnitRequest(type, count, TerritoryId(territoryId)), response);
        EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
        return response.isAccepted();
    }
    // The stacks standing there as "type x count of nation", cargo marked.
    std::vector<std::string> stacksIn(uint32_t territoryId)
    {
        std::vector<std::string> stacks;
        // The caller owns the force that territoryUnits returns, so the unique_ptr frees it once
        // the stacks have been turned into text.
        std::unique_ptr<CombatForce> force(model.territoryUnits(TerritoryId(territoryId)));
        while (force->hasNext()) {
            const CombatUnit* unit = force->next();
            stacks.push_back(std::to_string(unit->unitType().value()) + " x " + std::to_string(unit->count()) +
                             " of " + std::to_string(unit->nation()->nationId().value()) +
                             (unit->hasCargo() ? " with cargo" : ""));
        }
        return stacks;
    }
    // The answer to GetPurchasedUnits from "<NationId>" on, or "refused".
    std::string purchased() { return purchased(referee); }
    std::string purchased(Referee& asked)
    {
        GetPurchasedUnitsResponse response;
        asked.getPurchasedUnits(*player, GetPurchasedUnitsRequest(), response);
        if (!response.isAccepted())
            return "refused";
        XmlWriter writer("Zel");
        response.write(writer);
        const auto formatted = XmlFormatter::format(*writer.getRoot());
        // The length is passed along with the pointer, so the text needs no terminating zero.
        const std::string document(reinterpret_cast<const char*>(formatted->getData()), formatted->getLimit());
        const size_t body = document.find("<NationId>");
        // Cuts the closing root tag off the end as well as the header off the front. This relies
        // on the document ending exactly in "</Zel>", with nothing after it, and on "<NationId>"
        // being present; if it were not, substr would throw.
        return document.substr(body, document.size() - body - std::string("</Zel>").size());
    }
};

// A stack put on the board before the phase starts. Holder and origin differ for a captured
// complex: {3, COMPLEX, G, UK} is held by Germany but was made for the United Kingdom, and that
// difference is what limits its output.
struct Stack {
    uint32_t territory;
    const UnitType* type;
    const NationId* holder;
    const NationId* origin;
};

// A run of identical one-unit placements. {ARMOR, 14, 6, 5} means six tries, of which the first
// five must be accepted and the sixth refused.
struct Attempt {
    const UnitType* type;
    uint32_t territory;
    uint32_t tries;
    uint32_t accepted; // the first ones taken, the rest refused
};

struct LimitCase {
    const char* what;
    std::vector<Stack> stacks;
    std::vector<uint32_t> conquered;
    // Run in order within one phase, so room used by an earlier attempt is gone for the later
    // ones.
    std::vector<Attempt> attempts;
};

// References, so taking &G in the table gives the address of the NationId constant itself, not of
// a copy.
const NationId& G = NationId::GERMANY;
const NationId& J = NationId::JAPAN;
const NationId& UK = NationId::UNITED_KINGDOM;
const UnitType& INF = UnitType::INFANTRY;
const UnitType& TRANSPORT = UnitType::TRANSPORT;

// In the case with complexes in 3 and 14, the limits are 2 and 5 and both serve zone 9. Transports
// leave 14 with 4, 3, then 2; now both have 2 left and the larger limit wins, so the fourth also
// comes from 14. That leaves 2 in territory 3 and 1 in 14, which the infantry use up, and the last
// transport is refused. A NEW_COMPLEX already on the board produces up to its value, but one
// placed during the phase produces nothing in that phase.
const LimitCase LIMIT_CASES[] = {
    {"a complex held by the nation it was made for takes any number",
     {{49, &UnitType::COMPLEX, &G, &G}},
     {},
     {{&INF, 49, 20, 20}, {&TRANSPORT, 7, 20, 20}}},
    {"a captured complex takes its value, ships beside it included",
     {{3, &UnitType::COMPLEX, &G, &UK}},
     {},
     {{&INF, 3, 1, 1}, {&TRANSPORT, 7, 1, 1}, {&INF, 3, 1, 0}, {&TRANSPORT, 7, 1, 0}, {&TRANSPORT, 9, 1, 0}}},
    {"a captured complex on land of value 0 takes 1",
     {{30, &UnitType::COMPLEX, &G, &J}},
     {},
     {{&UnitType::ARMOR, 30, 2, 1}}},
    {"a new complex standing there takes its value",
     {{14, &UnitType::NEW_COMPLEX, &G, &G}},
     {},
     {{&UnitType::ARMOR, 14, 6, 5}}},
    {"a ship uses the complex with most room left, on equal room the larger limit",
     {{3, &UnitType::COMPLEX, &G, &UK}, {14, &UnitType::COMPLEX, &G, &UK}},
     {},
     {{&TRANSPORT, 9, 4, 4}, {&INF, 3, 2, 2}, {&INF, 14, 2, 1}, {&TRANSPORT, 9, 1, 0}}},
    {"a complex without limit is taken at once",
     {{3, &UnitType::COMPLEX, &G, &UK}, {14, &UnitType::COMPLEX, &G, &G}},
     {},
     {{&TRANSPORT, 9, 6, 6}, {&INF, 3, 3, 2}}},
    {"a complex conquered this turn produces nothing, on land or at sea",
     {{3, &UnitType::COMPLEX, &G, &G}},
     {3, 14},
     {{&INF, 3, 1, 0}, {&TRANSPORT, 7, 1, 0}, {&TRANSPORT, 9, 1, 0}, {&UnitType::NEW_COMPLEX, 14, 1, 0}}},
    {"land of another nation takes nothing, and neither do the sea zones it alone borders",
     {{8, &UnitType::COMPLEX, &UK, &UK}},
     {},
     {{&INF, 8, 1, 0}, {&UnitType::NEW_COMPLEX, 62, 1, 0}, {&TRANSPORT, 15, 1, 0}, {&TRANSPORT, 7, 1, 0}}},
    {"ships go to sea and the other units on land",
     {{49, &UnitType::COMPLEX, &G, &G}},
     {},
     {{&TRANSPORT, 49, 1, 0}, {&INF, 7, 1, 0}, {&UnitType::FIGHTER, 7, 1, 0}, {&UnitType::FIGHTER, 49, 1, 1}}},
    {"a new complex only where none stands, once per territory, and alone",
     {{49, &UnitType::COMPLEX, &G, &G}},
     {},
     {{&UnitType::NEW_COMPLEX, 49, 1, 0},
      {&UnitType::NEW_COMPLEX, 14, 2, 1},
      {&INF, 14, 1, 0},
      {&TRANSPORT, 9, 1, 0},
      {&UnitType::NEW_COMPLEX, 30, 1, 1}}},
    {"a second anti-aircraft gun is refused, on the board or placed",
     {{49, &UnitType::COMPLEX, &G, &G}, {3, &UnitType::COMPLEX, &G, &G}, {3, &UnitType::AA_GUN, &J, &J}},
     {},
     {{&UnitType::AA_GUN, 49, 2, 1}, {&UnitType::AA_GUN, 3, 1, 0}, {&INF, 3, 1, 1}}},
    {"an enemy ship keeps ships out of its sea zone",
     {{49, &UnitType::COMPLEX, &G, &G}, {7, &UnitType::SUBMARINE, &UK, &UK}},
     {},
     {{&TRANSPORT, 7, 1, 0}, {&INF, 49, 1, 1}}},
    {"an allied ship or an enemy aircraft does not",
     {{49, &UnitType::COMPLEX, &G, &G}, {7, &UnitType::BATTLESHIP, &J, &J}, {7, &UnitType::FIGHTER, &UK, &UK}},
     {},
     {{&TRANSPORT, 7, 1, 1}}},
};

class PlacementLimits : public PlacementPhase, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PlacementLimits, EachPlacementIsTakenOrRefusedByTheRules)
{
    const LimitCase& c = GetParam();
    for (const Stack& s : c.stacks)
        stack(*s.type, s.territory, *s.holder, *s.origin);
    // The conquered mark has to be set before entering, together with the stacks, so the phase
    // starts from the finished board.
    for (uint32_t id : c.conquered)
        territory(id)->setConquered(true);
    // Thirty of each type is more than any case places (at most 20 of one type), so a refusal
    // comes from the placement rules and not from running out of purchases.
    for (const UnitType* type : {&INF, &UnitType::ARMOR, &TRANSPORT, &UnitType::FIGHTER, &UnitType::AA_GUN,
                                 &UnitType::NEW_COMPLEX})
        reserve(*type, 30);
    enter();
    for (const Attempt& attempt : c.attempts) {
        for (uint32_t i = 0; i < attempt.tries; ++i) {
            SCOPED_TRACE(testing::Message() << "type " << attempt.type->value() << " in " << attempt.territory
                                            << ", try " << i + 1);
            // With accepted = 2 and tries = 3, i runs 0, 1, 2 and the expected answers are true,
            // true, false.
            EXPECT_EQ(deploy(*attempt.type, attempt.territory), i < attempt.accepted);
        }
    }
    EXPECT_EQ(referee.currentAction(), ActionId::PLACE_UNITS);
}

// The suffix of each test name is built from the case's index and its description, so a failure
// points to its row in the table.
INSTANTIATE_TEST_SUITE_P(Table, PlacementLimits, ::testing::ValuesIn(LIMIT_CASES),
                         [](const auto& info) { return testCaseName(info.index, info.param.what); });

TEST_F(PlacementPhase, OnlyOneKnownBoughtUnitAtATimeIsPlacedOrRecalled)
{
    stack(UnitType::COMPLEX, 49, G);
    reserve(INF, 3);
    enter();
    // Three infantry are reserved, so a count of 2 is refused for not being one, not for lack of
    // units. The largest 32-bit count guards against arithmetic that wraps around.
    EXPECT_FALSE(deploy(INF, 49, 0));
    EXPECT_FALSE(deploy(INF, 49, 2));
    EXPECT_FALSE(deploy(INF, 49, 4294967295u));
    EXPECT_FALSE(deploy(UnitType::ARMOR, 49)) << "not bought";
    EXPECT_FALSE(deploy(INF, 4242)) << "no such territory";
    // Refused requests must leave the players without any view.
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    ASSERT_TRUE(deploy(INF, 49));
    bodies();
    EXPECT_FALSE(recall(INF, 49, 0));
    EXPECT_FALSE(recall(INF, 49, 2));
    EXPECT_FALSE(recall(INF, 4242));
    EXPECT_FALSE(recall(UnitType::ARMOR, 49)) << "none placed";
    EXPECT_FALSE(recall(INF, 3)) << "none placed there";
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    // Two of three are left: the accepted placement took one, and none of the refused recalls gave
    // it back.
    EXPECT_EQ(purchased(), "<NationId>1</NationId><PurchasedList><Unit><UnitType>1</UnitType><uint32>2</uint32>"
                           "</Unit></PurchasedList>");
    EXPECT_TRUE(recall(INF, 49));
    // The one placement has just been taken back, so a second recall finds nothing.
    EXPECT_FALSE(recall(INF, 49));
    EXPECT_EQ(referee.currentAction(), ActionId::PLACE_UNITS);
}

TEST_F(PlacementPhase, ARecallTakesBackTheMostRecentPlacementAndFreesItsComplex)
{
    // Room: 3 takes 2, 14 takes 5.
    stack(UnitType::COMPLEX, 3, G, UK);
    stack(UnitType::COMPLEX, 14, G, UK);
    reserve(TRANSPORT, 5);
    reserve(INF, 5);
    enter();
    // Territory 14 goes from 5 to 1 here; the tie at 2 against 2 goes to its larger limit. The
    // infantry below then fills it, which forces the fifth transport onto territory 3.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(deploy(TRANSPORT, 9)) << "from 14, most room";
    ASSERT_TRUE(deploy(INF, 14));
    ASSERT_TRUE(deploy(TRANSPORT, 9)) << "from 3, the only room left";

    // The request names just a type and a sea zone, not the complex that made the ship. The result
    // depends on which transport is undone: taking back the first one would free room in 14 and
    // leave 3 with room for one infantry instead of two.
    EXPECT_TRUE(recall(TRANSPORT, 9));
    // The recalled transport was the one from 3, which has its room back; 14 is still full.
    EXPECT_TRUE(deploy(INF, 3));
    EXPECT_TRUE(deploy(INF, 3));
    EXPECT_FALSE(deploy(INF, 3));
    EXPECT_FALSE(deploy(INF, 14));
}

TEST_F(PlacementPhase, ThePurchasedUnitsAreThoseStillToPlace)
{
    stack(UnitType::COMPLEX, 49, G);
    reserve(INF, 2);
    reserve(UnitType::BOMBER, 1);
    enter();
    const std::string bomber = "<Unit><UnitType>7</UnitType><uint32>1</uint32></Unit>";
    EXPECT_EQ(purchased(), "<NationId>1</NationId><PurchasedList><Unit><UnitType>1</UnitType><uint32>2</uint32>"
                           "</Unit>" + bomber + "</PurchasedList>");
    ASSERT_TRUE(deploy(INF, 49));
    ASSERT_TRUE(deploy(INF, 49));
    bodies();
    // A type with none left disappears from the list instead of staying with a count of 0.
    EXPECT_EQ(purchased(), "<NationId>1</NationId><PurchasedList>" + bomber + "</PurchasedList>");
    EXPECT_EQ(bodies(), std::vector<std::string>{}) << "a question sends nothing";
}

TEST_F(PlacementPhase, ThePlayersSeeTheEntryEachChangeAndTheEndBeforeTheResponse)
{
    stack(UnitType::COMPLEX, 49, G);
    reserve(INF, 2);
    referee.start(ActionId::PLACE_UNITS);
    const std::vector<std::string> entry = bodies();
    // Must stop the test on failure, since the entries are indexed below.
    ASSERT_EQ(entry.size(), 3u);
    EXPECT_EQ(viewName(viewDocument(entry[0])), "StartDeployment");
    EXPECT_EQ(entry[1], "<Id>25</Id><ActionId>7</ActionId><NationId>1</NationId>");
    EXPECT_EQ(entry[2], "<Id>1</Id>");
    ASSERT_TRUE(deploy(INF, 49));
    EXPECT_EQ(names(), (std::vector<std::string>{"UpdateDeployed", "UpdateDeployable", "Refresh"}));
    ASSERT_FALSE(deploy(INF, 3));
    EXPECT_EQ(names(), std::vector<std::string>{});
    ASSERT_TRUE(recall(INF, 49));
    EXPECT_EQ(names(), (std::vector<std::string>{"UpdateDeployed", "UpdateDeployable", "Refresh"}));
    ASSERT_TRUE(deploy(INF, 49));
    // Takes the views of the last placement, so the transcript starts with those of ending the
    // action.
    names();

    EndActionResponse response = endAction();
    // Read after endAction has returned, so the list holds what was sent while the call ran. The
    // lone AddUnit is the one infantry still placed; the pair that was placed and recalled leaves
    // no trace.
    std::vector<std::string> transcript = names();
    transcript.push_back(response.isAccepted() ? "accepted" : "refused");
    EXPECT_EQ(transcript, (std::vector<std::string>{"AddUnit", "StopDeployment", "UpdateTurn", "Refresh", "accepted"}));
    EXPECT_EQ(referee.currentAction(), ActionId::COLLECT_INCOME);
}

TEST_F(PlacementPhase, EndingTheActionPutsThePlacementsOnTheBoardAndLosesTheRest)
{
    stack(UnitType::COMPLEX, 49, G);
    stack(UnitType::COMPLEX, 3, G, UK);
    stack(UnitType::COMPLEX, 14, G, UK);
    stack(INF, 49, G, 4);
    CombatUnit* laden = stack(TRANSPORT, 7, G);
    // Cargo keeps this transport apart from the empty one placed in the same zone later on.
    laden->addCargo(INF, current(), 1);
    stack(TRANSPORT, 9, J);
    reserve(INF, 3);
    reserve(TRANSPORT, 4);
    reserve(UnitType::ARMOR, 2);
    enter();
    ASSERT_TRUE(deploy(INF, 49));
    ASSERT_TRUE(deploy(INF, 49));
    ASSERT_TRUE(deploy(TRANSPORT, 7)) << "a transport beside a laden one";
    // The captured complex of 14 has the most room: it makes the transports of zone 9.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(deploy(TRANSPORT, 9));
    bodies();

    ASSERT_TRUE(endAction().isAccepted());
    // The two infantry join the four already in 49, giving one UpdateUnit and a stack of 6. Zones
    // 7 and 9 each need an AddUnit, because a laden transport and a Japanese one cannot take in
    // the new German ships.
    EXPECT_EQ(names(), (std::vector<std::string>{"UpdateUnit", "AddUnit", "AddUnit", "StopDeployment", "UpdateTurn",
                                                 "Refresh"}));
    EXPECT_EQ(stacksIn(49), (std::vector<std::string>{"3 x 1 of 1", "1 x 6 of 1"}));
    EXPECT_EQ(stacksIn(7), (std::vector<std::string>{"10 x 1 of 1 with cargo", "10 x 1 of 1"}));
    EXPECT_EQ(stacksIn(9), (std::vector<std::string>{"10 x 1 of 2", "10 x 3 of 1"}));
    // One infantry and two armour were never placed, and ending the phase drops them without
    // carrying them over.
    EXPECT_EQ(model.reservedUnits().hasNext(), false) << "the unplaced infantry and armour are gone";
}

TEST_F(PlacementPhase, SavingSendsNothingAndAResumedPhaseHasEveryPurchaseToPlace)
{
    stack(UnitType::COMPLEX, 49, G);
    reserve(INF, 2);
    enter();
    ASSERT_TRUE(deploy(INF, 49));
    bodies();
    TemporaryDirectory folder;
    EXPECT_TRUE(saveGame(folder.path() + "/placing.zel", false).isAccepted());
    EXPECT_EQ(bodies(), std::vector<std::string>{});

    // A second referee over the same model stands in for resuming. Placements live in the referee
    // until the action ends, so this one knows of none and offers both infantry again.
    SequencedReferee reopened(dice, model, bridge);
    reopened.start(ActionId::PLACE_UNITS);
    EXPECT_EQ(purchased(reopened), "<NationId>1</NationId><PurchasedList><Unit><UnitType>1</UnitType>"
                                   "<uint32>2</uint32></Unit></PurchasedList>");
    EXPECT_EQ(stacksIn(49), (std::vector<std::string>{"3 x 1 of 1"})) << "nothing placed reached the board";
}

} // namespace
