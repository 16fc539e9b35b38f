/*
 * Compares the view and message numbers in the header with a second, hand-written list of the same
 * numbers. Two tables pair each constant with its expected value, and the tests walk them,
 * checking the value and collecting the header's numbers in sets to find duplicates. The final set
 * sizes pin how many kinds the tables cover, so a new kind needs both a row here and a higher
 * count. The one view number outside the table is checked on its own.
 */
#include "foundation/wire/WireNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// The numbering as the protocol fixes it, written out here apart from the header, so a wrong or
// doubled number in the header shows.

struct ViewRow {
    // Used only to name the row in a failure message; nothing compares it with the constant's
    // name.
    const char* kind;
    // The value taken from the header, while expected is typed by hand. Filling expected from the
    // constant would make the check compare a number with itself.
    uint32_t number;
    uint32_t expected;
};

// Rows are sorted by number, which makes gaps and insertions easy to see. The numbers are not
// contiguous: 1 is followed by 24, for example, so a value can't be worked out from a row's
// position.
const ViewRow SERVER_VIEWS[] = {
    {"Refresh", wire::view::REFRESH, 1},
    {"StopPurchasing", wire::view::STOP_PURCHASING, 24},
    {"UpdateTurn", wire::view::UPDATE_TURN, 25},
    {"CloseView", wire::view::CLOSE_VIEW, 27},
    {"StopCombatMovement", wire::view::STOP_COMBAT_MOVEMENT, 30},
    {"StartNonCombatMovement", wire::view::START_NON_COMBAT_MOVEMENT, 31},
    {"StopNonCombatMovement", wire::view::STOP_NON_COMBAT_MOVEMENT, 32},
    {"StartGame", wire::view::START_GAME, 33},
    {"StopGame", wire::view::STOP_GAME, 34},
    {"UpdateView", wire::view::UPDATE_VIEW, 35},
    {"StopCombat", wire::view::STOP_COMBAT, 37},
    {"RemoveUnitMove", wire::view::REMOVE_UNIT_MOVE, 39},
    {"Shutdown", wire::view::SHUTDOWN, 42},
    {"StopLandBattle", wire::view::STOP_LAND_BATTLE, 47},
    {"StopSeaBattle", wire::view::STOP_SEA_BATTLE, 52},
    {"StopRaidBattle", wire::view::STOP_RAID_BATTLE, 61},
    {"AddUnit", wire::view::ADD_UNIT, 71},
    {"StartPurchasing", wire::view::START_PURCHASING, 73},
    {"UpdatePurchased", wire::view::UPDATE_PURCHASED, 74},
    {"StartLandBattle", wire::view::START_LAND_BATTLE, 75},
    {"UpdateLandBattleAttacker", wire::view::UPDATE_LAND_BATTLE_ATTACKER, 76},
    {"UpdateLandBattleDefender", wire::view::UPDATE_LAND_BATTLE_DEFENDER, 77},
    {"UpdateSeaBattleDefender", wire::view::UPDATE_SEA_BATTLE_DEFENDER, 80},
    {"UpdateDeployedUnits", wire::view::UPDATE_DEPLOYED_UNITS, 81},
    {"StartUnitDeployment", wire::view::START_UNIT_DEPLOYMENT, 83},
    {"UpdateRaidBattle", wire::view::UPDATE_RAID_BATTLE, 85},
    {"UpdateDeployableUnits", wire::view::UPDATE_DEPLOYABLE_UNITS, 86},
    {"UpdateUnit", wire::view::UPDATE_UNIT, 103},
    {"RemoveUnit", wire::view::REMOVE_UNIT, 105},
    {"StopUnitDeployment", wire::view::STOP_UNIT_DEPLOYMENT, 106},
    {"UpdateNonCombatMove", wire::view::UPDATE_NON_COMBAT_MOVE, 116},
    {"AddNonCombatMove", wire::view::ADD_NON_COMBAT_MOVE, 117},
    {"AddCombatMove", wire::view::ADD_COMBAT_MOVE, 118},
    {"StartSeaBattle", wire::view::START_SEA_BATTLE, 123},
    {"UpdateSeaBattleAttacker", wire::view::UPDATE_SEA_BATTLE_ATTACKER, 124},
    {"UpdateCombatMove", wire::view::UPDATE_COMBAT_MOVE, 125},
    {"StartCombatMovement", wire::view::START_COMBAT_MOVEMENT, 126},
    {"UpdateCombatMovement", wire::view::UPDATE_COMBAT_MOVEMENT, 127},
    {"OpenView", wire::view::OPEN_VIEW, 128},
    {"UpdateTerritory", wire::view::UPDATE_TERRITORY, 129},
    {"UpdateLandBattle", wire::view::UPDATE_LAND_BATTLE, 130},
    {"UpdateSeaBattle", wire::view::UPDATE_SEA_BATTLE, 131},
    {"StartResearch", wire::view::START_RESEARCH, 136},
    {"UpdateResearch", wire::view::UPDATE_RESEARCH, 137},
    {"StopResearch", wire::view::STOP_RESEARCH, 138},
    {"NotifySummary", wire::view::NOTIFY_SUMMARY, 139},
    {"UpdateNation", wire::view::UPDATE_NATION, 140},
    {"AddChatText", wire::view::ADD_CHAT_TEXT, 142},
    {"StartRaidBattle", wire::view::START_RAID_BATTLE, 143},
    {"StartCombat", wire::view::START_COMBAT, 144},
    {"UpdateCombat", wire::view::UPDATE_COMBAT, 145},
};

struct MessageRow {
    const char* kind;
    // Both numbers from the header as one value; the two fields after it are the hand-written
    // counterparts.
    wire::MessageNumbers numbers;
    uint32_t request;
    uint32_t response;
};

// Sorted by request number. Up to ScrollMap request and response are equal, but later rows often
// differ, as in GetPurchasedUnits with 31 and 70 or JoinGame with 61 and 46. A response number
// must therefore be looked up and not derived from the request. The row named "(none)" keeps the
// pair 5 and 5 occupied, so another kind that took either number would be reported as sharing it.
const MessageRow MESSAGES[] = {
    {"BeginMove", wire::message::BEGIN_MOVE, 1, 1},
    {"EndMove", wire::message::END_MOVE, 3, 3},
    {"AbortMove", wire::message::ABORT_MOVE, 4, 4},
    {"(none)", wire::message::UNASSIGNED, 5, 5},
    {"ShowSummary", wire::message::SHOW_SUMMARY, 6, 6},
    {"BeginBattle", wire::message::BEGIN_BATTLE, 7, 7},
    {"EndBattle", wire::message::END_BATTLE, 8, 8},
    {"FireAttacker", wire::message::FIRE_ATTACKER, 9, 9},
    {"KillAttacker", wire::message::KILL_ATTACKER, 10, 10},
    {"ResurrectAttacker", wire::message::RESURRECT_ATTACKER, 11, 11},
    {"FireDefender", wire::message::FIRE_DEFENDER, 12, 12},
    {"KillDefender", wire::message::KILL_DEFENDER, 13, 13},
    {"ResurrectDefender", wire::message::RESURRECT_DEFENDER, 14, 14},
    {"RemoveCasualties", wire::message::REMOVE_CASUALTIES, 16, 16},
    {"Surrender", wire::message::SURRENDER, 17, 17},
    {"EndAction", wire::message::END_ACTION, 22, 22},
    {"NewGame", wire::message::NEW_GAME, 23, 23},
    {"OpenGame", wire::message::OPEN_GAME, 24, 24},
    {"SaveGame", wire::message::SAVE_GAME, 25, 25},
    {"CloseGame", wire::message::CLOSE_GAME, 26, 26},
    {"QuitGame", wire::message::QUIT_GAME, 27, 27},
    {"ScrollMap", wire::message::SCROLL_MAP, 28, 28},
    {"GetPurchasedUnits", wire::message::GET_PURCHASED_UNITS, 31, 70},
    {"WithdrawUnit", wire::message::WITHDRAW_UNIT, 37, 37},
    {"ReinstateUnit", wire::message::REINSTATE_UNIT, 38, 38},
    {"RemoveWithdrawals", wire::message::REMOVE_WITHDRAWALS, 39, 39},
    {"BeginWithdraw", wire::message::BEGIN_WITHDRAW, 40, 40},
    {"EndWithdraw", wire::message::END_WITHDRAW, 41, 41},
    {"GetAttackers", wire::message::GET_ATTACKERS, 42, 42},
    {"GetDefenders", wire::message::GET_DEFENDERS, 43, 43},
    {"LadeToUnit", wire::message::LADE_TO_UNIT, 48, 49},
    {"LadeToMove", wire::message::LADE_TO_MOVE, 49, 50},
    {"GetMoveableState", wire::message::GET_MOVEABLE_STATE, 50, 59},
    {"MoveToTerritory", wire::message::MOVE_TO_TERRITORY, 51, 52},
    {"MoveToUnit", wire::message::MOVE_TO_UNIT, 52, 53},
    {"BuyUnit", wire::message::BUY_UNIT, 53, 54},
    {"SellUnit", wire::message::SELL_UNIT, 54, 55},
    {"DeployUnit", wire::message::DEPLOY_UNIT, 55, 56},
    {"RecallUnit", wire::message::RECALL_UNIT, 56, 57},
    {"GetUnitCost", wire::message::GET_UNIT_COST, 57, 58},
    {"LadeUnitFrom", wire::message::LADE_UNIT_FROM, 58, 60},
    {"UnladeToTerritory", wire::message::UNLADE_TO_TERRITORY, 59, 61},
    {"JoinGame", wire::message::JOIN_GAME, 61, 46},
    {"LeaveGame", wire::message::LEAVE_GAME, 62, 62},
    {"Connect", wire::message::CONNECT, 63, 65},
    {"Disconnect", wire::message::DISCONNECT, 64, 64},
    {"GetBattleState", wire::message::GET_BATTLE_STATE, 65, 66},
    {"SetInvestment", wire::message::SET_INVESTMENT, 68, 69},
    {"GetMoveableUnits", wire::message::GET_MOVEABLE_UNITS, 69, 71},
    {"BroadcastChat", wire::message::BROADCAST_CHAT, 70, 72},
    {"ChangeMoveSize", wire::message::CHANGE_MOVE_SIZE, 71, 73},
    {"GetGameMap", wire::message::GET_GAME_MAP, 72, 75},
};

TEST(WireNumbers, EveryViewKindTheServerSendsHasItsNumber)
{
    // Filled from the header's values, not the expected ones, so it detects two constants that
    // hold the same number.
    std::set<uint32_t> numbers;
    for (const ViewRow& row : SERVER_VIEWS) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(row.number, row.expected);
        // insert() returns false in second when the number is already there. EXPECT lets the loop
        // go on, so one run reports all the wrong rows, each with its kind from the trace.
        EXPECT_TRUE(numbers.insert(row.number).second) << "number shared";
    }
    // Guards the table itself: a deleted row would otherwise pass unnoticed. A duplicate also
    // makes the set smaller and fails here as well.
    EXPECT_EQ(numbers.size(), 51u);
}

TEST(WireNumbers, TheClientsOwnViewTakesANumberNoServerKindHas)
{
    // This kind has no row in the table because the server does not send it. Its number 28 falls
    // in the gap between CloseView, 27, and StopCombatMovement, 30.
    EXPECT_EQ(wire::view::CHANGE_SCREEN_MODE, 28u);
    // Server and client kinds share one number range, so a new server view may not take 28 either.
    for (const ViewRow& row : SERVER_VIEWS)
        EXPECT_NE(row.number, wire::view::CHANGE_SCREEN_MODE) << row.kind;
}

TEST(WireNumbers, EveryMessageKindHasItsRequestAndResponseNumber)
{
    // Requests and responses are two separate number ranges, hence two sets. The same number may
    // occur in both with different meanings: 49 is the request of LadeToMove and the response of
    // LadeToUnit. A single set would report such pairs as duplicates.
    std::set<uint32_t> requests;
    std::set<uint32_t> responses;
    for (const MessageRow& row : MESSAGES) {
        SCOPED_TRACE(row.kind);
        // The two halves are compared separately, so a failure tells which one is wrong. Swapped
        // halves show only in rows where they differ.
        EXPECT_EQ(row.numbers.request, row.request);
        EXPECT_EQ(row.numbers.response, row.response);
        EXPECT_TRUE(requests.insert(row.numbers.request).second) << "request number shared";
        EXPECT_TRUE(responses.insert(row.numbers.response).second) << "response number shared";
    }
    // One request and one response for each of the 52 rows, the unassigned pair included. Both
    // counts rise together when a kind is added.
    EXPECT_EQ(requests.size(), 52u);
    EXPECT_EQ(responses.size(), 52u);
}

} // namespace
