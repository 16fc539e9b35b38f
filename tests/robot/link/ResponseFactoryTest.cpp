/*
 * Checks the robot's response table from both ends: a number in a document must lead to one kind
 * of object, and a request kind must lead to the number of its answer. The first three tests push
 * small hand-written documents through ResponseDocument, so the reading of the envelope is
 * exercised along with the table. The last one asks the factory directly. Response numbers are
 * literals here, so a renumbering in the table makes a test fail instead of being followed
 * silently.
 */
#include "client/requests/BattleRequests.h"
#include "client/requests/BattleResponses.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/requests/MoveRequests.h"
#include "client/requests/MoveResponses.h"
#include "foundation/ids/bad_id.h"
#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "tests/robot/link/ResponseDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeindex>

using namespace client;

namespace {

// Stands between the Id and the body; the first test relies on it to make isAccepted() true for
// each kind.
const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";

// The body the kind needs after its flag, for the kinds that have one.
std::string bodyOf(uint32_t id)
{
    // The other kinds of the first test are made from the flag alone. A new kind that reads fields
    // of its own needs a case here as well as a row in that test.
    switch (id) {
    case 1:
        return "<UnitMoveId>7</UnitMoveId>";
    case 58:
        return "<uint32>4</uint32>";
    case 65:
        return "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>N/A</string>";
    case 75:
        return "<TerritoryList/>";
    default:
        return "";
    }
}

TEST(ResponseFactoryTest, EveryResponseNumberMakesItsKind)
{
    struct Case {
        uint32_t id;
        // A std::type_info cannot be copied into a table, so the row holds the copyable
        // std::type_index made from it.
        std::type_index kind;
    };
    const Case cases[] = {
        {1, typeid(BeginMoveResponse)},
        {3, typeid(EndMoveResponse)},
        {4, typeid(AbortMoveResponse)},
        {7, typeid(BeginBattleResponse)},
        {8, typeid(EndBattleResponse)},
        {9, typeid(FireAttackerResponse)},
        {10, typeid(KillAttackerResponse)},
        {12, typeid(FireDefenderResponse)},
        {13, typeid(KillDefenderResponse)},
        {16, typeid(RemoveCasualtiesResponse)},
        {22, typeid(EndActionResponse)},
        {23, typeid(NewGameResponse)},
        {26, typeid(CloseGameResponse)},
        {27, typeid(QuitGameResponse)},
        {37, typeid(WithdrawUnitResponse)},
        {39, typeid(RemoveWithdrawalsResponse)},
        {41, typeid(EndWithdrawResponse)},
        {46, typeid(JoinGameResponse)},
        {52, typeid(MoveToTerritoryResponse)},
        {54, typeid(BuyUnitResponse)},
        {55, typeid(SellUnitResponse)},
        {56, typeid(DeployUnitResponse)},
        {57, typeid(RecallUnitResponse)},
        {58, typeid(robot::GetUnitCostResponse)},
        {62, typeid(LeaveGameResponse)},
        {64, typeid(DisconnectResponse)},
        {65, typeid(ConnectResponse)},
        {71, typeid(robot::GetMoveableUnitsResponse)},
        {73, typeid(ChangeMoveSizeResponse)},
        {75, typeid(robot::GetGameMapResponse)},
    };
    test::ResponseDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // For 58 the text after the Type element is Id 58, ReasonId 1, boolean 1 and then uint32
        // 4.
        const auto response = document.create(std::to_string(c.id), ACCEPTED + bodyOf(c.id));
        // The typeid below dereferences the pointer, and on null it would throw std::bad_typeid,
        // so a null response ends the test here.
        ASSERT_TRUE(response);
        // Compares the dynamic type exactly; a class derived from the expected kind would not
        // pass, as it would with dynamic_cast.
        EXPECT_EQ(std::type_index(typeid(*response)), c.kind);
        EXPECT_TRUE(response->isAccepted());
    }
}

// Numbers the robot has no kind for, some of them kinds only the graphical client reads.
TEST(ResponseFactoryTest, NumbersWithoutKindAreBadIds)
{
    test::ResponseDocument document;
    // 0 and 76 lie outside the range 1 to 75 of the first test; the others fall into gaps between
    // its numbers.
    for (const char* id : {"0", "6", "24", "59", "70", "72", "76"}) {
        SCOPED_TRACE(id);
        try {
            document.create(id, ACCEPTED);
            ADD_FAILURE() << "no exception";
        } catch (const bad_id& error) {
            // The exception names the id type and not the number, so the trace above is what tells
            // which case failed.
            EXPECT_STREQ(error.name(), "GameMasterResponseId");
        }
    }
}

TEST(ResponseFactoryTest, EachCreateMakesANewObject)
{
    test::ResponseDocument document;
    const auto first = document.create("22", ACCEPTED);
    const auto second = document.create("22", ACCEPTED);
    // Both objects are still alive here, so equal addresses could not come from memory freed and
    // used again.
    EXPECT_NE(first.get(), second.get());
}

TEST(ResponseFactoryTest, EachRequestKindKnowsItsAnswer)
{
    struct Case {
        const char* what;
        GameMasterRequestId request;
        uint32_t response;
    };
    const Case cases[] = {
        {"begin move", BeginMoveRequest::ID, 1},
        {"join game", JoinGameRequest::ID, 46},
        {"move to territory", MoveToTerritoryRequest::ID, 52},
        {"buy unit", BuyUnitRequest::ID, 54},
        {"recall unit", RecallUnitRequest::ID, 57},
        {"unit cost", robot::GetUnitCostRequest::ID, 58},
        {"connect", ConnectRequest::ID, 65},
        {"movable units", robot::GetMoveableUnitsRequest::ID, 71},
        {"change move size", ChangeMoveSizeRequest::ID, 73},
        {"game map", robot::GetGameMapRequest::ID, 75},
    };
    const robot::GameMasterResponseFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = factory.answerTo(c.request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->value(), c.response);
    }
    // A request without an answer number gives an empty result, not an exception.
    EXPECT_FALSE(factory.answerTo(ShowSummaryRequest::ID));
    EXPECT_FALSE(factory.answerTo(BroadcastChatRequest::ID));
}

} // namespace
