// A team split between a human and the reference robot, as "Configure Players" sets it up: the
// human's client opens the game and joins Germany and the Allies, the robot comes for Japan.

#include "tests/e2e/E2eFixture.h"

#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <thread>

namespace test {
namespace {

using Id = GameMasterRequestId;
using View = ViewRequestId;

const std::vector<uint32_t> HUMAN_NATIONS{1, 4, 5, 6};
constexpr uint32_t JAPAN = 2, SOVIET_UNION = 6, RESEARCH = 2;

class MixedTeamTest : public E2eTest {
protected:
    // The human's nation whose turn it is passes it phase by phase; in the robot's turns the
    // human defends: it chooses the casualties its side's view asks for and fires back. Only the
    // last view of a battle's defenders among those that came is the battle as it is now.
    void answer(const std::vector<std::string>& views)
    {
        static const std::regex TURN("<Id>25</Id><ActionId>([0-9]+)</ActionId><NationId>([0-9]+)</NationId>");
        static const std::regex SIDE("<Id>[0-9]+</Id><TerritoryId>([0-9]+)</TerritoryId><uint32>([0-9]+)</uint32>"
                                     "<uint32>([0-9]+)</uint32><Alive>(.*?)</Alive><Dead>(.*?)</Dead>");
        static const std::regex SITE("<Id>[0-9]+</Id><TerritoryId>([0-9]+)</TerritoryId>");
        std::vector<std::optional<std::smatch>> sides;
        std::map<uint32_t, size_t> latest;
        for (const std::string& view : views) {
            const uint32_t kind = viewKind(view).value_or(0);
            sides.push_back(kind == View::UPDATE_LAND_BATTLE_DEFENDER.value() || kind == View::UPDATE_SEA_BATTLE_DEFENDER.value()
                                ? found(view, SIDE)
                                : std::nullopt);
            if (sides.back())
                latest[number((*sides.back())[1])] = sides.size() - 1;
        }
        for (size_t index = 0; index < views.size(); ++index) {
            const std::string& view = views[index];
            const uint32_t kind = viewKind(view).value_or(0);
            // A battle may begin with the defence's antiaircraft fire.
            const bool begun = kind == View::START_LAND_BATTLE.value() || kind == View::START_SEA_BATTLE.value()
                            || kind == View::START_RAID_BATTLE.value();
            auto site = begun ? found(view, SITE) : std::nullopt;
            if (site)
                defend(number((*site)[1]), 0, 0, "", "");
            auto turn = kind == View::UPDATE_TURN.value() ? found(view, TURN) : std::nullopt;
            if (turn) {
                roundsBegun += number((*turn)[1]) == RESEARCH && number((*turn)[2]) == SOVIET_UNION && nation != SOVIET_UNION;
                nation = number((*turn)[2]);
            }
            const auto& side = sides[index];
            if (side && latest[number((*side)[1])] == index)
                defend(number((*side)[1]), number((*side)[2]), number((*side)[3]), (*side)[4], (*side)[5]);
        }
    }

    // A choice made before the battle went on may be more than its hits: the casualties over them
    // come back first.
    void defend(uint32_t site, uint32_t hits, uint32_t chosen, const std::string& alive, const std::string& dead)
    {
        const std::string at = field("TerritoryId", site);
        choose(Id::RESURRECT_DEFENDER, at, dead, chosen - std::min(hits, chosen));
        choose(Id::KILL_DEFENDER, at, alive, hits - std::min(hits, chosen));
        send(Id::FIRE_DEFENDER, at);
        send(Id::REMOVE_CASUALTIES, at);
        send(Id::END_WITHDRAW, at);
    }

    // Names units of the stacks, one stack after the other, until there are that many.
    void choose(const GameMasterRequestId& request, const std::string& at, const std::string& stacks, uint32_t units)
    {
        static const std::regex STACK("<UnitId>([0-9]+)</UnitId><UnitType>[0-9]+</UnitType><NationId>[0-9]+</NationId>"
                                      "<uint32>([0-9]+)</uint32>");
        for (auto it = std::sregex_iterator(stacks.begin(), stacks.end(), STACK); it != std::sregex_iterator() && units > 0;
             ++it) {
            const uint32_t count = std::min(number((*it)[2]), units);
            if (send(request, at + field("UnitId", number((*it)[1])) + field("uint32", count)).accepted())
                units -= count;
        }
    }

    // The views of the human's own requests are answered with the others.
    Exchange send(const GameMasterRequestId& request, const std::string& body = "")
    {
        Exchange exchange = human->ask(request, body);
        pending.insert(pending.end(), exchange.views.begin(), exchange.views.end());
        return exchange;
    }
    std::vector<std::string> arrived()
    {
        std::vector<std::string> views = std::move(pending);
        pending.clear();
        const std::vector<std::string> more = human->views();
        views.insert(views.end(), more.begin(), more.end());
        return views;
    }

    std::unique_ptr<ProbeClient> human;
    std::vector<std::string> pending;
    uint32_t nation = 0;
    int roundsBegun = 0;
};

TEST_F(MixedTeamTest, GermanyHumanAndJapanRobotPlayARound)
{
    // The robot's turns take a while under the sanitizers.
    Watchdog round{240};
    m_server = startServer();
    ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
    ASSERT_EQ(echo.wait(), 0) << echo.errors();
    human = client("human", Transport::PORT);
    ASSERT_TRUE(human->ask(Id::NEW_GAME).accepted());
    ASSERT_TRUE(human->ask(Id::JOIN_GAME, nationList(HUMAN_NATIONS)).accepted());
    while (m_server->program().nextLine(std::chrono::milliseconds(500))) {
    }
    ProgramRun robot(ZEL_LUA, {ZEL_REFERENCE_SCRIPT}, m_logs.path() + "/robot.txt");

    std::vector<std::string> requests;
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    while (roundsBegun < 2 && std::chrono::steady_clock::now() < deadline) {
        while (const auto line = m_server->program().nextLine(std::chrono::milliseconds(1)))
            if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos)
                requests.push_back(*line);
        const std::vector<std::string> views = arrived();
        for (const std::string& view : views)
            started = started || viewKind(view) == View::START_GAME.value();
        answer(views);
        if (started && nation != JAPAN)
            send(Id::END_ACTION);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(started) << "the robot joined Japan";
    std::string last;
    for (size_t i = requests.size() > 12 ? requests.size() - 12 : 0; i < requests.size(); ++i)
        last += requests[i] + "\n";
    EXPECT_EQ(roundsBegun, 2) << "the round ended with the Soviet research of the second; nation " << nation
                              << ", the last requests:\n" << last;
    for (const std::string& request : requests)
        EXPECT_EQ(request.find("<Type>GameMasterRequest</Type><Id>23</Id>"), std::string::npos)
            << "no new game over the waiting one: " << request;
    ASSERT_TRUE(human->ask(Id::QUIT_GAME).accepted());
    human->finish();
    EXPECT_EQ(robot.wait(), 0) << robot.errors();
    EXPECT_EQ(m_server->program().wait(), 0);
}

} // namespace
} // namespace test
