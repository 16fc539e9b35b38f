/*
 * Runs the robot with a small Lua script against a scripted server, then checks what the script
 * printed and which requests the server logged. The string builders assemble the XML views the
 * server sends, and cases() strings them together with answers into battle scenarios. The test
 * body puts the same connection, join and opening views before each scenario and the same ending
 * after it. Order matters throughout: views, answers and expected requests describe one
 * conversation, so a change to a scenario's steps usually needs a matching change in its requests
 * or output.
 */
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
                           "function doChooseLandBattleAttackerCasualties(site, hits, units) print(site, hits) end\n"
                           "function doChooseAAGunCasualties(site, hits, units) print('AA', site, hits, #units) end\n"
                           "function doChooseLandBattleDefenderCasualties(site, hits) print('land', site, hits) end\n"
                           "function doChooseSeaBattleDefenderCasualties(site, hits) print('sea', site, hits) end\n"
                           "function doChooseSeaBattleDefenderNavalCasualties(site, hits) print('naval', site, hits) end\n"
                           "function doChooseSeaBattleDefenderWithdrawals(site, units)\n"
                           "  if #units > 0 then return 'nao' end\n"
                           "end\n";

// The test body expects CONNECT and JOIN at the head of each log, so a case lists only the
// requests that come after them.
const std::string CONNECT = "<Id>63</Id><uint32>3</uint32><uint32>4</uint32>";
const std::string JOIN = "<Id>61</Id><NationList><NationId>1</NationId></NationList>";
// Sites are whole elements, not bare numbers, so they can be joined directly: GER + POL is a site
// list for combat(), and a request number's element followed by GER is a complete expected
// request. The script sees short names instead, which is why the expected output says GER or BAL.
const std::string GER = "<TerritoryId>49</TerritoryId>";
const std::string POL = "<TerritoryId>90</TerritoryId>";
const std::string WEU = "<TerritoryId>125</TerritoryId>";
const std::string BAL = "<TerritoryId>10</TerritoryId>";
const std::string NAO = "<TerritoryId>79</TerritoryId>";
// The same number as in JOIN. Turns, stacks and raid owners with this id belong to the robot; any
// other id makes them another player's.
const std::string GERMANY = "1";
const std::string JAPAN = "2";
const std::string UNITED_KINGDOM = "4";

// Leaving out the nation makes it the robot's own turn, in which it is the attacker. The defence
// cases pass UNITED_KINGDOM, so the robot has to react to battles it did not begin. In the attack
// cases combat() is sent before turn(5), so the sites are there when the phase starts.
std::string turn(int action, const std::string& nation = GERMANY)
{
    return viewDocument("25", "<ActionId>" + std::to_string(action) + "</ActionId><NationId>" + nation + "</NationId>");
}
// One stack is one Unit element whatever its size: the script's #units counts stacks. A single
// stack of 3 units with 1 hit therefore prints AA, GER, 1, 1 in the land attack.
std::string stack(const std::string& id, int type, const std::string& nation, int size)
{
    return "<Unit><UnitId>" + id + "</UnitId><UnitType>" + std::to_string(type) + "</UnitType><NationId>" + nation
        + "</NationId><uint32>" + std::to_string(size) + "</uint32></Unit>";
}
const std::string RESERVED_FLAGS = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";
// The battle's start; more: defending stacks beside the defender's.
std::string startLand(const std::string& site, int phase, const std::string& defender, const std::string& more = "")
{
    return viewDocument("75", site + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>1</uint32>"
                                  + RESERVED_FLAGS + "<Attackers>" + stack("17", 1, GERMANY, 3) + "</Attackers><Defenders>"
                                  + stack("30", 1, defender, 2) + more + "</Defenders>");
}
// The land start's counterpart, with other list names and no attackers. The defending stacks
// decide whether the robot takes part: with the one stack given to UNITED_KINGDOM, as in
// SeaBattleOfOthers, no request may follow.
std::string startSea(const std::string& site, int phase, const std::string& defender, const std::string& more = "")
{
    return viewDocument("123", site + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>1</uint32>"
                                   + RESERVED_FLAGS + "<AttackerList/><DefenderList>" + stack("31", 9, defender, 2)
                                   + more + "</DefenderList>");
}
// A side of a battle: the hits it takes, its alive stacks, its casualties chosen so far (of
// the units chosen).
std::string side(const std::string& id, const std::string& site, int hits, const std::string& alive,
                 const std::string& dead, bool withdrawing, int chosen = 0)
{
    // The document puts the hits before the count already chosen, though chosen is the last
    // parameter. The script is given the difference: 2 hits with 1 chosen makes it print 1, as in
    // SeaDefenceBesideAnotherPlayer.
    return viewDocument(id, site + "<uint32>" + std::to_string(hits) + "</uint32><uint32>" + std::to_string(chosen)
                                + "</uint32><Alive>" + alive + "</Alive><Dead>" + dead + "</Dead>"
                                + (withdrawing ? "<Withdrawn/>" : ""));
}
// Passing an empty alive list changes the withdrawal step. With the default stack the script
// returns 'nao' and request 39 carries BAL and NAO; with no stacks it returns nothing and request
// 41 carries BAL alone.
std::string seaDefender(const std::string& site, int hits, const std::string& alive = stack("31", 9, GERMANY, 2),
                        const std::string& dead = "")
{
    return side("80", site, hits, alive, dead, true);
}
// Unlike the other sides built here, this view has no Withdrawn element.
std::string landDefender(const std::string& site, int hits)
{
    return side("77", site, hits, stack("30", 1, GERMANY, 2), "", false);
}
// A raid names the owner of the land instead of listing defenders. The two raids in RaidDefence
// differ only in site and owner, and only the one on Germany's land gets a request.
std::string startRaid(const std::string& site, const std::string& owner, int phase)
{
    return viewDocument("143", site + "<NationId>" + owner + "</NationId><BattlePhase>" + std::to_string(phase)
                                   + "</BattlePhase><Attackers>" + stack("18", 7, GERMANY, 1) + "</Attackers>");
}
// Carries the phase and the hits in one view, where land and sea battles use phase() followed by a
// side. One call therefore leads to one request in RaidToItsEnd: phase 6 with 1 hit gives 16,
// phase 7 gives 9, phase 14 gives 8.
std::string updateRaid(const std::string& site, int phase, int hits)
{
    return viewDocument("85", site + "<BattlePhase>" + std::to_string(phase) + "</BattlePhase><uint32>"
                                  + std::to_string(hits) + "</uint32><uint32>0</uint32><uint32>0</uint32><Alive>"
                                  + stack("18", 7, GERMANY, 1) + "</Alive><Dead/>");
}
// An empty list is valid: the robot then ends the phase at once with request 22.
std::string combat(const std::string& sites)
{
    return viewDocument("144", "<uint32>0</uint32><uint32>0</uint32><BattleSites>" + sites + "</BattleSites>");
}
// The id tells the battle kind: 130 for land, 131 for sea. In these cases no answer directly
// follows this view; the robot acts on the side's view that comes next. Sending phases 8, 7 and 9
// in a row opens a new round in which the defence chooses afresh.
std::string phase(const std::string& id, const std::string& site, int value)
{
    return viewDocument(id, site + "<BattlePhase>" + std::to_string(value) + "</BattlePhase><uint32>1</uint32>");
}
// A stack in dead keeps the script from being asked again. In phase 8, 2 hits with nothing dead
// print GER and 2, while 2 hits with one dead stack print nothing and send nothing until a view
// with 0 hits brings request 16.
std::string landAttacker(const std::string& site, int hits, const std::string& dead = "")
{
    return side("76", site, hits, stack("17", 1, GERMANY, 3), dead, true);
}
// With no hits and no stacks, the phase alone decides the request: 9 in phase 7, 8 in phase 14.
std::string seaAttacker(const std::string& site)
{
    return viewDocument("124", site + "<uint32>0</uint32><uint32>0</uint32><uint32>0</uint32>"
                                      "<AliveList/><DeadList/><WithdrawnList/>");
}

// One scenario, run between the shared opening and the shared ending.
struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<ServerStep> middle;
    // What the script prints after the connection line. Lua's print puts a tab between its
    // arguments and a newline at the end.
    std::string out;
    // An empty list is a real check too: the robot must then send nothing beyond connecting and
    // joining.
    std::vector<std::string> requests;
};

// Each answer() in a scenario pairs with one entry in its requests, in the same order and with the
// same number, so the two lists must be edited together.
std::vector<Case> cases()
{
    // Begins a battle at the site appended to it. The script returns sites[2], and Lua counts from
    // 1: from GER,POL,WEU it picks POL, from GER,WEU it picks WEU, and GER remains without a
    // further call.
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
        // A land attack through every phase: the defender's antiaircraft fire is awaited, the
        // aircraft lost to it removed, and casualties already marked are never marked again.
        {"LandAttackThroughEveryPhase",
         {sendView(combat(GER)), sendView(turn(5)), answer("7"), sendView(startLand(GER, 5, UNITED_KINGDOM)),
          sendView(phase("130", GER, 6)), sendView(landAttacker(GER, 1)), answer("16"),
          sendView(phase("130", GER, 7)), sendView(landAttacker(GER, 0)), answer("9"),
          sendView(phase("130", GER, 8)), sendView(landAttacker(GER, 2, stack("17", 1, GERMANY, 1))),
          sendView(landAttacker(GER, 0)), answer("16"), sendView(phase("130", GER, 6)),
          sendView(landAttacker(GER, 0)), answer("16"), sendView(phase("130", GER, 14)),
          sendView(landAttacker(GER, 0)), answer("8"), sendView(viewDocument("47", GER)), answer("22")},
         "AA\tGER\t1\t1\n",
         {begin + GER, "<Id>16</Id>" + GER, "<Id>9</Id>" + GER, "<Id>16</Id>" + GER, "<Id>16</Id>" + GER,
          "<Id>8</Id>" + GER, "<Id>22</Id>"}},
        {"LandAttackFiringAtOnce",
         {sendView(combat(GER)), sendView(turn(5)), answer("7"), sendView(startLand(GER, 7, UNITED_KINGDOM)),
          answer("9"), sendView(viewDocument("47", GER)), answer("22")},
         "", {begin + GER, "<Id>9</Id>" + GER, "<Id>22</Id>"}},
        // Another nation attacks Germany's land: antiaircraft fire, then casualties and fire.
        {"LandDefence",
         {sendView(turn(5, UNITED_KINGDOM)), sendView(startLand(GER, 5, GERMANY)), answer("12"),
          sendView(phase("130", GER, 9)), sendView(landDefender(GER, 0)), answer("12"),
          sendView(landDefender(GER, 2)), answer("12"), sendView(viewDocument("47", GER))},
         "land\tGER\t2\n", {"<Id>12</Id>" + GER, "<Id>12</Id>" + GER, "<Id>12</Id>" + GER}},
        // A sea defence through every phase; the submarines withdraw while any are left.
        {"SeaDefenceThroughEveryPhase",
         {sendView(turn(5, UNITED_KINGDOM)), sendView(startSea(BAL, 2, GERMANY)), sendView(phase("131", BAL, 4)),
          sendView(seaDefender(BAL, 1)), answer("16"), sendView(seaDefender(BAL, 0)), answer("16"),
          sendView(phase("131", BAL, 9)), sendView(seaDefender(BAL, 0)), answer("12"),
          sendView(seaDefender(BAL, 2)), answer("12"), sendView(phase("131", BAL, 10)),
          sendView(seaDefender(BAL, 1)), answer("16"), sendView(seaDefender(BAL, 0, "", stack("31", 9, GERMANY, 1))),
          sendView(phase("131", BAL, 13)), sendView(seaDefender(BAL, 0)), answer("39"),
          sendView(seaDefender(BAL, 0, "")), answer("41"), sendView(viewDocument("52", BAL))},
         "naval\tBAL\t1\nsea\tBAL\t2\nnaval\tBAL\t1\n",
         {"<Id>16</Id>" + BAL, "<Id>16</Id>" + BAL, "<Id>12</Id>" + BAL, "<Id>12</Id>" + BAL, "<Id>16</Id>" + BAL,
          "<Id>39</Id>" + BAL + NAO, "<Id>41</Id>" + BAL}},
        // Japan, which another player plays, defends beside Germany: the robot gives its share
        // once a step, for the hits still open, and fires once the side's choice matches the hits
        // capped at its units (5 hits on 4 units), whoever chose last; a step without hits fires.
        {"LandDefenceBesideAnotherPlayer",
         {sendView(turn(5, UNITED_KINGDOM)), sendView(startLand(GER, 7, GERMANY, stack("33", 1, JAPAN, 2))),
          sendView(phase("130", GER, 9)),
          sendView(side("77", GER, 5, stack("30", 1, GERMANY, 2) + stack("33", 1, JAPAN, 2), "", false)),
          sendView(side("77", GER, 5, stack("33", 1, JAPAN, 2), stack("34", 1, GERMANY, 2), false, 2)),
          sendView(side("77", GER, 5, "", stack("34", 1, GERMANY, 2) + stack("35", 1, JAPAN, 2), false, 4)),
          answer("12"),
          sendView(side("77", GER, 5, "", stack("34", 1, GERMANY, 2) + stack("35", 1, JAPAN, 2), false, 4)),
          sendView(phase("130", GER, 8)), sendView(phase("130", GER, 7)), sendView(phase("130", GER, 9)),
          sendView(side("77", GER, 1, stack("36", 1, JAPAN, 1), "", false, 1)), answer("12"),
          sendView(viewDocument("47", GER))},
         "land\tGER\t5\n", {"<Id>12</Id>" + GER, "<Id>12</Id>" + GER}},
        // The first strike of 3 hits on two ships, Germany's transport and Japan's beside a
        // Japanese fighter: once both ships are chosen the robot removes them; then the
        // defence's casualties for the hits still open after Japan's choice.
        {"SeaDefenceBesideAnotherPlayer",
         {sendView(turn(5, UNITED_KINGDOM)),
          sendView(startSea(BAL, 2, GERMANY, stack("37", 10, JAPAN, 1) + stack("38", 6, JAPAN, 1))),
          sendView(phase("131", BAL, 4)),
          sendView(
              seaDefender(BAL, 3, stack("39", 10, GERMANY, 1) + stack("37", 10, JAPAN, 1) + stack("38", 6, JAPAN, 1))),
          sendView(side("80", BAL, 3, stack("37", 10, JAPAN, 1) + stack("38", 6, JAPAN, 1), stack("40", 10, GERMANY, 1),
                        true, 1)),
          sendView(side("80", BAL, 3, stack("38", 6, JAPAN, 1), stack("40", 10, GERMANY, 1) + stack("41", 10, JAPAN, 1),
                        true, 2)),
          answer("16"), sendView(phase("131", BAL, 9)),
          sendView(side("80", BAL, 2, stack("31", 9, GERMANY, 2), stack("42", 6, JAPAN, 1), true, 1)),
          sendView(side("80", BAL, 2, stack("31", 9, GERMANY, 1), stack("42", 6, JAPAN, 1) + stack("43", 9, GERMANY, 1),
                        true, 2)),
          answer("12"), sendView(viewDocument("52", BAL))},
         "naval\tBAL\t3\nsea\tBAL\t1\n", {"<Id>16</Id>" + BAL, "<Id>12</Id>" + BAL}},
        // None of the defending stacks is the robot's: the battle is not the robot's to defend.
        {"SeaBattleOfOthers",
         {sendView(turn(5, UNITED_KINGDOM)), sendView(startSea(BAL, 9, UNITED_KINGDOM)), sendView(seaDefender(BAL, 1)),
          sendView(viewDocument("52", BAL))},
         "", {}},
        // Raids on Germany's land are met with antiaircraft fire, those on others' land are not.
        {"RaidDefence",
         {sendView(turn(5, UNITED_KINGDOM)), sendView(startRaid(WEU, UNITED_KINGDOM, 5)),
          sendView(startRaid(GER, GERMANY, 5)), answer("12")},
         "", {"<Id>12</Id>" + GER}},
        // The robot's own raid: aircraft lost to the antiaircraft fire, the bombers' fire, the end.
        {"RaidToItsEnd",
         {sendView(combat(WEU)), sendView(turn(5)), answer("7"), sendView(startRaid(WEU, UNITED_KINGDOM, 5)),
          sendView(updateRaid(WEU, 6, 1)), answer("16"), sendView(updateRaid(WEU, 7, 0)), answer("9"),
          sendView(updateRaid(WEU, 14, 0)), answer("8"), sendView(viewDocument("61", WEU)), answer("22")},
         "AA\tWEU\t1\t1\n",
         {begin + WEU, "<Id>16</Id>" + WEU, "<Id>9</Id>" + WEU, "<Id>8</Id>" + WEU, "<Id>22</Id>"}},
    };
}

class AutomationTest : public ::testing::TestWithParam<Case> {
protected:
    // Runs before the test body, so the variable is set when the server and the robot are created
    // there. The last argument overwrites a value inherited from the environment.
    AutomationTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }

    Watchdog m_watchdog{20};
    // googletest builds a new fixture for each case, so scripts and logs of different cases don't
    // mix. As a member it also outlives the server and robot, which are locals of the test body.
    PrivatePortDirectory m_directory;
};

TEST_P(AutomationTest, AnswersTheViewsWithTheBattleSteps)
{
    const Case& c = GetParam();
    const std::string script = m_directory.path() + "/robot.lua";
    const std::string log = m_directory.path() + "/requests";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the robot reads it. A named stream could still hold unwritten text at that
    // point.
    std::ofstream(script) << SCRIPT;
    // No answer follows turn(4), because the script's doCombatMovement does nothing and no request
    // is expected from it.
    std::vector<ServerStep> steps{answer("65", CONNECTED), answer("46"), sendView(viewDocument("128")), sendView(turn(4))};
    steps.insert(steps.end(), c.middle.begin(), c.middle.end());
    // View 42 ends the game; the robot should then leave with exit code 0.
    steps.push_back(sendView(viewDocument("42")));
    steps.push_back(portDisconnect());
    ScriptedServer server(log, steps);
    // Stops the test here on failure, so the robot isn't started without its server.
    ASSERT_TRUE(server.claimed());
    RobotRun robot(m_directory.path(), {"Zel-Lua", script});
    // Compares the whole output, so a script function called once too often fails the case even
    // when the requests are right.
    EXPECT_EQ(robot.out(), "Connected to game server: release 3.4, version 7.15\n" + c.out);
    EXPECT_EQ(robot.exitCode(), 0);
    EXPECT_EQ(server.result(), 0);
    std::vector<std::string> expected{CONNECT, JOIN};
    expected.insert(expected.end(), c.requests.begin(), c.requests.end());
    const std::vector<std::string> lines = readLines(log);
    // Whole lists are compared: a missing, repeated or reordered request fails, which is how the
    // cases prove that the robot stays silent between answers.
    EXPECT_EQ(lines, expected);
}

// Names each test after its scenario rather than by its index, so inserting a case doesn't rename
// the others.
INSTANTIATE_TEST_SUITE_P(Robot, AutomationTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
