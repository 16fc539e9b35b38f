/*
 * Checks the requests that read or display game state without making a move: unit cost, the whole
 * map, summary, scrolling and chat. Each test drives clients through ask() and looks at two
 * results, the reply document and the views that reached each client. Which requests are accepted
 * depends on how far the session has come, from no game through a new game to one that runs once
 * its nations are joined, so the order of NEW_GAME and JOIN_GAME calls matters.
 */
#include "tests/server/core/CoreFixture.h"
#include "tests/support/StackNumbers.h"

#include "server/model/GameModel.h"
#include "server/model/Nation.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Id = GameMasterRequestId;

namespace {

// Reads the file in binary so that the comparison is byte for byte. A file that can't be opened
// gives an empty string, which then fails the comparison in the test.
std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(ZEL_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The body of a response document: what follows its accepted flag.
std::string bodyOf(const std::string& document)
{
    // The document must hold this flag and end in </Zel>. From
    // "...<boolean>1</boolean><uint32>3</uint32></Zel>" the cut skips the 10 characters of the
    // flag, leaves off the 6 of the end tag and returns "<uint32>3</uint32>".
    const std::string flag = "</boolean>";
    const auto at = document.find(flag);
    return document.substr(at + flag.size(), document.size() - at - flag.size() - std::string("</Zel>").size());
}

const std::string SCROLL = "<int32>-120</int32><int32>35</int32><int32>2</int32>";

} // namespace

TEST_F(CoreTest, UnitCostsAreAnsweredAlsoBeforeTheStartWithTheCurrentNationsTechnology)
{
    auto player = client("A");
    EXPECT_FALSE(player->ask(id(Id::GET_UNIT_COST), "<UnitType>1</UnitType>").accepted);
    ASSERT_TRUE(player->ask(id(Id::NEW_GAME)).accepted);
    // The rows share one game and the technology is only ever added, so the row for type 1 without
    // it has to stay before the row with it.
    struct Case {
        uint32_t type;
        bool industrialTechnology;
        const char* cost;
    } cases[] = {{1, false, "3"}, {1, true, "2"}, {3, false, "0"}, {3, true, "0"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.type) + (each.industrialTechnology ? " with" : " without"));
        if (each.industrialTechnology)
            session()->getGameModel().currentNation()->addTechnology(TechnologyId::INDUSTRIAL_TECHNOLOGY);
        const auto reply = player->ask(id(Id::GET_UNIT_COST), "<UnitType>" + std::to_string(each.type) + "</UnitType>");
        EXPECT_TRUE(reply.accepted);
        EXPECT_EQ(bodyOf(reply.document), std::string("<uint32>") + each.cost + "</uint32>");
    }
}

TEST_F(CoreTest, TheWholeMapIsAnsweredOnlyOnceTheGameRuns)
{
    auto axis = client("A");
    auto allies = client("B");
    ASSERT_TRUE(axis->ask(id(Id::NEW_GAME)).accepted);
    const auto early = axis->ask(id(Id::GET_GAME_MAP));
    EXPECT_FALSE(early.accepted);
    // Even the refusal carries a well-formed, empty list in its body.
    EXPECT_EQ(bodyOf(early.document), "<TerritoryList></TerritoryList>");
    ASSERT_TRUE(axis->ask(id(Id::JOIN_GAME), nationList({1, 2})).accepted);
    // No separate start request follows: with these nations joined as well, the game runs and the
    // map is answered.
    ASSERT_TRUE(allies->ask(id(Id::JOIN_GAME), nationList({4, 5, 6})).accepted);

    const auto reply = axis->ask(id(Id::GET_GAME_MAP));
    EXPECT_TRUE(reply.accepted);
    EXPECT_EQ(numberStacksInOrder(reply.document), fixture("standard-game-map.xml"));

    // Beside the bytes, what the board is known to hold: every border seen from both sides,
    // every stack and both cargo stacks of the setup.
    const auto occurrences = [&](const std::string& part) {
        // Parts are searched with their closing bracket, so "<Territory>" does not also count
        // "<TerritoryId>" or "<TerritoryList>".
        size_t count = 0;
        for (size_t at = reply.document.find(part); at != std::string::npos; at = reply.document.find(part, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(occurrences("<NeighborList>"), occurrences("<Territory>"));
    // Taking away one id for each territory itself leaves the ids in the neighbour lists. 307
    // borders, each listed by both of its sides, make 614.
    EXPECT_EQ(occurrences("<TerritoryId>") - occurrences("<Territory>"), 2 * 307u);
    EXPECT_EQ(occurrences("<Unit>"), 116u);
    EXPECT_EQ(occurrences("<Cargo>"), 2u);
}

TEST_F(CoreTest, SummaryGoesToTheSenderAloneAndScrollAndChatToEveryJoinedPlayer)
{
    auto axis = client("A");
    auto allies = client("B");
    auto stranger = client("C", true);
    EXPECT_FALSE(axis->ask(id(Id::SHOW_SUMMARY)).accepted);
    newGameJoinedBy({{axis, {1, 2}}, {allies, {4, 5, 6}}});
    // Empties what the setup showed this client, so that the IsEmpty check below speaks of the
    // scroll request alone. takeViews() hands over the views and forgets them, which is why each
    // later check sees only what is new.
    stranger->takeViews();

    // asked by a player who joined after another
    EXPECT_TRUE(allies->ask(id(Id::SHOW_SUMMARY)).accepted);
    EXPECT_THAT(allies->takeViews(), ElementsAre("NotifySummary", "Refresh"));
    EXPECT_THAT(axis->takeViews(), IsEmpty());

    // The sender is a local client who did not join: it may scroll the map for the players but is
    // not shown the result itself.
    EXPECT_TRUE(stranger->ask(id(Id::SCROLL_MAP), SCROLL).accepted);
    EXPECT_THAT(axis->takeViews(), ElementsAre("UpdateView", "Refresh"));
    EXPECT_THAT(allies->takeViews(), ElementsAre("UpdateView", "Refresh"));
    EXPECT_THAT(stranger->takeViews(), IsEmpty());

    // The escaped text contains ]]>, the sequence that ends a CDATA section, and must still be
    // accepted and passed on.
    EXPECT_TRUE(allies->ask(id(Id::BROADCAST_CHAT), "<string>hello ]]&gt; there</string>").accepted);
    EXPECT_THAT(axis->takeViews(), ElementsAre("AddChatText"));
    EXPECT_THAT(allies->takeViews(), ElementsAre("AddChatText"));
}

TEST_F(CoreTest, ScrollAndChatAreRefusedBeforeTheStart)
{
    auto player = client("A");
    ASSERT_TRUE(player->ask(id(Id::NEW_GAME)).accepted);
    // One nation alone does not start the game, so the requests below meet a session that exists
    // but is not running.
    ASSERT_TRUE(player->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
    player->takeViews();
    EXPECT_FALSE(player->ask(id(Id::SCROLL_MAP), SCROLL).accepted);
    EXPECT_FALSE(player->ask(id(Id::BROADCAST_CHAT), "<string>hi</string>").accepted);
    EXPECT_FALSE(player->ask(id(Id::BUY_UNIT)).accepted);
    EXPECT_THAT(player->takeViews(), IsEmpty());
    // The refused purchase must not have reached the turn either.
    EXPECT_TRUE(turns.entries.empty());
}
