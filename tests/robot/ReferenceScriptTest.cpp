// The reference robot script, as the build ships it, played by the robot program against a
// scripted server that holds the standard game's board.

#include "tests/robot/RobotRun.h"
#include "tests/Watchdog.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace test;

const std::string CONNECT = "<Id>63</Id><uint32>3</uint32><uint32>4</uint32>";
const std::string JOIN_AXIS = "<Id>61</Id><NationList><NationId>1</NationId><NationId>2</NationId></NationList>";
const std::string JOIN_ALLIES
    = "<Id>61</Id><NationList><NationId>4</NationId><NationId>5</NationId><NationId>6</NationId></NationList>";
const std::string END_ACTION = "<Id>22</Id>";
const std::string GER = "<TerritoryId>49</TerritoryId>";
const std::string BAL = "<TerritoryId>10</TerritoryId>";

// Germany's treasury in the standard game.
constexpr int GERMAN_TREASURY = 32;

// The value of the first element of that name in a request's body, or -1.
int field(const std::string& body, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const size_t at = body.find(open);
    return at == std::string::npos ? -1 : std::atoi(body.c_str() + at + open.size());
}

int requestId(const std::string& body) { return field(body, "Id"); }

int unitCost(int unitType)
{
    static const std::map<int, int> costs{{1, 3}, {2, 5}, {4, 15}, {5, 5}, {6, 12}, {7, 15}, {8, 24}, {9, 8}, {10, 8}, {11, 18}};
    const auto cost = costs.find(unitType);
    return cost == costs.end() ? 0 : cost->second;
}

std::string standardMap()
{
    const std::string text = readFile(ZEL_FIXTURES_DIR "/standard-game-map.xml");
    const std::string head = "<Id>75</Id>";
    const size_t start = text.find(head) + head.size();
    return text.substr(start, text.rfind("</Zel>") - start);
}

std::string movable(int id, int type, int size, int range, int territory)
{
    return "<Unit><UnitId>" + std::to_string(id) + "</UnitId><UnitType>" + std::to_string(type) + "</UnitType><uint32>"
        + std::to_string(size) + "</uint32><uint32>" + std::to_string(range) + "</uint32><TerritoryId>"
        + std::to_string(territory) + "</TerritoryId></Unit>";
}

// Germany's troops where the standard game puts them, its fighter at home and a Japanese stack.
const std::string MOVABLE_UNITS = ACCEPTED + "<UnitList>" + movable(49, 1, 4, 1, 49) + movable(50, 2, 2, 2, 49)
    + movable(52, 6, 1, 4, 49) + movable(21, 1, 3, 1, 36) + movable(22, 2, 1, 2, 36) + movable(39, 1, 3, 1, 46)
    + movable(40, 2, 1, 2, 46) + movable(102, 1, 3, 1, 120) + movable(103, 2, 2, 2, 120) + movable(11, 1, 2, 1, 18)
    + "</UnitList>";

// The server's side of the standard game during Germany's turn: it answers the queries, opens a
// move for every stack asked for, and keeps the order of the purchase phase, whose end it
// refuses while the order costs more than the treasury.
struct Game {
    int treasury = GERMAN_TREASURY;
    bool refuseSteps = false;
    int endsToRefuse = 0;
    int order = 0;
    int moves = 0;

    Response operator()(const std::string& body)
    {
        switch (requestId(body)) {
        case 72: return {"75", standardMap()};
        case 57: return {"58", ACCEPTED + "<uint32>" + std::to_string(unitCost(field(body, "UnitType"))) + "</uint32>"};
        case 69: return {"71", MOVABLE_UNITS};
        case 53: order += unitCost(field(body, "UnitType")); return {"54"};
        case 54: order -= unitCost(field(body, "UnitType")); return {"55"};
        case 55: return {"56"};
        case 1: return {"1", ACCEPTED + "<UnitMoveId>" + std::to_string(++moves) + "</UnitMoveId>"};
        case 71: return {"73"};
        case 51: return {"52", refuseSteps ? REFUSED : ACCEPTED};
        case 3: return {"3"};
        case 4: return {"4"};
        case 22:
            if (order > treasury || (endsToRefuse > 0 && endsToRefuse--))
                return {"22", REFUSED};
            order = 0;
            return {"22"};
        default: return {"22", REFUSED};
        }
    }
};

ServerStep serve(const std::shared_ptr<Game>& game)
{
    return serveUntil(END_ACTION, [game](const std::string& body) { return (*game)(body); });
}

// How the robot comes into a game: the steps after its connection, its requests after its
// connection, its exit code.
struct Startup {
    const char* name;
    std::vector<ServerStep> steps;
    std::vector<std::string> requests;
    int exitCode;
};

std::string joinOf(const std::vector<int>& nations)
{
    std::string request = "<Id>61</Id><NationList>";
    for (int nation : nations)
        request += "<NationId>" + std::to_string(nation) + "</NationId>";
    return request + "</NationList>";
}

// What the robot asks for when no team is free as a whole: the parts of the Axis, then of the
// Allies, the larger first.
const std::vector<std::string> TEAM_PARTS{joinOf({1}), joinOf({2}), joinOf({4, 5}), joinOf({4, 6}),
                                          joinOf({5, 6}), joinOf({4}), joinOf({5}), joinOf({6})};

// Every join the robot tries before it gives up on a server: the two teams, then their parts.
std::vector<std::string> everyJoin()
{
    std::vector<std::string> joins{JOIN_AXIS, JOIN_ALLIES};
    joins.insert(joins.end(), TEAM_PARTS.begin(), TEAM_PARTS.end());
    return joins;
}

std::vector<ServerStep> refusals(size_t count)
{
    return std::vector<ServerStep>(count, answer("46", REFUSED));
}

template <typename T>
std::vector<T> joined(std::initializer_list<std::vector<T>> parts)
{
    std::vector<T> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Startup> startups()
{
    const std::string disconnect = "<Id>64</Id>";
    const std::string newGame = "<Id>23</Id>";
    const ServerStep ended = sendView(viewDocument("42"));
    const size_t joins = everyJoin().size();
    return {
        {"JoinsTheAxis", {answer("46"), ended, portDisconnect()}, {JOIN_AXIS}, 0},
        {"ElseTheAllies", {answer("46", REFUSED), answer("46"), ended, portDisconnect()}, {JOIN_AXIS, JOIN_ALLIES}, 0},
        // A human plays Germany and the Allies: Japan is left.
        {"ElseWhatIsFreeOfATeam", joined<ServerStep>({refusals(3), {answer("46"), ended, portDisconnect()}}),
         {JOIN_AXIS, JOIN_ALLIES, joinOf({1}), joinOf({2})}, 0},
        {"OpensAGameOnlyWhenItCanJoinNone",
         joined<ServerStep>({refusals(joins), {answer("23"), answer("46"), ended, portDisconnect()}}),
         joined<std::string>({everyJoin(), {newGame, JOIN_AXIS}}), 0},
        {"GivesUpWhenNoGameTakesIt",
         joined<ServerStep>({refusals(joins), {answer("23", REFUSED)}, refusals(joins), {answer("64"), portDisconnect()}}),
         joined<std::string>({everyJoin(), {newGame}, everyJoin(), {disconnect}}), 10},
    };
}

class ReferenceStartupTest : public ::testing::TestWithParam<Startup> {
protected:
    ReferenceStartupTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }

    Watchdog m_watchdog{20};
    PrivatePortDirectory m_directory;
};

TEST_P(ReferenceStartupTest, JoinsATeam)
{
    const Startup& c = GetParam();
    const std::string log = m_directory.path() + "/requests";
    std::vector<ServerStep> steps{answer("65", CONNECTED)};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    ScriptedServer server(log, steps);
    ASSERT_TRUE(server.claimed());
    RobotRun robot(m_directory.path(), {"Zel-Lua", ZEL_REFERENCE_SCRIPT});
    EXPECT_EQ(robot.exitCode(), c.exitCode);
    EXPECT_EQ(server.result(), 0);
    std::vector<std::string> expected{CONNECT};
    expected.insert(expected.end(), c.requests.begin(), c.requests.end());
    const std::vector<std::string> lines = readLines(log);
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Robot, ReferenceStartupTest, ::testing::ValuesIn(startups()),
                         [](const ::testing::TestParamInfo<Startup>& info) { return info.param.name; });

// The requests of one phase, up to the end the server took.
using Phase = std::vector<std::string>;

// A line in the log where a phase has ended.
const std::string PHASE_ENDED = "-";
ServerStep markPhaseEnded()
{
    return [](PortServer&, const std::string& log) { return bool(std::ofstream(log, std::ios::app) << PHASE_ENDED << "\n"); };
}

class ReferenceScriptTest : public ::testing::Test {
protected:
    ReferenceScriptTest() { ::setenv("ZEL_TCP_PORT", "0", 1); }

    // The robot joins the Axis, or what the answers to its joins leave it, and plays what the
    // steps send, printing nothing; the game ends after them. The robot's requests after its
    // joins, one a line.
    std::vector<std::string> play(std::vector<ServerStep> middle, const std::vector<ServerStep>& joins = {answer("46")})
    {
        const std::string log = m_directory.path() + "/requests";
        std::vector<ServerStep> steps{answer("65", CONNECTED)};
        steps.insert(steps.end(), joins.begin(), joins.end());
        steps.push_back(sendView(viewDocument("128")));
        steps.insert(steps.end(), middle.begin(), middle.end());
        steps.push_back(sendView(viewDocument("42")));
        steps.push_back(portDisconnect());
        ScriptedServer server(log, steps);
        EXPECT_TRUE(server.claimed());
        RobotRun robot(m_directory.path(), {"Zel-Lua", ZEL_REFERENCE_SCRIPT});
        EXPECT_EQ(robot.out(), "Connected to game server: release 3.4, version 7.15\n");
        EXPECT_EQ(robot.exitCode(), 0);
        EXPECT_EQ(server.result(), 0);
        const std::vector<std::string> lines = readLines(log);
        if (lines.size() < 1 + joins.size()) {
            ADD_FAILURE() << "the robot did not join";
            return {};
        }
        EXPECT_EQ(lines.front(), CONNECT);
        EXPECT_EQ(lines.at(1), JOIN_AXIS);
        return std::vector<std::string>(lines.begin() + 1 + joins.size(), lines.end());
    }

    // Germany's turn through the given phases, each served until the robot ends it.
    std::vector<Phase> playPhases(const std::vector<int>& actions, const std::shared_ptr<Game>& game)
    {
        std::vector<ServerStep> steps;
        for (int action : actions) {
            if (action == 5)
                steps.push_back(sendView(viewDocument("144", "<uint32>0</uint32><uint32>0</uint32><BattleSites/>")));
            steps.push_back(sendView(viewDocument("25", "<ActionId>" + std::to_string(action)
                                                            + "</ActionId><NationId>1</NationId>")));
            steps.push_back(serve(game));
            steps.push_back(markPhaseEnded());
        }
        std::vector<Phase> phases(1);
        for (const std::string& request : play(steps)) {
            if (request == PHASE_ENDED)
                phases.emplace_back();
            else
                phases.back().push_back(request);
        }
        phases.pop_back();
        return phases;
    }

    Watchdog m_watchdog{30};
    PrivatePortDirectory m_directory;
};

// The unit types of the requests of that number, in order.
std::vector<int> typesOf(const Phase& phase, int id)
{
    std::vector<int> types;
    for (const std::string& request : phase)
        if (requestId(request) == id)
            types.push_back(field(request, "UnitType"));
    return types;
}

int costOf(const std::vector<int>& types)
{
    int total = 0;
    for (int type : types)
        total += unitCost(type);
    return total;
}

// Every move begun is ended or taken back before the next begins; the stacks moved, in order.
std::vector<int> checkMoves(const Phase& phase)
{
    std::vector<int> stacks;
    bool open = false;
    for (const std::string& request : phase) {
        const int id = requestId(request);
        if (id == 1) {
            EXPECT_FALSE(open) << request;
            open = true;
            stacks.push_back(field(request, "UnitId"));
        } else if (id == 3 || id == 4) {
            open = false;
        }
    }
    EXPECT_FALSE(open);
    return stacks;
}

TEST_F(ReferenceScriptTest, PlaysEveryPhaseOfATurnToItsEnd)
{
    const auto game = std::make_shared<Game>();
    const auto phases = playPhases({2, 3, 4, 5, 6, 7, 8}, game);
    ASSERT_EQ(phases.size(), 7u);
    for (const Phase& phase : phases)
        EXPECT_EQ(phase.back(), END_ACTION);
    EXPECT_EQ(phases[0], Phase{END_ACTION}); // research: no dice to buy
    EXPECT_EQ(phases[3], Phase{END_ACTION}); // no battles

    // The purchase spends the treasury as far as its cheapest unit allows.
    const auto bought = typesOf(phases[1], 53);
    EXPECT_LE(costOf(bought), GERMAN_TREASURY);
    EXPECT_GT(costOf(bought), GERMAN_TREASURY - unitCost(1));
    EXPECT_EQ(std::count(phases[1].begin(), phases[1].end(), END_ACTION), 1);

    // Only Germany's own stacks move, never the Japanese one. The Soviet Union's Leningrad,
    // next to four German armies, is attacked.
    const auto attackers = checkMoves(phases[2]);
    EXPECT_FALSE(attackers.empty());
    for (int stack : attackers)
        EXPECT_NE(stack, 11);
    EXPECT_TRUE(std::any_of(phases[2].begin(), phases[2].end(), [](const std::string& request) {
        return requestId(request) == 51 && field(request, "TerritoryId") == 67;
    }));
    for (int stack : checkMoves(phases[4]))
        EXPECT_NE(stack, 11);

    // What was bought is placed, at Germany's complexes (Germany, Southern Europe) or in the sea
    // zones beside them.
    const auto placed = typesOf(phases[5], 55);
    EXPECT_EQ(placed, bought);
    const std::vector<int> sites{49, 101, 10, 26};
    for (const std::string& request : phases[5]) {
        if (requestId(request) == 55) {
            EXPECT_NE(std::find(sites.begin(), sites.end(), field(request, "TerritoryId")), sites.end()) << request;
        }
    }
    EXPECT_EQ(phases[6], Phase{END_ACTION});
}

// The server holds less than the robot reckons: it sells until the order can be paid, and
// places only what it kept.
TEST_F(ReferenceScriptTest, SellsWhatTheTreasuryCannotPay)
{
    const auto game = std::make_shared<Game>();
    game->treasury = 20;
    const auto phases = playPhases({3, 7}, game);
    ASSERT_EQ(phases.size(), 2u);
    const auto sold = typesOf(phases[0], 54);
    EXPECT_FALSE(sold.empty());
    const int paid = costOf(typesOf(phases[0], 53)) - costOf(sold);
    EXPECT_LE(paid, 20);
    EXPECT_EQ(phases[0].back(), END_ACTION);
    EXPECT_EQ(costOf(typesOf(phases[1], 55)), paid);
}

// Moves the server will not take are taken back, and the phase still ends.
TEST_F(ReferenceScriptTest, TakesBackTheMovesTheServerRefuses)
{
    const auto game = std::make_shared<Game>();
    game->refuseSteps = true;
    const auto phases = playPhases({4, 6}, game);
    ASSERT_EQ(phases.size(), 2u);
    for (const Phase& phase : phases) {
        EXPECT_FALSE(checkMoves(phase).empty());
        EXPECT_EQ(std::count_if(phase.begin(), phase.end(), [](const std::string& r) { return requestId(r) == 3; }), 0);
        EXPECT_EQ(phase.back(), END_ACTION);
    }
}

// A combat movement the server will not end is ended without its moves, the last taken back first.
TEST_F(ReferenceScriptTest, EndsWithoutItsMovesAPhaseTheServerWillNotEnd)
{
    const auto game = std::make_shared<Game>();
    game->endsToRefuse = 1;
    const std::vector<std::string> requests = play(
        {sendView(viewDocument("25", "<ActionId>4</ActionId><NationId>1</NationId>")), serve(game)});
    const auto refused = std::find(requests.begin(), requests.end(), END_ACTION);
    ASSERT_NE(refused, requests.end());
    const auto moves = std::count_if(requests.begin(), refused, [](const std::string& r) { return requestId(r) == 1; });
    EXPECT_GT(moves, 0);
    std::vector<std::string> aborts(refused + 1, requests.end());
    ASSERT_FALSE(aborts.empty());
    EXPECT_EQ(aborts.back(), END_ACTION);
    aborts.pop_back();
    std::vector<std::string> expected;
    for (auto move = moves; move >= 1; --move)
        expected.push_back("<Id>4</Id><UnitMoveId>" + std::to_string(move) + "</UnitMoveId>");
    EXPECT_EQ(aborts, expected);
}

std::string stack(int id, int type, int size, int nation = 1)
{
    return "<Unit><UnitId>" + std::to_string(id) + "</UnitId><UnitType>" + std::to_string(type)
        + "</UnitType><NationId>" + std::to_string(nation) + "</NationId><uint32>" + std::to_string(size)
        + "</uint32></Unit>";
}

// A battle side's hits, the units chosen of them and its alive and chosen stacks; a land
// defence lists no withdrawn stacks.
std::string side(const std::string& id, const std::string& site, int hits, const std::string& alive,
                 int chosen = 0, const std::string& dead = "")
{
    return viewDocument(id, site + "<uint32>" + std::to_string(hits) + "</uint32><uint32>" + std::to_string(chosen)
                                + "</uint32><Alive>" + alive + "</Alive><Dead>" + dead + "</Dead>"
                                + (id == "77" ? "" : "<Withdrawn/>"));
}

// Casualties: as many as the hits, the cheapest units first; at sea, ships for the hits only
// ships can take.
TEST_F(ReferenceScriptTest, MarksTheCheapestCasualties)
{
    const std::string phase8 = viewDocument("130", GER + "<BattlePhase>8</BattlePhase><uint32>1</uint32>");
    const std::string phase4 = viewDocument("131", BAL + "<BattlePhase>4</BattlePhase><uint32>1</uint32>");
    const std::string flags = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";
    // Germany's combat movement comes first, then its one battle.
    std::vector<std::string> requests = play({
        sendView(viewDocument("25", "<ActionId>4</ActionId><NationId>1</NationId>")), serve(std::make_shared<Game>()),
        sendView(viewDocument("144", "<uint32>0</uint32><uint32>0</uint32><BattleSites>" + GER + "</BattleSites>")),
        sendView(viewDocument("25", "<ActionId>5</ActionId><NationId>1</NationId>")), answer("7"), sendView(phase8),
        sendView(side("76", GER, 4, stack(20, 2, 1) + stack(21, 1, 3))), answer("10"), answer("10"), answer("16"),
        sendView(viewDocument("47", GER)), answer("22"),
        sendView(viewDocument("25", "<ActionId>5</ActionId><NationId>4</NationId>")),
        sendView(viewDocument("123", BAL + "<BattlePhase>2</BattlePhase><uint32>1</uint32>" + flags
                                         + "<AttackerList/><DefenderList>" + stack(31, 6, 1) + stack(32, 8, 1)
                                         + "</DefenderList>")),
        sendView(phase4), sendView(side("80", BAL, 1, stack(31, 6, 1) + stack(32, 8, 1))), answer("13"), answer("16"),
        sendView(viewDocument("52", BAL))});
    requests.erase(requests.begin(), std::find(requests.begin(), requests.end(), "<Id>7</Id>" + GER));
    const std::vector<std::string> expected{
        "<Id>7</Id>" + GER,
        "<Id>10</Id>" + GER + "<UnitId>21</UnitId><uint32>3</uint32>",
        "<Id>10</Id>" + GER + "<UnitId>20</UnitId><uint32>1</uint32>",
        "<Id>16</Id>" + GER,
        END_ACTION,
        "<Id>13</Id>" + BAL + "<UnitId>32</UnitId><uint32>1</uint32>",
        "<Id>16</Id>" + BAL,
    };
    EXPECT_EQ(requests, expected);
}

// Japan's robot beside Germany, which another player plays: the hits, capped at the side's
// units, less what Germany's units could still give, are the robot's share, the cheapest of its
// own first; it closes the step once the side's whole choice matches.
struct SharedDefence {
    const char* name;
    std::string start;    // the battle's start view
    std::string choosing; // the phase in which the defence chooses
    std::string first;    // the side's first view of the phase
    std::vector<std::string> kills;
    std::string closing; // the request that closes the step
};

std::vector<SharedDefence> sharedDefences()
{
    constexpr int JAPAN = 2, INF = 1, ARM = 2, FTR = 6, TRN = 10;
    const std::string flags = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";
    auto land = [&](const std::string& defenders) {
        return viewDocument("75", GER + "<BattlePhase>7</BattlePhase><uint32>1</uint32>" + flags + "<Attackers>"
                                      + stack(17, ARM, 6, 4) + "</Attackers><Defenders>" + defenders + "</Defenders>");
    };
    const std::string landFire = viewDocument("130", GER + "<BattlePhase>9</BattlePhase><uint32>1</uint32>");
    auto kill = [](const std::string& site, int id, int count) {
        return "<Id>13</Id>" + site + "<UnitId>" + std::to_string(id) + "</UnitId><uint32>" + std::to_string(count)
            + "</uint32>";
    };
    const std::string mixed = stack(30, INF, 2) + stack(32, ARM, 2, JAPAN) + stack(31, INF, 1, JAPAN);
    const std::string fleet = stack(33, TRN, 1) + stack(34, FTR, 1, JAPAN) + stack(35, TRN, 1, JAPAN);
    return {
        {"TheAlliesCoverEverything", land(mixed), landFire, side("77", GER, 2, mixed), {}, "<Id>12</Id>" + GER},
        {"TheRobotGivesWhatTheAlliesCannot", land(mixed), landFire, side("77", GER, 4, mixed),
         {kill(GER, 31, 1), kill(GER, 32, 1)}, "<Id>12</Id>" + GER},
        {"MoreHitsThanUnits", land(mixed), landFire, side("77", GER, 9, mixed), {kill(GER, 31, 1), kill(GER, 32, 2)},
         "<Id>12</Id>" + GER},
        // The first strike takes ships only: Japan's fighter is spared, its transport given.
        {"TheFirstStrikeTakesShips",
         viewDocument("123", BAL + "<BattlePhase>2</BattlePhase><uint32>1</uint32>" + flags
                                 + "<AttackerList/><DefenderList>" + fleet + "</DefenderList>"),
         viewDocument("131", BAL + "<BattlePhase>4</BattlePhase><uint32>1</uint32>"), side("80", BAL, 2, fleet),
         {kill(BAL, 35, 1)}, "<Id>16</Id>" + BAL},
    };
}

class SharedDefenceTest : public ReferenceScriptTest, public ::testing::WithParamInterface<SharedDefence> {};

TEST_P(SharedDefenceTest, GivesOnlyWhatTheAlliesCannotCover)
{
    const SharedDefence& c = GetParam();
    const std::string site = c.closing.substr(c.closing.find("<TerritoryId>"));
    std::vector<ServerStep> steps{sendView(viewDocument("25", "<ActionId>5</ActionId><NationId>4</NationId>")),
                                  sendView(c.start), sendView(c.choosing), sendView(c.first)};
    for (size_t kill = 0; kill < c.kills.size(); ++kill)
        steps.push_back(answer("13"));
    // Every defending unit chosen: the side's choice matches whatever the hits.
    steps.push_back(sendView(side(c.first.find("<Id>77</Id>") != std::string::npos ? "77" : "80", site, 9, "", 9)));
    steps.push_back(answer(c.closing.substr(4, c.closing.find("</Id>") - 4)));
    steps.push_back(sendView(viewDocument(c.start.find("<Id>75</Id>") != std::string::npos ? "47" : "52", site)));
    std::vector<ServerStep> joins = refusals(3);
    joins.push_back(answer("46"));
    std::vector<std::string> expected = c.kills;
    expected.push_back(c.closing);
    EXPECT_EQ(play(steps, joins), expected);
}

INSTANTIATE_TEST_SUITE_P(Robot, SharedDefenceTest, ::testing::ValuesIn(sharedDefences()),
                         [](const ::testing::TestParamInfo<SharedDefence>& info) { return info.param.name; });

} // namespace
