/*
 * Tests the research phase: how many dice the treasury allows, which choices are accepted, and
 * what the end of the phase pays, rolls and brings. A test sets the treasury, starts a referee in
 * the phase, posts choices or the end, and compares the views that the joined player recorded. The
 * treasury has to be set before the start, because the entry view is worked out from it.
 */
#include "server/model/StandardGameData.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ResearchPhase : public TurnTest {
public:
    // The research of the current nation with that treasury, its entry views taken.
    void enterWith(uint32_t treasury)
    {
        setTreasury(treasury);
        referee.start(ActionId::RESEARCH);
        bodies();
    }
};

std::string startView(uint32_t treasury, uint32_t largest)
{
    return "<Id>136</Id><uint32>" + std::to_string(treasury) + "</uint32><uint32>" + std::to_string(largest) +
           "</uint32>";
}

std::string choiceView(uint32_t dice, uint32_t cost)
{
    return "<Id>137</Id><uint32>" + std::to_string(dice) + "</uint32><uint32>" + std::to_string(cost) + "</uint32>";
}

TEST_F(ResearchPhase, TheTreasuryAtTheEntryGivesTheLargestNumberOfDice)
{
    struct Entry {
        uint32_t treasury;
        uint32_t largest;
    };
    // A die costs 5 and the remainder is lost: 24 / 5 gives 4, 4 gives 0 and 5 gives 1. The
    // largest uint32_t value, 4294967295, divides evenly into 858993459.
    for (Entry entry : {Entry{24, 4}, {32, 6}, {4, 0}, {5, 1}, {0, 0}, {4294967295u, 858993459u}}) {
        SCOPED_TRACE(entry.treasury);
        setTreasury(entry.treasury);
        // A start has no effect once a phase is current, so each row needs a referee of its own
        // over the shared model and bridge.
        SequencedReferee fresh(dice, model, bridge);
        fresh.start(ActionId::RESEARCH);
        EXPECT_EQ(bodies(), (std::vector<std::string>{startView(entry.treasury, entry.largest),
                                                      "<Id>25</Id><ActionId>2</ActionId><NationId>6</NationId>",
                                                      "<Id>1</Id>"}));
    }
}

TEST_F(ResearchPhase, ANewStandardGameOffersNationSixFourDice)
{
    referee.start(ActionId::RESEARCH);
    EXPECT_EQ(current()->nationId(), NationId::SOVIET_UNION);
    EXPECT_EQ(bodies().front(), startView(24, 4));
}

TEST_F(ResearchPhase, AChoiceUpToTheLargestNumberIsTakenAndAnyOtherRefused)
{
    struct Choice {
        const char* what;
        uint32_t treasury;
        uint32_t dice;
        std::vector<std::string> views;
    };
    // Empty views mark a choice that must be refused without sending anything. In the last row
    // 4294967295 * 5 wraps in 32 bits to 4294967291, which is less than that treasury, so a
    // wrapped cost would look payable.
    const Choice choices[] = {
        {"all that can be paid", 32, 6, {choiceView(6, 30), "<Id>1</Id>"}},
        {"one more than can be paid", 32, 7, {}},
        {"none with a small treasury", 4, 0, {choiceView(0, 0), "<Id>1</Id>"}},
        {"one with a small treasury", 4, 1, {}},
        {"the largest number a request can hold", 4294967295u, 4294967295u, {}},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.what);
        SequencedReferee fresh(dice, model, bridge);
        setTreasury(choice.treasury);
        fresh.start(ActionId::RESEARCH);
        bodies();
        SetInvestmentResponse response;
        fresh.setInvestment(*player, SetInvestmentRequest(choice.dice), response);
        EXPECT_EQ(response.isAccepted(), !choice.views.empty());
        EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
        EXPECT_EQ(bodies(), choice.views);
        EXPECT_EQ(fresh.currentAction(), ActionId::RESEARCH);
    }
}

TEST_F(ResearchPhase, EndingTheActionPaysTheLastAcceptedChoiceAndRollsThatManyDice)
{
    struct Ending {
        const char* what;
        uint32_t treasury;
        std::vector<uint32_t> choices;
        std::vector<TechnologyId> held;
        std::vector<uint32_t> faces;
        uint32_t treasuryAfter;
        std::vector<TechnologyId> gained;
    };
    // Each six among the paid dice earns a technology, and further rolls name it. With faces 6, 3,
    // 4 the two paid dice show 6 and 3, the one six calls for another roll, and 4 is gained; 30 -
    // 2 * 5 leaves 20. With technology 2 held, both 2s are passed over until 5 comes up. Five
    // sixes for five lacking technologies bring them all with no further roll.
    const Ending endings[] = {
        {"no die", 24, {}, {}, {}, 24, {}},
        {"two dice without a six", 12, {2}, {}, {1, 5}, 2, {}},
        {"three dice, then one", 32, {3, 1}, {}, {4}, 27, {}},
        {"a refused choice keeps the earlier one", 32, {2, 7}, {}, {2, 3}, 22, {}},
        {"a six brings the technology of the next die", 30, {2}, {}, {6, 3, 4}, 20, {TechnologyId(4)}},
        {"a technology held is rolled again", 10, {1}, {TechnologyId(2)}, {6, 2, 2, 5}, 5, {TechnologyId(5)}},
        {"enough sixes bring every technology lacking, in order",
         30,
         {6},
         {TechnologyId(3)},
         {6, 6, 6, 6, 6, 1},
         0,
         {TechnologyId(1), TechnologyId(2), TechnologyId(4), TechnologyId(5), TechnologyId(6)}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        // Without a new game, technologies from one row would still be held in the next.
        model.newGame(StandardGameData());
        for (const TechnologyId& technology : ending.held)
            current()->addTechnology(technology);
        faces.script(ending.faces);
        SequencedReferee fresh(dice, model, bridge);
        setTreasury(ending.treasury);
        fresh.start(ActionId::RESEARCH);
        for (uint32_t choice : ending.choices) {
            SetInvestmentResponse ignored;
            fresh.setInvestment(*player, SetInvestmentRequest(choice), ignored);
        }
        // Takes the views of the entry and the choices, so that the index below counts from the
        // first view of the end.
        bodies();

        EndActionResponse response;
        fresh.endAction(*player, EndActionRequest(), response);
        EXPECT_TRUE(response.isAccepted());
        // A face left over would mean that fewer dice were rolled than the row expects.
        EXPECT_EQ(faces.left(), 0u);
        EXPECT_EQ(current()->treasury(), ending.treasuryAfter);
        std::string gained;
        for (const TechnologyId& technology : ending.gained)
            gained += "<TechnologyId>" + std::to_string(technology.value()) + "</TechnologyId>";
        std::vector<std::string> sent = bodies();
        ASSERT_GE(sent.size(), 2u);
        // The nation's own view comes first, so the result is second. With nothing gained the list
        // element is left out, not sent empty.
        EXPECT_EQ(sent[1], "<Id>138</Id><NationId>6</NationId>" +
                               (gained.empty() ? std::string() : "<TechnologyList>" + gained + "</TechnologyList>"));
        EXPECT_EQ(fresh.currentAction(), ActionId::PURCHASE);
    }
}

TEST_F(ResearchPhase, TheNationShowsItsTreasuryAfterThePaymentAndAllItsTechnologies)
{
    current()->addTechnology(TechnologyId(1));
    // The paid die shows 6 and the roll for it 2, so technology 2 joins the held 1; 30 - 5 leaves
    // 25.
    faces.script({6, 2});
    enterWith(30);
    setInvestment(1);
    bodies();
    endAction();
    std::vector<std::string> sent = bodies();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "<Id>140</Id><NationId>6</NationId><uint32>25</uint32><uint32>" +
                                std::to_string(current()->production()) +
                                "</uint32><TechnologyList><TechnologyId>1</TechnologyId>"
                                "<TechnologyId>2</TechnologyId></TechnologyList>");
}

TEST_F(ResearchPhase, DiceThatCanNoLongerBePaidAreRefusedAtTheEnd)
{
    enterWith(24);
    ASSERT_TRUE(setInvestment(4).isAccepted());
    bodies();
    // Four dice cost 20 but 24 - 5 leaves 19, so a choice that was payable when made no longer is.
    // The end checks the cost again, and its refusal takes no money and keeps the phase.
    current()->withdraw(5);
    EXPECT_FALSE(endAction().isAccepted());
    EXPECT_EQ(current()->treasury(), 19u);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    // The choice can be lowered and the action ended then.
    ASSERT_TRUE(setInvestment(3).isAccepted());
    // No six, so there is no roll beyond the three paid ones; 19 - 3 * 5 leaves 4.
    faces.script({1, 1, 1});
    EXPECT_TRUE(endAction().isAccepted());
    EXPECT_EQ(current()->treasury(), 4u);
}

} // namespace
