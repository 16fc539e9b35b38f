#include "tests/robot/RobotRun.h"
#include "tests/Watchdog.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace test;

const std::string CONNECT = "<Id>63</Id><uint32>3</uint32><uint32>4</uint32>";
const std::string DISCONNECT = "<Id>64</Id>";
const std::string CONNECTED_LINE = "Connected to game server: release 3.4, version 7.15\n";
const std::string DISCONNECTED_LINE = "Disconnected from game server.\n";

const std::string QUIET_SHUTDOWN = "function doShutdown() end\n";

struct Case {
    const char* name;
    // The script's text; "%SCRIPT%" in the expected texts stands for its path.
    std::string script;
    std::optional<std::vector<ServerStep>> server; // none: no server runs
    std::string out;
    std::string err;
    int exitCode;
    std::vector<std::string> requests;
    // The program's argument vector, its name first; none: its name and the script.
    std::optional<std::vector<std::string>> arguments = std::nullopt;
};

std::vector<ServerStep> connectThen(std::vector<ServerStep> steps)
{
    steps.insert(steps.begin(), answer("65", CONNECTED));
    return steps;
}

// The server ends the game: the robot leaves the port.
std::vector<ServerStep> startedThenShutdown(std::vector<ServerStep> middle = {})
{
    auto steps = connectThen(std::move(middle));
    steps.push_back(sendView(viewDocument("42")));
    steps.push_back(portDisconnect());
    return steps;
}

const std::string MAP_RESPONSE = ACCEPTED
    + "<TerritoryList>"
      "<Territory><TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>"
      "<uint32>10</uint32><NeighborList><TerritoryId>90</TerritoryId><TerritoryId>125</TerritoryId></NeighborList>"
      "<UnitList><Unit><UnitId>17</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>3</uint32></Unit>"
      "</UnitList></Territory>"
      "<Territory><TerritoryId>10</TerritoryId><TerritoryType>2</TerritoryType><NationId>3</NationId>"
      "<uint32>0</uint32><NeighborList/>"
      "<UnitList><Unit><UnitId>21</UnitId><UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32>"
      "<CargoList><Cargo><UnitId>22</UnitId><UnitType>2</UnitType><NationId>1</NationId><uint32>2</uint32></Cargo>"
      "</CargoList></Unit></UnitList></Territory>"
      "<Territory><TerritoryId>90</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"
      "<uint32>2</uint32><NeighborList><TerritoryId>49</TerritoryId></NeighborList></Territory>"
      "</TerritoryList>";

const std::string MOVEABLE_RESPONSE = ACCEPTED
    + "<UnitList><Unit><UnitId>17</UnitId><UnitType>1</UnitType><uint32>3</uint32><uint32>1</uint32>"
      "<TerritoryId>49</TerritoryId></Unit></UnitList>"
      "<CargoUnitList><CargoUnit><UnitId>22</UnitId><UnitType>2</UnitType><uint32>2</uint32><uint32>2</uint32>"
      "<TerritoryId>10</TerritoryId></CargoUnit></CargoUnitList>";

std::vector<Case> cases()
{
    return {
        {"NoArgument", "", std::nullopt, "Zel-Lua: required argument missing\n", "", 20, {}, {{"Zel-Lua"}}},
        {"TooManyArguments", "", std::nullopt, "Zel-Lua: wrong number of arguments\n", "", 20, {},
         {{"Zel-Lua", "%SCRIPT%", "other"}}},
        {"NoServer", "function doStartup() return true end", std::nullopt, "",
         "Can't connect to server port Zel-Server\n", 20, {}},
        {"SyntaxError", "function (", std::vector<ServerStep>{portDisconnect()},
         "%SCRIPT%:1: '<name>' expected near '('\n", "", 10, {}},
        {"MainChunkFails", "error('no luck')", std::vector<ServerStep>{portDisconnect()}, "%SCRIPT%:1: no luck\n", "",
         10, {}},
        {"RefusedConnection", "function doStartup() return true end",
         std::vector<ServerStep>{answer("65", REFUSED), portDisconnect()}, "", "Can't connect to game server.\n", 10,
         {CONNECT}},
        {"NoStartup", "", connectThen({answer("64"), portDisconnect()}),
         CONNECTED_LINE + "attempt to call a nil value\n" + DISCONNECTED_LINE, "", 10, {CONNECT, DISCONNECT}},
        {"StartupReturnsANumber", "function doStartup() return 1 end", connectThen({answer("64"), portDisconnect()}),
         CONNECTED_LINE + "1\n" + DISCONNECTED_LINE, "", 10, {CONNECT, DISCONNECT}},
        {"StartupTrueThenShutdown",
         "function doStartup() return true end\nfunction doShutdown() print('bye') end", startedThenShutdown(),
         CONNECTED_LINE + "bye\n", "", 0, {CONNECT}},
        // What the script asks from its shutdown still reaches the server as it shuts down.
        {"ShutdownRequestsReachTheServer",
         "function doStartup() return true end\nfunction doShutdown() print(leaveGame()) end",
         connectThen({sendView(viewDocument("42")), answer("62"), portDisconnect()}), CONNECTED_LINE + "true\n", "",
         0, {CONNECT, "<Id>62</Id>"}},
        // Closing the view shuts the script down and disconnects: the game has ended.
        {"CloseViewEndsTheGame",
         "function doStartup() return true end\nfunction doShutdown() print('bye') end",
         connectThen({sendView(viewDocument("128")), sendView(viewDocument("27")), answer("64"), portDisconnect()}),
         CONNECTED_LINE + "bye\n" + DISCONNECTED_LINE, "", 0, {CONNECT, DISCONNECT}},
        // Ctrl-C in the main loop: the script shuts down and the robot says goodbye.
        {"BreakShutsDownAndDisconnects",
         "function doStartup()\n"
         "  local pid = io.open('/proc/self/stat'):read('*n')\n"
         "  io.popen('kill -INT ' .. pid):close()\n"
         "  return true\n"
         "end\n"
         "function doShutdown() print('bye') end",
         connectThen({answer("64"), portDisconnect()}), CONNECTED_LINE + "bye\n" + DISCONNECTED_LINE, "", 0,
         {CONNECT, DISCONNECT}},
        // A script without doShutdown: Lua's own line for the missing callback, and a normal end.
        {"QuitGameWithoutShutdown", "function doStartup() print(quitGame()) return true end",
         connectThen({answer("27"), sendView(viewDocument("42")), portDisconnect()}),
         CONNECTED_LINE + "true\nattempt to call a nil value\n", "", 0,
         {CONNECT, "<Id>27</Id>"}},
        // A phase the script fails in would keep the game waiting for good: the robot says why,
        // gives its nations back and goes.
        {"APhaseThatRaisesLeavesTheGame",
         QUIET_SHUTDOWN + "function doStartup() return joinGame('SU') end\n"
                          "function doResearch(nation) error('no luck ' .. nation) end",
         connectThen({answer("46"), sendView(viewDocument("128")),
                      sendView(viewDocument("25", "<ActionId>2</ActionId><NationId>6</NationId>")), answer("62"),
                      answer("64"), portDisconnect()}),
         CONNECTED_LINE + "Script %SCRIPT% failed in doResearch: %SCRIPT%:3: no luck SU\n" + DISCONNECTED_LINE, "", 10,
         {CONNECT, "<Id>61</Id><NationList><NationId>6</NationId></NationList>", "<Id>62</Id>", DISCONNECT}},
        // A server that has gone ends the robot: nothing would arrive any more.
        {"ServerGoneEndsTheRobot", QUIET_SHUTDOWN + "function doStartup() return true end", connectThen({}),
         CONNECTED_LINE, "", 0, {CONNECT}},
        {"JoinGameWithNationCodes",
         QUIET_SHUTDOWN + "function doStartup() print(joinGame('de', 'Jp')) print(joinGame('SU')) return true end",
         startedThenShutdown({answer("46"), answer("46", REFUSED)}), CONNECTED_LINE + "true\nnil\tJoinGame failed\n",
         "", 0,
         {CONNECT, "<Id>61</Id><NationList><NationId>1</NationId><NationId>2</NationId></NationList>",
          "<Id>61</Id><NationList><NationId>6</NationId></NationList>"}},
        // Bad arguments answer nil and why; nothing reaches the server.
        {"BadArguments",
         "print(endAction())\n"
         "function doStartup()\n"
         "  print(buyUnit()) print(buyUnit('INF', 2)) print(buyUnit('XX')) print(joinGame())\n"
         "  print(joinGame('DE', {})) print(beginMove(0)) print(beginMove(0.9)) print(abortMove('x'))\n"
         "  print(killDefender('GER', 5, 0)) print(killDefender('GER', 0, 0)) print(withdrawUnit('XX', 0))\n"
         "  print(sleep('x')) print(sleep(1, 2)) print(moveTo(3, {})) print(deployUnit('INF'))\n"
         "  print(changeMoveSize(0, 1)) print(getUnitCost(true))\n"
         "  return false\n"
         "end",
         connectThen({answer("64"), portDisconnect()}),
         "nil\tEndAction failed\n" + CONNECTED_LINE
             + "nil\tbad args\nnil\tbad args\nnil\tfatal exception\nnil\tbad args\n"
               "nil\tbad args\nnil\tbad id\nnil\tbad id\nnil\tbad args\n"
               "nil\tbad size\nnil\tbad id\nnil\tfatal exception\n"
               "nil\tbad number\nnil\tbad args\nnil\tbad args\nnil\tbad args\n"
               "nil\tbad id\nnil\tbad args\n"
             + DISCONNECTED_LINE,
         "", 10, {CONNECT, DISCONNECT}},
        // Numbers are cut to whole ones, numeric texts pass as numbers, refusals give the refusal
        // result of each function.
        {"RequestsAndTheirResults",
         QUIET_SHUTDOWN + "function doStartup()\n"
         "  print(beginMove(12.7)) print(select('#', beginMove('13'))) print(endMove(40))\n"
         "  print(changeMoveSize(40, -2)) print(moveTo(40, 'ger')) print(buyUnit('inf')) print(sellUnit('ARM'))\n"
         "  print(deployUnit('ftr', 'GBR')) print(killAttacker('EGY', 17, 2.5)) print(withdrawUnit('NAO', 21))\n"
         "  print(getUnitCost('BB')) print(endAction())\n"
         "  return true\n"
         "end",
         startedThenShutdown({answer("1", ACCEPTED + "<UnitMoveId>40</UnitMoveId>"),
                              answer("1", REFUSED + "<UnitMoveId>0</UnitMoveId>"), answer("3", REFUSED),
                              answer("73"), answer("52"), answer("54"), answer("55", REFUSED), answer("56"),
                              answer("10"), answer("37", REFUSED), answer("58", ACCEPTED + "<uint32>24</uint32>"),
                              answer("22", REFUSED)}),
         CONNECTED_LINE
             + "40\n1\nfalse\ntrue\ntrue\ntrue\nnil\tSellUnit failed\ntrue\ntrue\nfalse\n24\nnil\tEndAction failed\n",
         "", 0,
         {CONNECT, "<Id>1</Id><UnitId>12</UnitId>", "<Id>1</Id><UnitId>13</UnitId>",
          "<Id>3</Id><UnitMoveId>40</UnitMoveId>",
          "<Id>71</Id><UnitMoveId>40</UnitMoveId><int32>-2</int32>",
          "<Id>51</Id><UnitMoveId>40</UnitMoveId><TerritoryId>49</TerritoryId>",
          "<Id>53</Id><UnitType>1</UnitType><uint32>1</uint32>", "<Id>54</Id><UnitType>2</UnitType><uint32>1</uint32>",
          "<Id>55</Id><UnitType>6</UnitType><uint32>1</uint32><TerritoryId>48</TerritoryId>",
          "<Id>10</Id><TerritoryId>37</TerritoryId><UnitId>17</UnitId><uint32>2</uint32>",
          "<Id>37</Id><TerritoryId>79</TerritoryId><UnitId>21</UnitId><uint32>1</uint32>",
          "<Id>57</Id><UnitType>8</UnitType>", "<Id>22</Id>"}},
        {"GameMapTables",
         QUIET_SHUTDOWN + LUA_DUMP
             + "function doStartup() local map = getGameMap(1, 2) for _, t in ipairs(map) do print(dump(t)) end "
                "print(#map) return true end",
         startedThenShutdown({answer("75", MAP_RESPONSE)}),
         CONNECTED_LINE
             + "{id=GER,income=10,neighbors={1={id=POL},2={id=WEU}},owner=DE,type=LAND,"
               "units={1={id=17,owner=DE,size=3,type=INF}}}\n"
               "{id=BAL,income=0,neighbors={},owner=NEUTRAL,type=SEA,"
               "units={1={cargo={1={id=22,owner=DE,size=2,type=ARM}},id=21,owner=DE,size=1,type=TRN}}}\n"
               "{id=POL,income=2,neighbors={1={id=GER}},owner=SU,type=LAND}\n3\n",
         "", 0, {CONNECT, "<Id>72</Id>"}},
        // The codes' strings outlive the answer that made them: a later answer gives the same codes.
        {"GameMapTablesOfALaterAnswer",
         QUIET_SHUTDOWN + LUA_DUMP
             + "function doStartup() getGameMap() local map = getGameMap() print(dump(map[3]), dump(map[1].units)) "
               "return true end",
         startedThenShutdown({answer("75", MAP_RESPONSE), answer("75", MAP_RESPONSE)}),
         CONNECTED_LINE
             + "{id=POL,income=2,neighbors={1={id=GER}},owner=SU,type=LAND}\t{1={id=17,owner=DE,size=3,type=INF}}\n",
         "", 0, {CONNECT, "<Id>72</Id>", "<Id>72</Id>"}},
        {"MoveableUnitTables",
         QUIET_SHUTDOWN + LUA_DUMP + "function doStartup() local a, b = getMoveableUnits() print(dump(a), dump(b))\n"
                "local c, d = getMoveableUnits() print(dump(c), dump(d)) print(getMoveableUnits()) return true end",
         startedThenShutdown({answer("71", MOVEABLE_RESPONSE), answer("71"), answer("71", REFUSED)}),
         CONNECTED_LINE
             + "{1={id=17,range=1,size=3,type=INF,where=GER}}\t{1={id=22,range=2,size=2,type=ARM,where=BAL}}\n"
               "{}\t{}\nnil\tGetMoveableUnits failed\n",
         "", 0, {CONNECT, "<Id>69</Id>", "<Id>69</Id>", "<Id>69</Id>"}},
        // A territory without a code in the answer: the whole call fails.
        {"GameMapWithAnUnknownTerritory",
         QUIET_SHUTDOWN + "function doStartup() print(getGameMap()) return true end",
         startedThenShutdown({answer("75", ACCEPTED + "<TerritoryList><Territory><TerritoryId>5</TerritoryId>"
                                             "<TerritoryType>2</TerritoryType><NationId>3</NationId>"
                                             "<uint32>0</uint32><NeighborList/></Territory></TerritoryList>")}),
         CONNECTED_LINE + "nil\tfatal exception\n", "", 0, {CONNECT, "<Id>72</Id>"}},
        {"PrintDebugGoesToTheDebugOutput",
         QUIET_SHUTDOWN
             + "function doStartup() printDebug(1, nil, true) printDebug() print(printDebug(setmetatable({}, "
               "{__tostring = function() return {} end}))) return true end",
         startedThenShutdown(), CONNECTED_LINE + "nil\t'tostring' must return a string\n", "1\tnil\ttrue\n\n", 0,
         {CONNECT}},
        // An error outside any protected call (a global looked up through a failing metatable).
        {"LuaPanic", "setmetatable(_G, {__index = function() error('boom') end})", connectThen({clientGone()}),
         CONNECTED_LINE, "Lua panic\n", 20, {CONNECT}},
    };
}

std::string withPath(std::string text, const std::string& path)
{
    const std::string mark = "%SCRIPT%";
    for (size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, mark.size(), path);
    return text;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class ZelLuaTest : public ::testing::TestWithParam<Case> {
protected:
    ZelLuaTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }

    Watchdog m_watchdog{20};
    PrivatePortDirectory m_directory;
};

TEST_P(ZelLuaTest, RunsTheScriptAgainstTheServer)
{
    const Case& c = GetParam();
    const std::string script = m_directory.path() + "/robot.lua";
    const std::string log = m_directory.path() + "/requests";
    std::ofstream(script) << c.script;
    std::optional<ScriptedServer> server;
    if (c.server) {
        server.emplace(log, *c.server);
        ASSERT_TRUE(server->claimed());
    }
    std::vector<std::string> arguments = c.arguments.value_or(std::vector<std::string>{"Zel-Lua", "%SCRIPT%"});
    for (std::string& argument : arguments)
        argument = withPath(argument, script);
    RobotRun robot(m_directory.path(), arguments);
    EXPECT_EQ(robot.out(), withPath(c.out, script));
    EXPECT_EQ(robot.err(), c.err);
    EXPECT_EQ(robot.exitCode(), c.exitCode);
    if (server) {
        EXPECT_EQ(server->result(), 0);
    }
    EXPECT_EQ(linesOf(readFile(log)), c.requests);
}

// On a console the robot names itself first; no server: it ends before the script is loaded.
TEST(ZelLuaConsoleTest, ABannerOnAConsoleThenNoServer)
{
    Watchdog watchdog{20};
    PrivatePortDirectory directory;
    const std::string script = directory.path() + "/robot.lua";
    std::ofstream(script) << "error('never loaded')";
    RobotRun robot(directory.path(), {"Zel-Lua", script}, true);
    EXPECT_EQ(robot.out(), "Lua client: release 3.4, version 7.15\r\n");
    EXPECT_EQ(robot.err(), "Can't connect to server port Zel-Server\n");
    EXPECT_EQ(robot.exitCode(), 20);
}

INSTANTIATE_TEST_SUITE_P(Robot, ZelLuaTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
