/*
 * Sends request documents to the dispatcher and checks both the exact response text and the calls
 * that reached the recording game master. A test sets gameMaster.answer first to choose how the
 * game will react, then runs the request through answer(). The list in gameMaster.calls keeps
 * growing until a test clears it, so tests either clear it per case or compare the whole sequence.
 * The cases cover ids without a kind, unconnected players, failures, leftovers between requests
 * and the join list.
 */
#include "tests/server/requests/DispatchFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using Answer = RecordingGameMaster::Answer;

TEST_F(DispatchTest, NumbersWithoutAKindGetTheBareEnvelope)
{
    gameMaster.answer = Answer::ACCEPT;
    // The ids lie in gaps between the known kinds, such as 60, or past the last one, and include
    // both ends of uint32_t.
    for (uint32_t id : {0u, 2u, 5u, 15u, 60u, 73u, 4294967295u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(answer(request(id, "<UnitId>1</UnitId>")), bareResponse());
    }
    EXPECT_EQ(gameMaster.calls, Calls{});
}

// Nothing a player sends before its Connect is read, so nothing of it reaches the game.
TEST_F(DispatchTest, APlayerNotYetConnectedHasOnlyItsConnectHandedOn)
{
    SeatedPlayer stranger{{}};
    gameMaster.expectedSender = &stranger;
    gameMaster.answer = Answer::FILL;
    // Id 63 is in this range too, but its body lacks the two numbers a Connect needs, so the loop
    // yields no call at all.
    for (uint32_t id = 0; id <= 80; ++id)
        answer(request(id, "<UnitId>1</UnitId>"), stranger);
    answer(request(63, "<uint32>3</uint32><uint32>4</uint32>"), stranger);
    EXPECT_EQ(gameMaster.calls, Calls{"connect 3 4"});
    // FILL would have put 77 into UnitMoveId. The 0 and the refusal show that handing the Connect
    // on did not by itself connect the player.
    EXPECT_EQ(answer(request(1, "<UnitId>1</UnitId>"), stranger), response(1, false, "<UnitMoveId>0</UnitMoveId>"));
    EXPECT_EQ(answer(request(72, ""), stranger), response(75, false, "<TerritoryList></TerritoryList>"));
}

struct Failure {
    const char* what;
    Answer answer;
    uint32_t request;
    std::string body;
    // In order of arrival. In the cases below closeSession follows the failing call for FAULT
    // alone, and an unreadable body gives no call.
    Calls calls;
    std::string response;
};

// A failure never lets a response out as accepted, nor with what was filled in before it.
TEST_F(DispatchTest, AFailureRefusesTheRequestAndOnlyAFaultOfTheGameClosesIt)
{
    const Failure cases[] = {
        {"an unknown id", Answer::UNKNOWN_ID, 31, "", {"getPurchasedUnits"},
         response(70, false, "<NationId>0</NationId>")},
        {"an unknown id in a move", Answer::UNKNOWN_ID, 1, "<UnitId>9</UnitId>", {"beginMove 9"},
         response(1, false, "<UnitMoveId>0</UnitMoveId>")},
        {"a fault of the game", Answer::FAULT, 31, "", {"getPurchasedUnits", "closeSession"},
         response(70, false, "<NationId>0</NationId>")},
        {"a fault while the map is filled", Answer::FAULT, 72, "", {"getGameMap", "closeSession"},
         response(75, false, "<TerritoryList></TerritoryList>")},
        {"an unreadable body", Answer::FILL, 10, "<TerritoryId>1</TerritoryId><UnitId>2</UnitId>", {},
         response(10, false, "")},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        gameMaster.calls.clear();
        gameMaster.answer = c.answer;
        EXPECT_EQ(answer(request(c.request, c.body)), c.response);
        EXPECT_EQ(gameMaster.calls, c.calls);
    }
}

TEST_F(DispatchTest, EachRequestStartsFromFreshObjects)
{
    gameMaster.answer = Answer::FILL;
    answer(request(31, ""));
    answer(request(61, "<NationList><NationId>1</NationId><NationId>4</NationId></NationList>"));
    gameMaster.answer = Answer::ACCEPT;
    // The first request filled this response with a nation and units; a reused response object
    // would show them here instead of 0.
    EXPECT_EQ(answer(request(31, "")), response(70, true, "<NationId>0</NationId>"));
    answer(request(61, "<NationList><NationId>2</NationId></NationList>"));
    // Without a list the nation 2 of the previous request must be gone, leaving a bare joinGame.
    answer(request(61, ""));
    EXPECT_EQ(gameMaster.calls,
              (Calls{"getPurchasedUnits", "joinGame 1 4", "getPurchasedUnits", "joinGame 2", "joinGame"}));
}

struct JoinBody {
    const char* what;
    std::string body;
    Calls calls;
};

TEST_F(DispatchTest, JoinGameTakesEveryNationListedAndNothingElse)
{
    const JoinBody cases[] = {
        {"an empty list", "<NationList></NationList>", {"joinGame"}},
        {"the same nation twice and one unknown",
         "<NationList><NationId>2</NationId><NationId>2</NationId><NationId>9</NationId></NationList>",
         {"joinGame 2 2 9"}},
        {"elements after the list", "<NationList><NationId>6</NationId></NationList><NationId>5</NationId>",
         {"joinGame 6"}},
        {"no list", "<NationId>1</NationId>", {}},
        {"a nation without a number", "<NationList><NationId></NationId></NationList>", {}},
    };
    gameMaster.answer = Answer::ACCEPT;
    for (const JoinBody& c : cases) {
        SCOPED_TRACE(c.what);
        gameMaster.calls.clear();
        // An expected call means the body was readable, so the calls column also gives the
        // accepted flag: no call, refused.
        EXPECT_EQ(answer(request(61, c.body)), response(46, !c.calls.empty(), ""));
        EXPECT_EQ(gameMaster.calls, c.calls);
    }
}

} // namespace
