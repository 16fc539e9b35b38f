/*
 * Compares the XML documents for the purchase, deployment and research phases and for the summary
 * with literal text. The tests fill a purchase or deployment book, or change a nation, call the
 * bridge and read what was received. The purchase and deployment updates send the current state in
 * full, not the difference from the last one. Empty lists stay in those documents as empty
 * elements, whereas a technology list with no entries is left out altogether. The summary is the
 * one view here addressed to a single player, so its test connects two.
 */
#include "server/model/DeploymentList.h"
#include "server/model/PurchaseList.h"
#include "server/model/StandardGameData.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Germany buys from an offer of infantry (3), armour (5) and fighters (12).
class PurchaseViews : public ViewTest {
public:
    // The offer is listed in the order it is filled here, with the types shown as 1, 2 and 6.
    PurchaseViews()
    {
        book.addPurchasable(UnitType::INFANTRY, 3);
        book.addPurchasable(UnitType::ARMOR, 5);
        book.addPurchasable(UnitType::FIGHTER, 12);
    }

    // An order document for nation 1. The total is given as text, and the units are the finished
    // Unit elements in the order they were first bought.
    std::string ordered(const std::string& total, const std::string& units)
    {
        return viewDocument("<Id>74</Id><NationId>1</NationId><uint32>" + total + "</uint32><Purchased>" + units +
                            "</Purchased>");
    }

    PurchaseList book;
    Nation* germany = nation(NationId::GERMANY);
};

// Document 73 holds the nation, its treasury of 11 and then the price of one unit of each type.
// The book has no order yet, and the offer does not depend on one.
TEST_F(PurchaseViews, TheOfferFollowsTheNationAndItsTreasury)
{
    bridge.startPurchasing(book, germany);
    EXPECT_EQ(received(), std::vector<std::string>{viewDocument(
                              "<Id>73</Id><NationId>1</NationId><uint32>11</uint32><Purchasable>"
                              "<Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
                              "<Unit><UnitType>2</UnitType><uint32>5</uint32></Unit>"
                              "<Unit><UnitType>6</UnitType><uint32>12</uint32></Unit></Purchasable>")});
}

TEST_F(PurchaseViews, AnEmptyOfferIsAnEmptyList)
{
    // The treasury is still shown when there is nothing to buy, because it comes from the nation
    // and not from the list.
    bridge.startPurchasing(PurchaseList(), germany);
    EXPECT_EQ(received(), std::vector<std::string>{viewDocument(
                              "<Id>73</Id><NationId>1</NationId><uint32>11</uint32><Purchasable></Purchasable>")});
}

TEST_F(PurchaseViews, TheOrderKeepsTheTypesInTheOrderFirstBought)
{
    // Two infantry at 3 and one armour at 5 make the total of 11 in the first document.
    book.buy(UnitType::INFANTRY, 2);
    book.buy(UnitType::ARMOR, 1);
    bridge.updatePurchasing(book, germany);
    // One more infantry brings the total to 14. It is added to the existing entry, which becomes 3
    // and keeps its place ahead of the armour.
    book.buy(UnitType::INFANTRY, 1);
    bridge.updatePurchasing(book, germany);
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  ordered("11", "<Unit><UnitType>1</UnitType><uint32>2</uint32></Unit>"
                                "<Unit><UnitType>2</UnitType><uint32>1</uint32></Unit>"),
                  ordered("14", "<Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
                                "<Unit><UnitType>2</UnitType><uint32>1</uint32></Unit>")}));
}

TEST_F(PurchaseViews, SellingTheWholeOrderLeavesAnEmptyList)
{
    // Selling the last fighter removes its entry instead of leaving one with a count of 0, and the
    // total returns to 0. Closing the phase then sends the bare id 24.
    book.buy(UnitType::FIGHTER, 1);
    book.sell(UnitType::FIGHTER, 1);
    bridge.updatePurchasing(book, germany);
    bridge.stopPurchasing();
    EXPECT_EQ(received(), (std::vector<std::string>{ordered("0", ""), viewDocument("<Id>24</Id>")}));
}

// Germany has two infantry and one armour to place; Japan one fighter.
class DeploymentViews : public ViewTest {
public:
    // One book holds units of two nations, which is why the entries of a deployment view carry a
    // NationId and those of a purchase view do not.
    DeploymentViews()
    {
        book.addDeployable(UnitType::INFANTRY, 2, nation(NationId::GERMANY));
        book.addDeployable(UnitType::ARMOR, 1, nation(NationId::GERMANY));
        book.addDeployable(UnitType::FIGHTER, 1, nation(NationId::JAPAN));
    }

    DeploymentList book;
};

// The part of the list that stays the same before and after the infantry are placed, shared by the
// two tests that follow.
const std::string ARMOUR_AND_FIGHTER = "<Unit><UnitType>2</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>"
                                       "<Unit><UnitType>6</UnitType><NationId>2</NationId><uint32>1</uint32></Unit>";

TEST_F(DeploymentViews, TheToolOpensWithTheUnitsToPlace)
{
    // Opened once with units and once with an empty list, to show that the second document still
    // has its Deployable element.
    bridge.startDeployment(book);
    bridge.startDeployment(DeploymentList());
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  viewDocument("<Id>83</Id><Deployable>"
                               "<Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>2</uint32></Unit>" +
                               ARMOUR_AND_FIGHTER + "</Deployable>"),
                  viewDocument("<Id>83</Id><Deployable></Deployable>")}));
}

// Two infantry placed one by one in 49 are one entry; the type with nothing left to place is gone.
TEST_F(DeploymentViews, AnUpdateSendsThePlacementsThenWhatIsLeft)
{
    // Both infantry go to 49, so the count to place falls from 2 to 0 and the type disappears from
    // what is left.
    book.deployUnit(UnitType::INFANTRY, territory(49), territory(49));
    book.deployUnit(UnitType::INFANTRY, territory(49), territory(49));
    // A single update sends two documents, 81 with the placements and then 86 with the remainder.
    // Closing adds 106.
    bridge.updateDeployment(book);
    bridge.stopDeployment();
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>81</Id><Deployed><Unit><UnitType>1</UnitType><NationId>1</NationId>"
                                           "<uint32>2</uint32><CombatTarget>1</CombatTarget>"
                                           "<TerritoryId>49</TerritoryId></Unit></Deployed>"),
                              viewDocument("<Id>86</Id><Deployable>" + ARMOUR_AND_FIGHTER + "</Deployable>"),
                              viewDocument("<Id>106</Id>")}));
}

// Even with nothing placed and nothing left, both documents of an update are sent.
TEST_F(DeploymentViews, NothingPlacedIsAnEmptyList)
{
    bridge.updateDeployment(DeploymentList());
    EXPECT_EQ(received(), (std::vector<std::string>{viewDocument("<Id>81</Id><Deployed></Deployed>"),
                                                    viewDocument("<Id>86</Id><Deployable></Deployable>")}));
}

using ResearchViews = ViewTest;

// Document 136 has the treasury first and then the number of dice passed in. The treasury is 14 in
// both views: opening the window with 4 or 2 dice does not charge for them.
TEST_F(ResearchViews, TheWindowShowsTreasuryDiceAndTechnologies)
{
    Nation* britain = nation(NationId::UNITED_KINGDOM);
    bridge.startResearch(britain, 4);
    // Gained between the two calls, so the first view has no TechnologyList and the second lists 1
    // and 4.
    britain->addTechnology(TechnologyId::JET_POWER);
    britain->addTechnology(TechnologyId::LONG_RANGE_AIRCRAFT);
    bridge.startResearch(britain, 2);
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>136</Id><uint32>14</uint32><uint32>4</uint32>"),
                              viewDocument("<Id>136</Id><uint32>14</uint32><uint32>2</uint32><TechnologyList>"
                                           "<TechnologyId>1</TechnologyId><TechnologyId>4</TechnologyId>"
                                           "</TechnologyList>")}));
}

TEST_F(ResearchViews, TheChoiceOfDiceAndTheTechnologiesGained)
{
    Nation* britain = nation(NationId::UNITED_KINGDOM);
    // Already held before the research ends. It is missing from the closing views, which shows
    // that they list what was just gained, not what the nation has.
    britain->addTechnology(TechnologyId::JET_POWER);
    // The two numbers are passed on unchanged, zeros included, and no nation is named.
    bridge.updateResearch(3, 15);
    bridge.updateResearch(0, 0);
    bridge.stopResearch(britain, {TechnologyId::ROCKETS});
    // With nothing gained, the view still names the nation but has no TechnologyList element.
    bridge.stopResearch(britain, {});
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>137</Id><uint32>3</uint32><uint32>15</uint32>"),
                              viewDocument("<Id>137</Id><uint32>0</uint32><uint32>0</uint32>"),
                              viewDocument("<Id>138</Id><NationId>4</NationId><TechnologyList>"
                                           "<TechnologyId>2</TechnologyId></TechnologyList>"),
                              viewDocument("<Id>138</Id><NationId>4</NationId>")}));
}

// One nation's entry in the summary. The technologies are inserted as they are, so the default
// leaves no trace in the text.
std::string summary(const char* nation, const char* treasury, const char* production,
                    const std::string& technologies = "")
{
    return std::string("<Summary><NationId>") + nation + "</NationId><uint32>" + treasury + "</uint32><uint32>" +
           production + "</uint32>" + technologies + "</Summary>";
}

// The standard game, each nation's treasury raised by its own number so that no treasury equals
// its production: the nations in turn order, Japan with the technologies it gained.
struct SummaryCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // What Japan gains before the view is built. The member below is the XML expected for it, so
    // the two must be changed together.
    std::vector<TechnologyId> japanGains;
    std::string japanTechnologies;
};

class SummaryView : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryView, ListsTheNationsInTurnOrderToTheAskingPlayer)
{
    StandardGameData setup;
    GameModel model;
    model.newGame(setup);
    // The ids are those of the five nations in the summary; 3 is not among them. The deposits
    // give, for example, 24 + 6 = 30 for nation 6 and 36 + 5 = 41 for nation 5, so swapping
    // treasury and production would be noticed.
    for (const uint32_t id : {1u, 2u, 4u, 5u, 6u})
        model.nation(NationId(id))->deposit(id);
    for (const TechnologyId& technology : GetParam().japanGains)
        model.nation(NationId::JAPAN)->addTechnology(technology);
    // Declared before the bridge, which refers to it, so that it is destroyed after the bridge.
    ServerStandIn server;
    auto asking = server.connect("asking");
    auto other = server.connect("other");
    GuiBridge bridge(server);

    bridge.showSummary(*asking, model);
    // The turn order is 6, 1, 4, 2, 5, which differs from the order of the ids. Japan, nation 2,
    // is the one entry that may carry technologies.
    EXPECT_EQ(asking->take(), std::vector<std::string>{viewDocument(
                                  "<Id>139</Id><SummaryList>" + summary("6", "30", "24") + summary("1", "33", "32") +
                                  summary("4", "34", "30") + summary("2", "27", "25", GetParam().japanTechnologies) +
                                  summary("5", "41", "36") + "</SummaryList>")});
    // The second player is connected just for this check: the answer goes to the one who asked and
    // is not sent to everybody.
    EXPECT_TRUE(other->take().empty());
}

// The second case gains 6 before 2, so a view that sorted the technologies by number would fail.
// The first case covers a nation with none, where the element must be absent.
INSTANTIATE_TEST_SUITE_P(
    Summaries, SummaryView,
    ::testing::Values(SummaryCase{"NoTechnologies", {}, ""},
                      SummaryCase{"TechnologiesInTheOrderGained",
                                  {TechnologyId::HEAVY_BOMBERS, TechnologyId::ROCKETS},
                                  "<TechnologyList><TechnologyId>6</TechnologyId><TechnologyId>2</TechnologyId>"
                                  "</TechnologyList>"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
