#include "tests/robot/RobotRun.h"
#include "tests/Watchdog.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace test;

// The robot plays Germany; the game view is open.
const std::string SCRIPT = "function doStartup() return joinGame('DE') end\n"
                           "function doShutdown() end\n"
                           "function doCombatMovement(nation) end\n"
                           "function doChooseBattle(nation, sites) print(table.concat(sites, ',')) return sites[2] end\n"
                           "function doChooseLandBattleAttackerCasualties(site, hits, units) print(site, hits) end\n";

const std::string CONNECT = "<Id>63</Id><uint32>3</uint32><uint32>4</uint32>";
const std::string JOIN = "<Id>61</Id><NationList><NationId>1</NationId></NationList>";
const std::string GER = "<TerritoryId>49</TerritoryId>";
const std::string POL = "<TerritoryId>90</TerritoryId>";
const std::string WEU = "<TerritoryId>125</TerritoryId>";
const std::string BAL = "<TerritoryId>10</TerritoryId>";

std::string turn(int action) { return viewDocument("25", "<ActionId>" + std::to_string(action) + "</ActionId><NationId>1</NationId>"); }
std::string combat(const std::string& sites)
{
    return viewDocument("144", "<uint32>0</uint32><uint32>0</uint32><BattleSites>" + sites + "</BattleSites>");
}
std::string phase(const std::string& id, const std::string& site, int value)
{
    return viewDocument(id, site + "<BattlePhase>" + std::to_string(value) + "</BattlePhase><uint32>1</uint32>");
}
std::string landAttacker(const std::string& site, int hits)
{
    return viewDocument("76", site + "<uint32>" + std::to_string(hits) + "</uint32><uint32>0</uint32>"
                                     "<Alive><Unit><UnitId>17</UnitId><UnitType>1</UnitType><NationId>1</NationId>"
                                     "<uint32>3</uint32></Unit></Alive><Dead/><Withdrawn/>");
}
std::string seaAttacker(const std::string& site)
{
    return viewDocument("124", site + "<uint32>0</uint32><uint32>0</uint32><uint32>0</uint32>"
                                      "<AliveList/><DeadList/><WithdrawnList/>");
}

struct Case {
    const char* name;
    std::vector<ServerStep> middle;
    std::string out;
    std::vector<std::string> requests;
};

std::vector<Case> cases()
{
    const std::string begin = "<Id>7</Id>";
    return {
        {"NoBattleSites", {sendView(combat("")), sendView(turn(5)), answer("22")}, "", {"<Id>22</Id>"}},
        // One site, begun without asking; the attacker fires, takes its casualties and ends the battle.
        {"OneLandBattleSite",
         {sendView(combat(GER)), sendView(turn(5)), answer("7"), sendView(phase("130", GER, 7)),
          sendView(landAttacker(GER, 0)), answer("9"), sendView(phase("130", GER, 8)),
          sendView(landAttacker(GER, 2)), answer("16"), sendView(phase("130", GER, 14)),
          sendView(landAttacker(GER, 0)), answer("8"), sendView(viewDocument("47", GER)), answer("22")},
         "GER\t2\n",
         {begin + GER, "<Id>9</Id>" + GER, "<Id>16</Id>" + GER, "<Id>8</Id>" + GER, "<Id>22</Id>"}},
        // Three sites: the script picks twice, the last is begun without asking.
        {"ThreeBattleSites",
         {sendView(combat(GER + POL + WEU)), sendView(turn(5)), answer("7"), sendView(viewDocument("47", POL)),
          answer("7"), sendView(viewDocument("47", WEU)), answer("7"), sendView(viewDocument("47", GER)),
          answer("22")},
         "GER,POL,WEU\nGER,WEU\n", {begin + POL, begin + WEU, begin + GER, "<Id>22</Id>"}},
        // A sea attack: the attacker fires, ends the battle and goes on to end the phase.
        {"SeaAttackToItsEnd",
         {sendView(combat(BAL)), sendView(turn(5)), answer("7"), sendView(phase("131", BAL, 7)),
          sendView(seaAttacker(BAL)), answer("9"), sendView(phase("131", BAL, 14)), sendView(seaAttacker(BAL)),
          answer("8"), sendView(viewDocument("52", BAL)), answer("22")},
         "", {begin + BAL, "<Id>9</Id>" + BAL, "<Id>8</Id>" + BAL, "<Id>22</Id>"}},
    };
}

class AutomationTest : public ::testing::TestWithParam<Case> {
protected:
    AutomationTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }

    Watchdog m_watchdog{20};
    PrivatePortDirectory m_directory;
};

TEST_P(AutomationTest, AnswersTheViewsWithTheBattleSteps)
{
    const Case& c = GetParam();
    const std::string script = m_directory.path() + "/robot.lua";
    const std::string log = m_directory.path() + "/requests";
    std::ofstream(script) << SCRIPT;
    std::vector<ServerStep> steps{answer("65", CONNECTED), answer("46"), sendView(viewDocument("128")), sendView(turn(4))};
    steps.insert(steps.end(), c.middle.begin(), c.middle.end());
    steps.push_back(sendView(viewDocument("42")));
    steps.push_back(portDisconnect());
    ScriptedServer server(log, steps);
    ASSERT_TRUE(server.claimed());
    RobotRun robot(m_directory.path(), {"Zel-Lua", script});
    EXPECT_EQ(robot.out(), "Connected to game server: release 3.4, version 7.15\n" + c.out);
    EXPECT_EQ(robot.exitCode(), 0);
    EXPECT_EQ(server.result(), 0);
    std::vector<std::string> expected{CONNECT, JOIN};
    expected.insert(expected.end(), c.requests.begin(), c.requests.end());
    std::vector<std::string> lines;
    std::string text = readFile(log);
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Robot, AutomationTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
