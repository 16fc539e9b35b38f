// A robots-only game of a few rounds with scripted dice: the built Zel-Server and two Zel-Lua
// robots running the reference script. Counters in CPU seconds (user + system): per round of
// the server and of each robot, measured from the first round's start to the last one's end,
// and the whole game of the three programs, from their start to their end.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/RobotsGame.h"
#include "tests/support/PrivatePortDirectory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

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

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Waits for the program's end: the CPU seconds it used, or none when it failed.
std::optional<double> cpuOfRun(test::ProgramRun& program)
{
    rusage usage{};
    if (program.wait(&usage) != 0)
        return std::nullopt;
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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

void BM_RobotsGame(benchmark::State& state)
{
    test::PrivatePortDirectory ports;
    TemporaryDirectory data;
    TemporaryDirectory logs;
    ::setenv("ZEL_TCP_PORT", "0", 1);
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    ::setenv("ZEL_DICE_SEED", DICE_SEED, 1);
    int games = 0;
    for (auto _ : state) {
        test::RobotsGame game(logs.path() + "/game-" + std::to_string(++games));
        if (const std::string failure = playGame(game, state); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    ::unsetenv("ZEL_DICE_SEED");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("ZEL_TCP_PORT");
}

} // namespace

BENCHMARK(BM_RobotsGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
