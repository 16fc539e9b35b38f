// A robots-only game of a few rounds with scripted dice: the built Zel-Server and two Zel-Lua
// robots running the reference script. Counters in CPU seconds (user + system): per round of
// the server and of each robot, measured from the first round's start to the last one's end,
// and the whole game of the three programs, from their start to their end. A whole game to its
// end or of many rounds, its CPU for each document it moved, beside a bare one-way send of the
// same sizes.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/RobotsGame.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivatePortDirectory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ROUNDS = 3;
constexpr const char* DICE_SEED = "2026";

// The CPU seconds the running process has used so far, from /proc/<pid>/stat.
double cpuSoFar(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's name in parentheses, from the state on: utime and stime
    // are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    for (int field = 0; field < 11; ++field)
        fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

using test::cpuOfRun;
using test::seconds;

// The server, then each robot.
constexpr int PROGRAMS = 1 + test::RobotsGame::ROBOTS;

test::ProgramRun& program(test::RobotsGame& game, int index)
{
    return index == 0 ? game.server() : game.robot(index - 1);
}

const char* const PER_ROUND[PROGRAMS] = {"server_cpu_per_round", "robot1_cpu_per_round", "robot2_cpu_per_round"};

// Plays one game and sets the counters from it; why it could not, or empty.
std::string playGame(test::RobotsGame& game, benchmark::State& state)
{
    if (!game.startFailure().empty())
        return game.startFailure();
    double first[PROGRAMS] = {};
    double last[PROGRAMS] = {};
    const test::GameWatch watch = game.play(ROUNDS, [&](int round) {
        for (int index = 0; index < PROGRAMS; ++index)
            (round == 1 ? first : last)[index] = cpuSoFar(program(game, index).pid());
    });
    if (watch.stalled)
        return "the game stalled";
    if (watch.won)
        return "the game was won before the last round";
    if (!game.quit())
        return "the game was not quit";
    double whole = 0;
    for (int index = 0; index < PROGRAMS; ++index) {
        const auto used = cpuOfRun(program(game, index));
        if (!used)
            return "a program failed";
        whole += *used;
        state.counters[PER_ROUND[index]] = (last[index] - first[index]) / ROUNDS;
    }
    state.counters["game_cpu"] = whole;
    return "";
}

// Where a game of the reference robots, which may go on for hundreds of rounds, is cut short.
constexpr int WHOLE_GAME_ROUNDS = 20;

double threadCpu()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Sends packets of the sizes one way over a local packet socket pair to a child that receives
// them: the CPU seconds of both ends; none when a send failed.
std::optional<double> bareSends(const std::vector<size_t>& sizes)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return std::nullopt;
    const size_t largest = *std::max_element(sizes.begin(), sizes.end());
    const int buffer = static_cast<int>(largest + 64);
    ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    test::ChildProcess child([&] {
        ::close(pair[0]);
        std::vector<char> bytes(largest);
        while (::recv(pair[1], bytes.data(), bytes.size(), 0) > 0) {
        }
        return 0;
    });
    ::close(pair[1]);
    const std::vector<char> bytes(largest, 'x');
    const double start = threadCpu();
    bool sent = true;
    for (size_t size : sizes)
        sent = sent && ::send(pair[0], bytes.data(), size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
    ::close(pair[0]);
    rusage usage{};
    child.wait(&usage);
    if (!sent)
        return std::nullopt;
    return threadCpu() - start + seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Plays a game to its end or through the rounds, with every document echoed, and sets the
// counters from it; why it could not, or empty.
std::string playWholeGame(test::RobotsGame& game, benchmark::State& state)
{
    if (!game.startFailure().empty())
        return game.startFailure();
    std::vector<std::string> echo;
    const test::GameWatch watch = game.play(WHOLE_GAME_ROUNDS, {}, &echo);
    if (watch.stalled)
        return "the game stalled";
    if (!game.quit())
        return "the game was not quit";
    double whole = 0;
    for (int index = 0; index < PROGRAMS; ++index) {
        const auto used = cpuOfRun(program(game, index));
        if (!used)
            return "a program failed";
        whole += *used;
        state.counters[index == 0 ? "server_cpu" : "robots_cpu"] += *used;
    }
    std::vector<size_t> sizes;
    for (const std::string& line : echo)
        sizes.push_back(line.size());
    const auto bare = bareSends(sizes);
    if (!bare || *bare <= 0)
        return "the bare sends failed";
    const auto documents = static_cast<double>(sizes.size());
    state.counters["game_cpu"] = whole;
    state.counters["rounds"] = watch.roundsBegun;
    state.counters["won"] = watch.won ? 1 : 0;
    state.counters["documents"] = documents;
    state.counters["game_us_per_document"] = whole / documents * 1e6;
    state.counters["bare_us_per_document"] = *bare / documents * 1e6;
    state.counters["game_vs_bare"] = whole / *bare;
    return "";
}

// The programs' environment: private ports and data, a free TCP port, the fixed dice.
class GameEnvironment {
public:
    GameEnvironment()
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", m_data.path().c_str(), 1);
        ::setenv("ZEL_DICE_SEED", DICE_SEED, 1);
    }
    ~GameEnvironment()
    {
        ::unsetenv("ZEL_DICE_SEED");
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("ZEL_TCP_PORT");
    }
    std::string logs(int game) const { return m_logs.path() + "/game-" + std::to_string(game); }

private:
    test::PrivatePortDirectory m_ports;
    TemporaryDirectory m_data;
    TemporaryDirectory m_logs;
};

void BM_RobotsGame(benchmark::State& state)
{
    GameEnvironment environment;
    int games = 0;
    for (auto _ : state) {
        test::RobotsGame game(environment.logs(++games));
        if (const std::string failure = playGame(game, state); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

void BM_WholeRobotsGame(benchmark::State& state)
{
    GameEnvironment environment;
    int games = 0;
    for (auto _ : state) {
        test::RobotsGame game(environment.logs(++games), true);
        if (const std::string failure = playWholeGame(game, state); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_RobotsGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WholeRobotsGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
