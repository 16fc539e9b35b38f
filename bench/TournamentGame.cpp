// One game of the robots' tournament: tournament-game SEED ROUNDS DIRECTORY. The built Zel-Server
// with that dice seed and two Zel-Lua robots running the reference script play to a victory or
// ROUNDS rounds; the game is saved as every round begins and its books are kept from the server's
// echo, written into DIRECTORY/echo.txt. Prints one line of the tournament's table: seed, winner,
// kind of victory, rounds, battles by kind, units bought by type, CPU seconds of the server and
// of the robots, and the checks. Exits 1 when the game stalled or a program failed, 2 when a
// check failed.

#include "tests/e2e/GameLedger.h"
#include "tests/e2e/RobotsGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

const std::map<uint32_t, const char*> UNIT_CODES{{1, "INF"}, {2, "ARM"}, {3, "IC"},  {4, "NIC"},
                                                 {5, "AA"},  {6, "FTR"}, {7, "BMB"}, {8, "BB"},
                                                 {9, "SUB"}, {10, "TRN"}, {11, "AC"}};

using test::cpuOfRun;
using test::seconds;

std::string boughtText(const std::map<uint32_t, uint32_t>& bought)
{
    std::ostringstream text;
    for (const auto& [unitType, count] : bought) {
        const auto code = UNIT_CODES.find(unitType);
        text << (text.tellp() > 0 ? "," : "") << (code == UNIT_CODES.end() ? "?" : code->second) << ":" << count;
    }
    return text.tellp() > 0 ? text.str() : "-";
}

const char* teamName(uint32_t team)
{
    return team == 1 ? "Axis" : team == 2 ? "Allies" : "none";
}

const char* verdictName(uint32_t verdict)
{
    return verdict == 1 ? "capitals" : verdict == 2 ? "economic" : verdict == 0 ? "-" : "other";
}

struct Usage {
    double server = 0;
    double robots = 0;
    bool failed = false;
};

// The programs' CPU once they have ended; failed too when the host's QuitGame was refused.
Usage usageOf(test::RobotsGame& game, bool quit)
{
    Usage usage;
    usage.failed = !quit;
    const auto server = cpuOfRun(game.server());
    usage.server = server.value_or(0);
    usage.failed = usage.failed || !server;
    for (int index = 0; index < test::RobotsGame::ROBOTS; ++index) {
        const auto robot = cpuOfRun(game.robot(index));
        usage.robots += robot.value_or(0);
        usage.failed = usage.failed || !robot;
    }
    return usage;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tournament-game SEED ROUNDS DIRECTORY\n";
        return 1;
    }
    const std::string seed = argv[1];
    const int rounds = std::atoi(argv[2]);
    const std::string directory = std::filesystem::absolute(argv[3]).string();
    const std::string data = directory + "/data";
    const std::string ports = directory + "/ports";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(ports);
    // The server takes only a port directory of its user alone.
    std::filesystem::permissions(ports, std::filesystem::perms::owner_all);
    ::setenv("ZEL_DICE_SEED", seed.c_str(), 1);
    ::setenv("ZEL_TCP_PORT", "0", 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("ZEL_RUNTIME_DIR", ports.c_str(), 1);

    test::RobotsGame game(directory, true);
    if (!game.startFailure().empty()) {
        std::cerr << game.startFailure() << "\n";
        return 1;
    }
    test::GameLedger ledger;
    const test::BookedGame booked = test::playBooked(game, rounds, data, ledger);
    for (const int round : booked.unanswered)
        std::cerr << "round " << round << ": the save had no response\n";
    std::ofstream echo(directory + "/echo.txt");
    for (const std::string& line : booked.echo)
        echo << line << "\n";
    const Usage usage = usageOf(game, booked.quit);
    const test::GameWatch& watch = booked.watch;
    const int played = watch.won ? watch.roundsBegun : std::min(watch.roundsBegun, rounds);
    const auto& battles = ledger.battles();
    const size_t failed = ledger.failures().size() + booked.unanswered.size();
    std::string checks = failed == 0 ? "ok" : std::to_string(failed) + " failed";
    if (watch.stalled)
        checks = "stalled";
    std::printf("%-6s %-7s %-8s %6d %5d %4d %5d %8d  %-44s %7.1f %7.1f  %s\n", seed.c_str(),
                teamName(ledger.winner()), verdictName(ledger.verdict()), played, battles.land, battles.sea,
                battles.raids, battles.landings, boughtText(ledger.bought()).c_str(), usage.server, usage.robots,
                checks.c_str());
    for (const std::string& failure : ledger.failures())
        std::cerr << failure << "\n";
    if (watch.stalled || usage.failed)
        return 1;
    return failed == 0 ? 0 : 2;
}
