// A land defence shared by two players on the built Zel-Server: each defending player chooses
// and takes back only its own units, and the defence fires once the side's whole choice matches
// the hits, capped at all its units, whoever fires; beside the reference robot, a human covers
// what the robot leaves to it.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/SharedDefence.h"

#include "foundation/ids/BattlePhase.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <thread>

namespace test {
namespace {

using namespace std::chrono_literals;
using Id = GameMasterRequestId;
using View = ViewRequestId;

constexpr uint32_t DEFENDING_UNITS = 3;

uint32_t unitsIn(const std::vector<SideStack>& stacks)
{
    uint32_t units = 0;
    for (const SideStack& stack : stacks)
        units += stack.count;
    return units;
}

// The hits a side must take: all it has when it has fewer units than hits.
uint32_t capped(const SideShown& side)
{
    return std::min(side.hits, unitsIn(side.alive) + side.chosen);
}

// A stack of that nation in the list, picked by the number; 0 when the nation has none.
uint32_t stackOf(const std::vector<SideStack>& stacks, uint32_t nation, uint32_t pick)
{
    std::vector<uint32_t> own;
    for (const SideStack& stack : stacks)
        if (stack.nation == nation)
            own.push_back(stack.unit);
    return own.empty() ? 0 : own[pick % own.size()];
}

class SharedDefenceFixture : public E2eTest {
protected:
    explicit SharedDefenceFixture(const char* diceSeed) { ::setenv("ZEL_DICE_SEED", diceSeed, 1); }
    ~SharedDefenceFixture() override { ::unsetenv("ZEL_DICE_SEED"); }

    // The server, the Axis player and the game opened from the save folder, the Axis joined.
    void openTheGame(Transport axisTransport)
    {
        m_server = startServer();
        std::filesystem::create_directories(savesFolder());
        std::filesystem::permissions(savesFolder(), std::filesystem::perms::owner_all);
        // A remote player names a game of the save folder, a local one its path.
        const std::string path = writeSharedDefenceGame(savesFolder());
        axis = client("axis", axisTransport);
        const Exchange opened
            = axis->ask(Id::OPEN_GAME, textBody(axisTransport == Transport::TCP ? "shared-defence.zel" : path));
        ASSERT_TRUE(opened.accepted()) << opened.response.value_or("no response");
        ASSERT_TRUE(axis->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    }

    // Keeps the sides as the views show them.
    void see(const std::vector<std::string>& views)
    {
        for (auto [kind, shown] : {std::pair{&View::UPDATE_LAND_BATTLE_DEFENDER, &defenders},
                                   std::pair{&View::UPDATE_LAND_BATTLE_ATTACKER, &attackers}}) {
            const SideShown side = lastSide(views, *kind);
            if (side.shown)
                *shown = side;
        }
    }
    // The player's request; the views it brought are seen.
    Exchange ask(ProbeClient& player, const GameMasterRequestId& request, const std::string& body)
    {
        Exchange exchange = player.ask(request, body);
        see(exchange.views);
        return exchange;
    }

    // The attacker's step of the battle as it stands: fire, or its casualties removed, or the
    // end; false when the battle waits for the defence.
    bool attackerStep(uint32_t phase)
    {
        if (phase == BattlePhase::ATTACKER_FIRES.value())
            return ask(*axis, Id::FIRE_ATTACKER, atSite()).accepted();
        if (phase == BattlePhase::STOP.value()) {
            ended = ask(*axis, Id::END_BATTLE, atSite()).accepted();
            return ended;
        }
        if (phase != BattlePhase::REMOVE_CASUALTIES.value())
            return false;
        see(axis->views());
        uint32_t toTake = std::min(attackers.hits, unitsIn(attackers.alive));
        for (const SideStack& stack : std::vector<SideStack>(attackers.alive)) {
            const uint32_t count = std::min(stack.count, toTake);
            const std::string body = atSite() + field("UnitId", stack.unit) + field("uint32", count);
            if (count > 0 && ask(*axis, Id::KILL_ATTACKER, body).accepted())
                toTake -= count;
        }
        return ask(*axis, Id::REMOVE_CASUALTIES, atSite()).accepted();
    }

    uint32_t battlePhase()
    {
        static const std::regex PHASE("<BattlePhase>([0-9]+)</BattlePhase>");
        const std::string state = ask(*axis, Id::GET_BATTLE_STATE, atSite()).response.value_or("");
        auto phase = found(state, PHASE);
        return phase ? number((*phase)[1]) : 0;
    }

    // The units of the nation standing in the site on the board.
    uint32_t unitsAtSite(uint32_t nation)
    {
        const std::string site = territoryIn(ask(*axis, Id::GET_GAME_MAP, "").response.value_or(""), SHARED_SITE);
        static const std::regex STACK("<Unit><UnitId>[0-9]+</UnitId><UnitType>[0-9]+</UnitType><NationId>([0-9]+)"
                                      "</NationId><uint32>([0-9]+)</uint32>");
        uint32_t units = 0;
        for (auto it = std::sregex_iterator(site.begin(), site.end(), STACK); it != std::sregex_iterator(); ++it)
            units += number((*it)[1]) == nation ? number((*it)[2]) : 0;
        return units;
    }

    std::unique_ptr<ProbeClient> axis;
    SideShown defenders;
    SideShown attackers;
    bool ended = false;
};

// Random walks of the British and the American players: each chooses and takes back its own
// units in random order, is refused the other's, and either tries to fire along the way. The
// fire is accepted exactly when the side's choice matches the capped hits, and the battle then
// goes on to its end. Each walk begins from the same dice in a fresh server.
struct Walks {
    Transport defenders;
    const char* diceSeed;
};

class SharedDefenceReplayTest : public SharedDefenceFixture, public ::testing::WithParamInterface<Walks> {
protected:
    static constexpr uint32_t WALKS = 6;

    SharedDefenceReplayTest() : SharedDefenceFixture(GetParam().diceSeed) {}

    struct Defender {
        ProbeClient* client;
        uint32_t nation;
    };

    // A fresh server with the game, its three players, and the attack fired at the defence.
    void attack()
    {
        britain.reset();
        america.reset();
        axis.reset();
        m_server.reset();
        ended = false;
        const Transport axisTransport = GetParam().defenders == Transport::PORT ? Transport::TCP : Transport::PORT;
        ASSERT_NO_FATAL_FAILURE(openTheGame(axisTransport));
        britain = client("britain", GetParam().defenders);
        america = client("america", GetParam().defenders);
        ASSERT_TRUE(britain->ask(Id::JOIN_GAME, nationList({BRITAIN})).accepted());
        ASSERT_TRUE(america->ask(Id::JOIN_GAME, nationList(AMERICAN_NATIONS)).accepted());
        see(attackTheSharedSite(*axis));
        ASSERT_TRUE(defenders.shown);
        drain();
    }

    // Every player reads the views it was sent, so none of them piles up.
    void drain()
    {
        for (ProbeClient* player : {axis.get(), britain.get(), america.get()})
            see(player->views());
    }

    // A unit of one's own chosen or taken back, or one of the other's tried: refused.
    void choose(const Defender& player, const Defender& ally, bool kill, bool ours)
    {
        const std::vector<SideStack>& list = kill ? defenders.alive : defenders.dead;
        const uint32_t stack = stackOf(list, (ours ? player : ally).nation, m_random());
        if (stack == 0)
            return;
        const Exchange exchange = ask(*player.client, kill ? Id::KILL_DEFENDER : Id::RESURRECT_DEFENDER, oneOf(stack));
        EXPECT_EQ(exchange.accepted(), ours) << (kill ? "kill " : "take back ") << stack;
        m_takenBack += !kill && ours;
    }

    // A fire: accepted when the side's choice matches the capped hits, else refused for too few
    // or too many.
    bool fire(const Defender& player)
    {
        const uint32_t chosen = defenders.chosen;
        const uint32_t toTake = capped(defenders);
        const Exchange exchange = ask(*player.client, Id::FIRE_DEFENDER, atSite());
        EXPECT_EQ(exchange.accepted(), chosen == toTake) << chosen << " chosen of " << toTake;
        if (chosen != toTake) {
            EXPECT_EQ(reasonOf(exchange.response.value_or("")), chosen < toTake ? 5u : 6u);
            ++m_refusals[chosen < toTake ? 0 : 1];
        }
        return exchange.accepted();
    }

    // One walk to the accepted fire; late in it every step chooses, so each walk reaches the count.
    void walk()
    {
        const Defender players[] = {{britain.get(), BRITAIN}, {america.get(), AMERICA}};
        bool fired = false;
        for (int step = 0; step < 200 && !fired; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int who = static_cast<int>(m_random() % 2);
            const uint32_t action = m_random() % 10;
            const bool late = step >= 60;
            if (action == 0 || (late && defenders.chosen == capped(defenders)))
                fired = fire(players[who]);
            else if (action == 1)
                choose(players[who], players[1 - who], m_random() % 2 == 0, false);
            else if (late && defenders.chosen > capped(defenders))
                choose(players[who], players[1 - who], false, true);
            else
                choose(players[who], players[1 - who], late ? defenders.chosen < capped(defenders) : action <= 5, true);
            drain();
        }
        ASSERT_TRUE(fired);
    }

    // The defence's later rounds: each player gives its own units up to the capped hits, then
    // fires; false when the battle does not wait for the defence.
    bool defenderStep(uint32_t phase)
    {
        if (phase != BattlePhase::DEFENDER_FIRES.value())
            return false;
        drain();
        for (ProbeClient* player : {britain.get(), america.get()}) {
            const uint32_t nation = player == britain.get() ? BRITAIN : AMERICA;
            while (defenders.chosen < capped(defenders)) {
                const uint32_t stack = stackOf(defenders.alive, nation, 0);
                if (stack == 0 || !ask(*player, Id::KILL_DEFENDER, oneOf(stack)).accepted())
                    break;
            }
        }
        return ask(*britain, Id::FIRE_DEFENDER, atSite()).accepted()
            || ask(*america, Id::FIRE_DEFENDER, atSite()).accepted();
    }

    std::unique_ptr<ProbeClient> britain;
    std::unique_ptr<ProbeClient> america;
    std::mt19937 m_random;
    int m_takenBack = 0;
    int m_refusals[2] = {0, 0};
};

TEST_P(SharedDefenceReplayTest, EveryWayToTheCappedCountIsAcceptedAndTheBattleEnds)
{
    uint32_t hits = 0;
    for (uint32_t walk = 1; walk <= WALKS; ++walk) {
        SCOPED_TRACE("walk " + std::to_string(walk));
        m_random.seed(walk);
        ASSERT_NO_FATAL_FAILURE(attack());
        EXPECT_TRUE(hits == 0 || defenders.hits == hits) << "every walk begins from the same dice";
        hits = defenders.hits;
        ASSERT_NO_FATAL_FAILURE(this->walk());
        EXPECT_EQ(defenders.chosen, capped(defenders));
        for (int step = 0; step < 60 && !ended; ++step) {
            const uint32_t phase = battlePhase();
            ASSERT_TRUE(attackerStep(phase) || defenderStep(phase)) << "the battle stands in phase " << phase;
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(unitsAtSite(BRITAIN) + unitsAtSite(AMERICA), unitsIn(defenders.alive))
            << "the defending units lost are off the board";
    }
    EXPECT_GT(m_takenBack, 0) << "the walks took units back";
    EXPECT_GT(m_refusals[0], 0) << "too few were chosen at times";
    if (hits < DEFENDING_UNITS) {
        EXPECT_GT(m_refusals[1], 0) << "too many were chosen at times";
    }
}

// Four hits on the three defending units, and two.
INSTANTIATE_TEST_SUITE_P(Walks, SharedDefenceReplayTest,
                         ::testing::Values(Walks{Transport::PORT, "11"}, Walks{Transport::TCP, "11"},
                                           Walks{Transport::PORT, "29"}, Walks{Transport::TCP, "29"}),
                         [](const ::testing::TestParamInfo<Walks>& info) {
                             return std::string(info.param.defenders == Transport::PORT ? "Port" : "Tcp") + "Dice"
                                 + info.param.diceSeed;
                         });

// A human (a probe) plays the United States and the Soviet Union beside the reference robot,
// which takes the United Kingdom, left free. The human covers the hits the robot leaves to it
// and never fires: the robot fires, once, when the side's choice matches, in every round.
class BesideTheRobotTest : public SharedDefenceFixture, public ::testing::WithParamInterface<const char*> {
protected:
    BesideTheRobotTest() : SharedDefenceFixture(GetParam()) {}

    // Waits until the views the human was sent hold one of that kind.
    bool humanSees(const ViewRequestId& kind)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const std::string& view : human->views())
                if (viewKind(view) == kind.value())
                    return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The human gives one of its own units while the side has hits open; whether it did.
    bool cover()
    {
        see(human->views());
        const uint32_t stack = stackOf(defenders.alive, AMERICA, 0);
        if (defenders.chosen >= capped(defenders) || stack == 0)
            return false;
        return ask(*human, Id::KILL_DEFENDER, oneOf(stack)).accepted();
    }

    std::unique_ptr<ProbeClient> human;
};

TEST_P(BesideTheRobotTest, TheHumanCoversWhatTheRobotLeavesAndTheBattleEnds)
{
    ASSERT_NO_FATAL_FAILURE(openTheGame(Transport::TCP));
    ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
    ASSERT_EQ(echo.wait(), 0) << echo.errors();
    human = client("human", Transport::PORT);
    ASSERT_TRUE(human->ask(Id::JOIN_GAME, nationList(AMERICAN_NATIONS)).accepted());
    ProgramRun robot(ZEL_LUA, {ZEL_REFERENCE_SCRIPT}, m_logs.path() + "/robot.txt");
    ASSERT_TRUE(humanSees(View::START_GAME)) << "the robot joined the United Kingdom";
    see(attackTheSharedSite(*axis));
    ASSERT_TRUE(defenders.shown);
    const uint32_t toTake = capped(defenders);
    const uint32_t americans = SideShown::unitsOf(defenders.alive, AMERICA);

    // The side's choice of the first round, as the views showed it once it matched.
    SideShown firstChoice;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        const uint32_t phase = battlePhase();
        if (!firstChoice.shown && phase == BattlePhase::REMOVE_CASUALTIES.value())
            firstChoice = defenders;
        if (!attackerStep(phase) && !(phase == BattlePhase::DEFENDER_FIRES.value() && cover()))
            std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(ended) << "the battle stands in phase " << battlePhase();
    ASSERT_TRUE(firstChoice.shown);
    EXPECT_EQ(firstChoice.chosen, toTake) << "the dice's hits, capped at the three units, taken";
    EXPECT_EQ(SideShown::unitsOf(firstChoice.dead, AMERICA), std::min(toTake, americans));
    EXPECT_EQ(SideShown::unitsOf(firstChoice.dead, BRITAIN), toTake - std::min(toTake, americans))
        << "the robot gave what the Americans could not";

    // Only the robot fired for the defence, and never before the choice matched.
    int fires = 0;
    bool firing = false;
    while (const auto line = m_server->program().nextLine(500ms)) {
        if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos) {
            firing = line->find("<Type>GameMasterRequest</Type><Id>12</Id>") != std::string::npos;
            fires += firing;
        } else if (firing && line->find("<Type>GameMasterResponse</Type>") != std::string::npos) {
            EXPECT_TRUE(isAccepted(*line)) << *line;
            firing = false;
        }
    }
    EXPECT_GT(fires, 0);
    ASSERT_TRUE(human->ask(Id::QUIT_GAME).accepted());
    human->finish();
    EXPECT_EQ(robot.wait(), 0) << robot.errors();
}

// Four hits: the robot gives its one unit beside the two American ones; two: it gives none.
INSTANTIATE_TEST_SUITE_P(Dice, BesideTheRobotTest, ::testing::Values("11", "29"));

} // namespace
} // namespace test
