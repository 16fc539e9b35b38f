/*
 * Calls the script callbacks of LuaHost one at a time and checks what they return along with what
 * they print. The fixture writes a Lua script into a private directory, starts a scripted server,
 * lets the host run the script and keeps the host afterwards, so the calls within a test share one
 * Lua state. Standard output is captured around each call, since the script's own lines and the
 * host's error lines both arrive there. At the end the host is dropped before the server's result
 * is checked.
 */
#include "robot/script/LuaHost.h"
#include "robot/system/SystemProcess.h"
#include "tests/Watchdog.h"
#include "tests/robot/ScriptedServer.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using robot::LuaHost;
using robot::ScriptUnit;
using namespace test;

// LUA_DUMP comes first because the callbacks call dump(). The values in choices each take another
// path: a code on offer, an unknown one, a known one not on offer, a number and a table, while
// NEUTRAL is left out and gives nil. Level 0 in error() keeps Lua from putting file and line in
// front of the message, so the tests can expect the bare text.
const std::string SCRIPT = LUA_DUMP + R"(
function doStartup() return false end
local choices = {DE = "ger", JP = "XX", UK = "SCO", US = 5, SU = {}}
function doChooseBattle(nation, sites)
  print(nation .. ":" .. table.concat(sites, ","))
  return choices[nation]
end
function doChooseSeaBattleDefenderWithdrawals(site, units)
  print(site .. ":" .. dump(units))
  if site == "NAO" then return nil end
  if site == "BAL" then return "xx" end
  if site == "SCO" then error("no way", 0) end
  if site == "POL" then doChooseSeaBattleDefenderWithdrawals = nil return nil end
  return "bal"
end
function doChooseLandBattleDefenderCasualties(site, hits, units)
  print(site, hits, dump(units))
  if hits > 2 then error("too many", 0) end
end
function doResearch(nation) print("research " .. nation) end
)";

// The script sees these numbers as codes: 49 arrives as GER.
const TerritoryId GER{49};
const TerritoryId POL{90};
const TerritoryId BAL{10};

// The host has run the script, which did not start: its callbacks stay to be called.
class LuaCallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before the host reads it.
        std::ofstream(m_script) << SCRIPT;
        m_server.emplace(m_directory.path() + "/requests",
                         std::vector<ServerStep>{answer("65", CONNECTED), answer("64"), portDisconnect()});
        // The host is made only once the server has claimed its port; otherwise it would have
        // nobody to connect to.
        ASSERT_TRUE(m_server->claimed());
        m_host.emplace(std::string(LuaHost::PORT_NAME), m_process);
        // What the run itself prints is captured and dropped, so that it does not mix with the
        // output of the tests.
        testing::internal::CaptureStdout();
        ASSERT_EQ(m_host->run(m_script), 10);
        std::fflush(stdout);
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // The host goes first, so that it is done with the port when the server's result is asked
        // for; 0 means the scripted steps were carried out.
        m_host.reset();
        EXPECT_EQ(m_server->result(), 0);
    }

    // The line of a callback the game waits for that failed.
    std::string failed(const std::string& callback, const std::string& error) const
    {
        return "Script " + m_script + " failed in " + callback + ": " + error + "\n";
    }
    // What the call printed on standard output.
    std::string printed(const std::function<void()>& call)
    {
        // Returns the text, so a caller that needs the callback's result has to store it from
        // inside the lambda.
        testing::internal::CaptureStdout();
        call();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

    Watchdog m_watchdog;
    PrivatePortDirectory m_directory;
    // Built from m_directory, so it must be declared after it.
    const std::string m_script = m_directory.path() + "/robot.lua";
    robot::SystemProcess m_process;
    // Optional, because server and host are made in SetUp, after the script file has been written.
    std::optional<ScriptedServer> m_server;
    std::optional<LuaHost> m_host;
};

TEST_F(LuaCallbackTest, TheBattleChosenIsOneOfTheSitesOrNone)
{
    struct Row {
        const char* nation;
        std::optional<TerritoryId> chosen;
        std::string out;
    };
    // Lua turns a number into text, so 5 is looked up as "5" and gets the same line as an unknown
    // code. A table or nil has no such text, and only its type is printed.
    const std::vector<Row> rows = {
        {"DE", GER, "DE:GER,POL\n"},
        // A code that names no territory is no choice; the robot goes on.
        {"JP", std::nullopt, "JP:GER,POL\ndoChooseBattle: no territory \"XX\"\n"},
        {"UK", std::nullopt, "UK:GER,POL\n"}, // a territory, but not offered
        {"US", std::nullopt, "US:GER,POL\ndoChooseBattle: no territory \"5\"\n"},
        {"SU", std::nullopt, "SU:GER,POL\n(table)\n"},
        {"NEUTRAL", std::nullopt, "NEUTRAL:GER,POL\n(nil)\n"},
    };
    for (const Row& row : rows) {
        std::optional<TerritoryId> chosen;
        // The lambda sets chosen while printed() runs, so the output has to be compared before the
        // choice.
        EXPECT_EQ(printed([&] { chosen = m_host->doChooseBattle(row.nation, {GER, POL}); }), row.out) << row.nation;
        EXPECT_EQ(chosen, row.chosen) << row.nation;
    }
}

TEST_F(LuaCallbackTest, AWithdrawalGoesWhereTheCodeSaysOrNowhere)
{
    // Numbers reach the script as codes: type 9 is dumped as SUB and owner 2 as JP.
    const std::vector<ScriptUnit> subs = {{UnitId(30), UnitType(9), NationId(2), 2}};
    const std::string units = "{1={id=30,owner=JP,size=2,type=SUB}}";
    struct Row {
        TerritoryId site;
        std::optional<TerritoryId> destination;
        std::string out;
    };
    // The order matters, because the rows share one Lua state: the POL row removes the callback,
    // so the last GER row fails where the first one gave BAL. An error here is only printed and
    // means no withdrawal; no line says that the script failed.
    const std::vector<Row> rows = {
        {GER, BAL, "GER:" + units + "\n"},
        {TerritoryId(79), std::nullopt, "NAO:" + units + "\n"},
        {BAL, std::nullopt, "BAL:" + units + "\ndoChooseSeaBattleDefenderWithdrawals: no territory \"xx\"\n"},
        {TerritoryId(99), std::nullopt, "SCO:" + units + "\nno way\n"},
        // The script removes its callback; without one no submarine withdraws, and Lua says why.
        {POL, std::nullopt, "POL:" + units + "\n"},
        {GER, std::nullopt, "attempt to call a nil value\n"},
    };
    for (const Row& row : rows) {
        std::optional<TerritoryId> destination;
        const auto call = [&] { destination = m_host->doChooseSeaBattleDefenderWithdrawals(row.site, subs); };
        EXPECT_EQ(printed(call), row.out);
        EXPECT_EQ(destination, row.destination) << row.site.value();
    }
}

// A casualty callback that fails or is missing: the battle would wait for good, so the script
// has failed, and the line names it with the callback.
TEST_F(LuaCallbackTest, CasualtyCallbacksGetTheStacksAndTellWhetherTheyRanThrough)
{
    const std::vector<ScriptUnit> units = {{UnitId(17), UnitType(1), NationId(1), 3},
                                           {UnitId(18), UnitType(2), NationId(2), 1}};
    const std::string stacks = "{1={id=17,owner=DE,size=3,type=INF},2={id=18,owner=JP,size=1,type=ARM}}";
    bool ran = false;
    // Two hits are not more than 2, so the callback runs through and only its own line is printed.
    EXPECT_EQ(printed([&] { ran = m_host->doChooseLandBattleDefenderCasualties(GER, 2, units); }),
              "GER\t2\t" + stacks + "\n");
    EXPECT_TRUE(ran);
    // With 3 hits the script prints its line and then raises the error, so the host's line follows
    // it and the call returns false.
    EXPECT_EQ(printed([&] { ran = m_host->doChooseLandBattleDefenderCasualties(GER, 3, units); }),
              "GER\t3\t" + stacks + "\n" + failed("doChooseLandBattleDefenderCasualties", "too many"));
    EXPECT_FALSE(ran);
    // The script defines no callback of this name, so there is no line from the script, only the
    // host's.
    EXPECT_EQ(printed([&] { ran = m_host->doChooseAAGunCasualties(GER, 1, units); }),
              failed("doChooseAAGunCasualties", "attempt to call a nil value"));
    EXPECT_FALSE(ran);
}

TEST_F(LuaCallbackTest, PhaseCallbacksGetTheNationAndAMissingOneFailsTheScript)
{
    // The nation code is passed on as given. The script defines doResearch but not
    // doCollectIncome, so the second call prints the same kind of failure line as the casualty
    // callbacks.
    EXPECT_EQ(printed([&] { m_host->doResearch("DE"); }), "research DE\n");
    EXPECT_EQ(printed([&] { m_host->doCollectIncome("DE"); }), failed("doCollectIncome", "attempt to call a nil value"));
}

} // namespace
