// A robot whose script goes wrong, on the built server beside a player who holds the Axis: the
// robot says why on its output, ends with its code and gives its nations back, and another player
// who joins them is served.

#include "tests/ScopedVariable.h"
#include "tests/e2e/E2eFixture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace test {
namespace {

using namespace std::chrono_literals;
using Id = GameMasterRequestId;

const std::string CONNECTED_LINE = "Connected to game server: release 3.4, version 7.15";
const std::string DISCONNECTED_LINE = "Disconnected from game server.";

// The robot joins the Allies, whose Soviet Union moves first: its research is the game's first
// phase.
const std::string JOIN_THE_ALLIES = "function doStartup() return joinGame('UK', 'US', 'SU') end\n";

struct Case {
    const char* name;
    // The script, from its second line on.
    std::string script;
    // The line the robot ends its play with, before it disconnects ("%SCRIPT%" for the script's
    // path); none when it says nothing of its own.
    std::optional<std::string> line;
    int exitCode;
    // The robot runs with little memory.
    bool littleMemory = false;
    // The robot's research keeps the game waiting until the player closes it and opens another.
    bool playerClosesTheGame = false;
};

std::vector<Case> cases()
{
    return {
        {"RaisesInAPhase", "function doShutdown() end\nfunction doResearch(nation) error('no luck ' .. nation) end",
         "Script %SCRIPT% failed in doResearch: %SCRIPT%:3: no luck SU", 10},
        // Each string twice as long as the one before, until there is no memory for the next.
        {"RunsOutOfMemory", "function doResearch(nation) local s = 'x' while true do s = s .. s end end",
         "Script %SCRIPT% failed in doResearch: not enough memory", 10, true},
        {"HasNoShutdown", "function doResearch(nation) end", "attempt to call a nil value", 0, false, true},
    };
}

std::string withPath(const std::string& text, const std::string& path)
{
    std::string result = text;
    const std::string mark = "%SCRIPT%";
    for (size_t at; (at = result.find(mark)) != std::string::npos;)
        result.replace(at, mark.size(), path);
    return result;
}

// The program's exit code once it has ended; none when it still runs after the patience.
std::optional<int> endOf(ProgramRun& program, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int code = program.poll();
    for (; code == -1 && std::chrono::steady_clock::now() < deadline; code = program.poll())
        std::this_thread::sleep_for(10ms);
    return code == -1 ? std::nullopt : std::optional<int>(code);
}

bool hasKind(const std::vector<std::string>& views, const ViewRequestId& kind)
{
    for (const std::string& view : views)
        if (viewKind(view) == kind.value())
            return true;
    return false;
}

class FailingRobotTest : public E2eTest, public ::testing::WithParamInterface<Case> {
protected:
    // Little memory for the robot: its address space is limited once it runs. The sanitizers
    // reserve far more address space than any such limit would leave, so under them a limit of
    // their own on one allocation, given to the robot as it starts, stands in for it.
    static std::optional<ScopedVariable> sanitizersMemoryLimit([[maybe_unused]] bool little)
    {
#if defined(__SANITIZE_ADDRESS__)
        if (little) {
            const char* options = std::getenv("ASAN_OPTIONS");
            return std::make_optional<ScopedVariable>(
                "ASAN_OPTIONS", std::string(options ? options : "") + ":allocator_may_return_null=1:max_allocation_size_mb=32");
        }
#endif
        return std::nullopt;
    }
    static void limitAddressSpace([[maybe_unused]] pid_t pid)
    {
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit limit{128 << 20, 128 << 20};
        ASSERT_EQ(::prlimit(pid, RLIMIT_AS, &limit, nullptr), 0);
#endif
    }
};

TEST_P(FailingRobotTest, EndsAndAnotherPlayerIsServedInItsPlace)
{
    const Case& c = GetParam();
    m_server = startServer();
    auto player = client("player", Transport::PORT);
    ASSERT_TRUE(player->ask(Id::NEW_GAME).accepted());
    ASSERT_TRUE(player->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());

    const std::string script = m_logs.path() + "/robot.lua";
    std::ofstream(script) << JOIN_THE_ALLIES << c.script;
    std::optional<ProgramRun> robot;
    {
        const auto limit = sanitizersMemoryLimit(c.littleMemory);
        robot.emplace(ZEL_LUA, std::vector<std::string>{script}, m_logs.path() + "/robot.txt");
    }
    if (c.littleMemory) {
        ASSERT_NO_FATAL_FAILURE(limitAddressSpace(robot->pid()));
    }
    if (c.playerClosesTheGame) {
        bool started = false;
        for (const auto deadline = std::chrono::steady_clock::now() + 20s;
             !started && std::chrono::steady_clock::now() < deadline;)
            started = hasKind(player->views(), ViewRequestId::START_GAME);
        ASSERT_TRUE(started) << robot->errors();
        ASSERT_TRUE(player->ask(Id::CLOSE_GAME).accepted());
        ASSERT_TRUE(player->ask(Id::NEW_GAME).accepted());
        ASSERT_TRUE(player->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    }
    EXPECT_EQ(endOf(*robot, 20s), std::optional<int>(c.exitCode)) << robot->errors();
    std::vector<std::string> lines;
    while (const auto line = robot->nextLine(1s))
        lines.push_back(*line);
    std::vector<std::string> expected{CONNECTED_LINE};
    if (c.line)
        expected.push_back(withPath(*c.line, script));
    expected.push_back(DISCONNECTED_LINE);
    EXPECT_EQ(lines, expected);

    auto newcomer = client("newcomer", Transport::TCP);
    const Exchange joined = newcomer->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    EXPECT_TRUE(joined.accepted()) << "the robot's nations are free";
    EXPECT_TRUE(hasKind(joined.views, ViewRequestId::START_GAME)) << "the game goes on with the newcomer";
}

INSTANTIATE_TEST_SUITE_P(Scripts, FailingRobotTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace test
