/*
 * Runs every row of one table of request kinds through the same four situations: undecided,
 * decided and filled, sent without a body, and broken part way. Each step compares the complete
 * response text and the exact call the game master recorded, so a row pins down the request id,
 * the response id, the order and types of the fields read, and the defaults on both sides. The
 * steps share one fixture and run in a fixed order, with the calls cleared between them.
 * Supporting a further kind means adding a row; the test body stays as it is.
 */
#include "tests/server/requests/DispatchFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// One request kind: a full body (with ignored elements behind it for some), the call it gives,
// the call of a document that ends after "Id", a body that fails part way (none for kinds
// without a body), and the response body as constructed and as the stand-in fills it.
struct Kind {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    const char* name;
    uint32_t request;
    // Not derivable from the request id: 1 is answered by 1, but 31 by 70, 48 by 49 and 61 by 46.
    uint32_t response;
    std::string body;
    // The call's name followed by its arguments in the order they are read; strings appear in
    // quotes and with their entities decoded, so "&amp;" in the body is "&" here.
    std::string read;
    // Numbers and flags that were not sent appear as 0, strings as "", and a list as no arguments.
    std::string readWithoutBody;
    // Breaks in different ways: a missing last field, a wrong element name (TerritoryID for
    // TerritoryId), a sign on an unsigned number, an empty number, or text where digits belong. An
    // empty string means there is no such case.
    std::string partial;
    // Also the body of a refusal, since a refused request is answered with the response as it was
    // constructed.
    std::string answerAsMade;
    // Empty for kinds whose response has nothing beyond the envelope; there a filled answer and a
    // plainly accepted one look the same.
    std::string answerFilled;
};

// This string and the two below must stay above KINDS. Dynamic initialization within a file runs
// from top to bottom, and the table copies their contents while it is built.
const std::string NO_CONNECTION =
    "<uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><string></string>";

// Covers the optional parts of the map. Territory 3 has no units and so no UnitList, yet it keeps
// an empty NeighborList. Unit 32 carries two cargo stacks, while unit 35, of the same type,
// carries none and has no CargoList.
const std::string FILLED_MAP =
    "<TerritoryList>"
    "<Territory><TerritoryId>1</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId><uint32>8</uint32>"
    "<NeighborList><TerritoryId>2</TerritoryId><TerritoryId>3</TerritoryId></NeighborList>"
    "<UnitList><Unit><UnitId>31</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>3</uint32></Unit>"
    "</UnitList>"
    "</Territory>"
    "<Territory><TerritoryId>2</TerritoryId><TerritoryType>2</TerritoryType><NationId>3</NationId><uint32>0</uint32>"
    "<NeighborList><TerritoryId>1</TerritoryId></NeighborList>"
    "<UnitList><Unit><UnitId>32</UnitId><UnitType>10</UnitType><NationId>4</NationId><uint32>1</uint32>"
    "<CargoList><Cargo><UnitId>33</UnitId><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></Cargo>"
    "<Cargo><UnitId>34</UnitId><UnitType>2</UnitType><NationId>4</NationId><uint32>1</uint32></Cargo></CargoList>"
    "</Unit>"
    "<Unit><UnitId>35</UnitId><UnitType>10</UnitType><NationId>4</NationId><uint32>1</uint32></Unit></UnitList>"
    "</Territory>"
    "<Territory><TerritoryId>3</TerritoryId><TerritoryType>1</TerritoryType><NationId>2</NationId><uint32>0</uint32>"
    "<NeighborList></NeighborList></Territory>"
    "</TerritoryList>";

// Shared by the attacker and defender rows, which differ only in the enclosing element. The count
// comes before the nation here, while a Unit in the map has the nation first.
const std::string TWO_STACKS = "<UnitId>21</UnitId><UnitType>1</UnitType><uint32>3</uint32><NationId>1</NationId>"
                               "<UnitId>22</UnitId><UnitType>2</UnitType><uint32>1</uint32><NationId>2</NationId>";

// Arguments differ from row to row and within a row, so a swapped field or a call to the wrong
// method shows up in the text. With "killAttacker 45 1000 2", for example, the territory, unit and
// count cannot be mistaken for each other. Some rows sit on the limits of their type: 4294967295
// for unsigned fields and -2147483648 for signed ones. FireAttacker uses -1 in its broken body
// because a TerritoryId takes no sign, while ChangeMoveSize reads -1 correctly from an int32.
const Kind KINDS[] = {
    {"BeginMove", 1, 1, "<UnitId>4294967295</UnitId>", "beginMove 4294967295", "beginMove 0",
     "<UnitMoveId>7</UnitMoveId>", "<UnitMoveId>0</UnitMoveId>", "<UnitMoveId>77</UnitMoveId>"},
    {"EndMove", 3, 3, "<UnitMoveId>12</UnitMoveId>", "endMove 12", "endMove 0", "<UnitId>12</UnitId>", "", ""},
    {"AbortMove", 4, 4, "<UnitMoveId>13</UnitMoveId><UnitId>9</UnitId>", "abortMove 13", "abortMove 0",
     "<UnitMoveId>x</UnitMoveId>", "", ""},
    {"ShowSummary", 6, 6, "<UnitId>1</UnitId>", "showSummary", "showSummary", "", "", ""},
    {"BeginBattle", 7, 7, "<TerritoryId>42</TerritoryId>", "beginBattle 42", "beginBattle 0",
     "<UnitId>42</UnitId>", "", ""},
    {"EndBattle", 8, 8, "<TerritoryId>43</TerritoryId>", "endBattle 43", "endBattle 0",
     "<TerritoryId></TerritoryId>", "", ""},
    {"FireAttacker", 9, 9, "<TerritoryId>44</TerritoryId>", "fireAttacker 44", "fireAttacker 0",
     "<TerritoryId>-1</TerritoryId>", "", ""},
    {"KillAttacker", 10, 10, "<TerritoryId>45</TerritoryId><UnitId>1000</UnitId><uint32>2</uint32>",
     "killAttacker 45 1000 2", "killAttacker 0 0 0", "<TerritoryId>45</TerritoryId>", "", ""},
    {"ResurrectAttacker", 11, 11, "<TerritoryId>46</TerritoryId><UnitId>1001</UnitId><uint32>1</uint32>",
     "resurrectAttacker 46 1001 1", "resurrectAttacker 0 0 0", "<TerritoryId>46</TerritoryId><UnitId>1001</UnitId>",
     "", ""},
    {"FireDefender", 12, 12, "<TerritoryId>47</TerritoryId>", "fireDefender 47", "fireDefender 0",
     "<uint32>47</uint32>", "", ""},
    {"KillDefender", 13, 13, "<TerritoryId>48</TerritoryId><UnitId>1002</UnitId><uint32>4294967295</uint32>",
     "killDefender 48 1002 4294967295", "killDefender 0 0 0",
     "<TerritoryId>48</TerritoryId><UnitId>1002</UnitId><int32>1</int32>", "", ""},
    {"ResurrectDefender", 14, 14, "<TerritoryId>49</TerritoryId><UnitId>1003</UnitId><uint32>0</uint32>",
     "resurrectDefender 49 1003 0", "resurrectDefender 0 0 0", "<UnitId>1003</UnitId>", "", ""},
    {"RemoveCasualties", 16, 16, "<TerritoryId>50</TerritoryId>", "removeCasualties 50", "removeCasualties 0",
     "<TerritoryID>50</TerritoryID>", "", ""},
    {"Surrender", 17, 17, "", "surrender", "surrender", "", "", ""},
    {"EndAction", 22, 22, "", "endAction", "endAction", "", "", ""},
    {"NewGame", 23, 23, "", "newGame", "newGame", "", "", ""},
    {"OpenGame", 24, 24, "<string>saves/Week 3 &amp; 4.zel</string>", "openGame \"saves/Week 3 & 4.zel\"",
     "openGame \"\"", "<boolean>1</boolean>", "", ""},
    {"SaveGame", 25, 25, "<string>a.zel</string><boolean>1</boolean>", "saveGame \"a.zel\" 1", "saveGame \"\" 0",
     "<string>a.zel</string>", "", ""},
    {"CloseGame", 26, 26, "", "closeGame", "closeGame", "", "", ""},
    {"QuitGame", 27, 27, "", "quitGame", "quitGame", "", "", ""},
    {"ScrollMap", 28, 28, "<int32>-120</int32><int32>35</int32><int32>-2147483648</int32>",
     "scrollMap -120 35 -2147483648", "scrollMap 0 0 0", "<int32>-120</int32><uint32>35</uint32>", "", ""},
    {"GetPurchasedUnits", 31, 70, "<NationId>1</NationId>", "getPurchasedUnits", "getPurchasedUnits", "",
     "<NationId>0</NationId>",
     "<NationId>2</NationId><PurchasedList><Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
     "<Unit><UnitType>7</UnitType><uint32>1</uint32></Unit></PurchasedList>"},
    {"WithdrawUnit", 37, 37, "<TerritoryId>51</TerritoryId><UnitId>1004</UnitId><uint32>3</uint32>",
     "withdrawUnit 51 1004 3", "withdrawUnit 0 0 0",
     "<TerritoryId>51</TerritoryId><UnitId>1004</UnitId><int32>3</int32>", "", ""},
    {"ReinstateUnit", 38, 38, "<TerritoryId>52</TerritoryId><UnitId>1005</UnitId><uint32>1</uint32>",
     "reinstateUnit 52 1005 1", "reinstateUnit 0 0 0", "<TerritoryId>52</TerritoryId><UnitId>1005</UnitId>", "", ""},
    {"RemoveWithdrawals", 39, 39, "<TerritoryId>53</TerritoryId><TerritoryId>54</TerritoryId>",
     "removeWithdrawals 53 54", "removeWithdrawals 0 0", "<TerritoryId>53</TerritoryId>", "", ""},
    {"BeginWithdraw", 40, 40, "<TerritoryId>55</TerritoryId>", "beginWithdraw 55", "beginWithdraw 0",
     "<UnitId>55</UnitId>", "", ""},
    {"EndWithdraw", 41, 41, "<TerritoryId>56</TerritoryId>", "endWithdraw 56", "endWithdraw 0",
     "<TerritoryId>5 6</TerritoryId>", "", ""},
    {"GetAttackers", 42, 42, "<TerritoryId>57</TerritoryId>", "getAttackers 57", "getAttackers 0",
     "<NationId>57</NationId>", "<Attackers></Attackers>", "<Attackers>" + TWO_STACKS + "</Attackers>"},
    {"GetDefenders", 43, 43, "<TerritoryId>58</TerritoryId>", "getDefenders 58", "getDefenders 0",
     "<NationId>58</NationId>", "<Defenders></Defenders>", "<Defenders>" + TWO_STACKS + "</Defenders>"},
    {"LadeToUnit", 48, 49, "<UnitMoveId>14</UnitMoveId><UnitId>1006</UnitId>", "ladeToUnit 14 1006",
     "ladeToUnit 0 0", "<UnitMoveId>14</UnitMoveId>", "", ""},
    {"LadeToMove", 49, 50, "<UnitMoveId>15</UnitMoveId><UnitMoveId>16</UnitMoveId>", "ladeToMove 15 16",
     "ladeToMove 0 0", "<UnitMoveId>15</UnitMoveId><UnitId>16</UnitId>", "", ""},
    {"GetMoveableState", 50, 59, "<UnitId>1007</UnitId>", "getMoveableState 1007", "getMoveableState 0",
     "<UnitType>1007</UnitType>", "<boolean>0</boolean><boolean>0</boolean>",
     "<boolean>1</boolean><boolean>1</boolean><CargoUnitList>"
     "<CargoUnit><UnitId>23</UnitId><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></CargoUnit>"
     "<CargoUnit><UnitId>24</UnitId><UnitType>2</UnitType><NationId>4</NationId><uint32>1</uint32></CargoUnit>"
     "</CargoUnitList>"},
    {"MoveToTerritory", 51, 52, "<UnitMoveId>17</UnitMoveId><TerritoryId>59</TerritoryId>",
     "moveToTerritory 17 59", "moveToTerritory 0 0", "<UnitMoveId>17</UnitMoveId>", "", ""},
    {"MoveToUnit", 52, 53, "<UnitMoveId>18</UnitMoveId><UnitId>1008</UnitId>", "moveToUnit 18 1008",
     "moveToUnit 0 0", "<UnitMoveId>18</UnitMoveId><TerritoryId>1008</TerritoryId>", "", ""},
    {"BuyUnit", 53, 54, "<UnitType>8</UnitType><uint32>2</uint32>", "buyUnit 8 2", "buyUnit 0 0",
     "<UnitType>8</UnitType>", "", ""},
    {"SellUnit", 54, 55, "<UnitType>9</UnitType><uint32>1</uint32>", "sellUnit 9 1", "sellUnit 0 0",
     "<UnitType>9</UnitType><uint32>one</uint32>", "", ""},
    {"DeployUnit", 55, 56, "<UnitType>1</UnitType><uint32>3</uint32><TerritoryId>60</TerritoryId>",
     "deployUnit 1 3 60", "deployUnit 0 0 0", "<UnitType>1</UnitType><uint32>3</uint32>", "", ""},
    {"RecallUnit", 56, 57, "<UnitType>2</UnitType><uint32>1</uint32><TerritoryId>61</TerritoryId>",
     "recallUnit 2 1 61", "recallUnit 0 0 0", "<UnitType>2</UnitType><uint32>1</uint32><UnitId>61</UnitId>", "",
     ""},
    {"GetUnitCost", 57, 58, "<UnitType>6</UnitType>", "getUnitCost 6", "getUnitCost 0", "<uint32>6</uint32>",
     "<uint32>0</uint32>", "<uint32>12</uint32>"},
    {"LadeUnitFrom", 58, 60, "<UnitMoveId>19</UnitMoveId><UnitId>1009</UnitId><uint32>2</uint32>",
     "ladeUnitFrom 19 1009 2", "ladeUnitFrom 0 0 0", "<UnitMoveId>19</UnitMoveId><UnitId>1009</UnitId>", "", ""},
    {"UnladeToTerritory", 59, 61, "<UnitMoveId>20</UnitMoveId><TerritoryId>62</TerritoryId>",
     "unladeToTerritory 20 62", "unladeToTerritory 0 0", "<UnitMoveId>20</UnitMoveId>", "", ""},
    {"JoinGame", 61, 46,
     "<NationList><NationId>1</NationId><NationId>1</NationId><NationId>4</NationId></NationList>",
     "joinGame 1 1 4", "joinGame", "<NationList><NationId>1</NationId><UnitId>4</UnitId></NationList>", "", ""},
    {"LeaveGame", 62, 62, "", "leaveGame", "leaveGame", "", "", ""},
    {"Connect", 63, 65, "<uint32>3</uint32><uint32>4</uint32>", "connect 3 4", "connect 0 0", "<uint32>3</uint32>",
     NO_CONNECTION, "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>N/A</string>"},
    {"Disconnect", 64, 64, "", "disconnect", "disconnect", "", "", ""},
    {"GetBattleState", 65, 66, "<TerritoryId>63</TerritoryId>", "getBattleState 63", "getBattleState 0",
     "<BattlePhase>63</BattlePhase>", "<BattlePhase>0</BattlePhase><boolean>0</boolean>",
     "<BattlePhase>11</BattlePhase><boolean>1</boolean>"},
    {"SetInvestment", 68, 69, "<uint32>5</uint32>", "setInvestment 5", "setInvestment 0", "<int32>5</int32>", "",
     ""},
    {"GetMoveableUnits", 69, 71, "", "getMoveableUnits", "getMoveableUnits", "", "",
     "<UnitList>"
     "<Unit><UnitId>25</UnitId><UnitType>2</UnitType><uint32>1</uint32><uint32>2</uint32>"
     "<TerritoryId>64</TerritoryId></Unit>"
     "<Unit><UnitId>26</UnitId><UnitType>6</UnitType><uint32>2</uint32><uint32>4</uint32>"
     "<TerritoryId>65</TerritoryId></Unit>"
     "</UnitList><CargoUnitList>"
     "<CargoUnit><UnitId>27</UnitId><UnitType>1</UnitType><uint32>2</uint32><uint32>1</uint32>"
     "<TerritoryId>66</TerritoryId></CargoUnit>"
     "</CargoUnitList>"},
    {"BroadcastChat", 70, 72, "<string>attack &lt;now> &amp; hold</string>", "broadcastChat \"attack <now> & hold\"",
     "broadcastChat \"\"", "<uint32>1</uint32>", "", ""},
    {"ChangeMoveSize", 71, 73, "<UnitMoveId>21</UnitMoveId><int32>-1</int32>", "changeMoveSize 21 -1",
     "changeMoveSize 0 0", "<UnitMoveId>21</UnitMoveId><uint32>1</uint32>", "", ""},
    {"GetGameMap", 72, 75, "", "getGameMap", "getGameMap", "", "<TerritoryList></TerritoryList>", FILLED_MAP},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
// Without it a failing test would print the raw bytes of the row.
void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Adds the table row to the dispatcher fixture. GoogleTest constructs a new fixture for each row,
// so no row sees the calls or the answer setting of another.
class RequestKindTest : public DispatchTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(RequestKindTest, IsReadAndAnsweredWithItsResponse)
{
    const Kind& kind = GetParam();
    {
        // Neither sets an answer nor clears the calls, so this block depends on the fixture's
        // starting state and has to come first.
        SCOPED_TRACE("a full body left undecided");
        // The game was called but decided nothing, and that must count as a refusal: the accepted
        // flag starts out false and has to be set by the game.
        EXPECT_EQ(answer(request(kind.request, kind.body)), response(kind.response, false, kind.answerAsMade));
        EXPECT_EQ(gameMaster.calls, Calls{kind.read});
    }
    {
        SCOPED_TRACE("a full body decided and filled");
        gameMaster.calls.clear();
        gameMaster.answer = RecordingGameMaster::Answer::FILL;
        // The same body as before, so the only cause of the changed flag and contents is what the
        // game did with the response.
        EXPECT_EQ(answer(request(kind.request, kind.body)), response(kind.response, true, kind.answerFilled));
        EXPECT_EQ(gameMaster.calls, Calls{kind.read});
    }
    {
        SCOPED_TRACE("a document that ends after Id keeps the defaults");
        gameMaster.calls.clear();
        // ACCEPT instead of FILL keeps the response body as constructed, which separates the
        // accepted flag from the contents: GetUnitCost gives true with a cost of 0 here, but 12
        // when filled.
        gameMaster.answer = RecordingGameMaster::Answer::ACCEPT;
        // Ending right after Id is legal even for kinds with fields. It differs from a body that
        // begins and then stops short, which is refused below.
        EXPECT_EQ(answer(request(kind.request, "")), response(kind.response, true, kind.answerAsMade));
        EXPECT_EQ(gameMaster.calls, Calls{kind.readWithoutBody});
    }
    // Kinds that read no body cannot fail on one. An empty partial would also just repeat the
    // block above, where the request is accepted.
    if (!kind.partial.empty()) {
        SCOPED_TRACE("a body that fails part way is refused and the game goes on");
        gameMaster.calls.clear();
        // With FILL, a request that wrongly got through would come back accepted and, for many
        // kinds, with filled contents, so the refusal cannot be confused with an undecided game.
        gameMaster.answer = RecordingGameMaster::Answer::FILL;
        EXPECT_EQ(answer(request(kind.request, kind.partial)), response(kind.response, false, kind.answerAsMade));
        // The whole body is read before the game is called, so not even the fields that were
        // readable get through. There is no closeSession either: a bad body does not end the
        // session.
        EXPECT_EQ(gameMaster.calls, Calls{});
    }
}

// The generator replaces GoogleTest's running index with the kind's name, so a single kind can be
// selected with a filter ending in, say, "/BeginMove".
INSTANTIATE_TEST_SUITE_P(EveryKind, RequestKindTest, ::testing::ValuesIn(KINDS),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
