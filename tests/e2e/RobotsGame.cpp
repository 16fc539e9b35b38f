/*
 * Starts the server, turns its echo on, has a host client open the game and only then launches the
 * robots. Setup stops at the first step that fails and keeps the reason, leaving the robots and
 * perhaps the host unmade, so the start failure must be looked at before anything else is used.
 * The caller then follows the echo with play, may save from inside its callback, and ends with
 * quit, which reads on where play stopped.
 */
#include "tests/e2e/RobotsGame.h"

#include "foundation/ids/ReasonId.h"

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

namespace test {

namespace {

// Hands its argument back so that the directory can be made within the initializer of m_server,
// before the server is given it.
const std::string& madeDirectory(const std::string& directory)
{
    std::filesystem::create_directories(directory);
    return directory;
}

} // namespace

RobotsGame::RobotsGame(const std::string& directory, bool echoAll, const std::string& secondScript)
    : m_server(madeDirectory(directory))
{
    if (m_server.tcpPort() == 0) {
        m_startFailure = "no server: " + m_server.program().errors();
        return;
    }
    const char* log = echoAll ? "STARTLOG SERVER VIEW" : "STARTLOG VIEW";
    ProgramRun echo(ZEL_REXX, {"DIZOVEROR", log}, directory + "/rexx.txt");
    if (echo.wait() != 0) {
        m_startFailure = "no view echo: " + echo.errors();
        return;
    }
    // The game is open before the robots come, so each joins one side of it.
    m_host = std::make_unique<ProbeClient>(directory, "host", Transport::PORT, m_server.tcpPort());
    if (!m_host->connect() || !m_host->ask(GameMasterRequestId::NEW_GAME).accepted()) {
        m_startFailure = "no game: " + m_host->program().errors();
        return;
    }
    for (int index = 0; index < ROBOTS; ++index) {
        const std::string script = index == 1 && !secondScript.empty() ? secondScript : ZEL_REFERENCE_SCRIPT;
        m_robots[index] = std::make_unique<ProgramRun>(ZEL_LUA, std::vector<std::string>{script},
                                                       directory + "/robot-" + std::to_string(index + 1) + ".txt");
    }
}

GameWatch RobotsGame::play(int rounds, const RoundBegun& roundBegun, std::vector<std::string>* echo)
{
    static const std::regex TURN("<Id>25</Id><ActionId>([0-9]+)</ActionId><NationId>([0-9]+)</NationId>");
    GameWatch watch;
    std::string phase;
    // With rounds 2 the loop goes on at counts 0, 1 and 2 and ends once round 3 has begun and its
    // callback has run.
    while (watch.roundsBegun <= rounds && !watch.won) {
        const auto line = m_server.program().nextLine(std::chrono::seconds(30));
        if (!line) {
            watch.stalled = true;
            break;
        }
        if (echo)
            echo->push_back(*line);
        const auto kind = viewKind(*line);
        watch.won = kind == ViewRequestId::STOP_GAME.value();
        std::smatch match;
        if (kind == ViewRequestId::UPDATE_TURN.value() && std::regex_search(*line, match, TURN)) {
            const std::string now = match[1].str() + "/" + match[2].str();
            // The echo repeats a turn view for each player, so only a change to "2/6", the Soviet
            // research, counts as a new round.
            if (now != phase && now == "2/6") {
                ++watch.roundsBegun;
                if (roundBegun)
                    roundBegun(watch.roundsBegun);
            }
            phase = now;
        }
    }
    return watch;
}

Exchange RobotsGame::save(const std::string& path)
{
    for (;;) {
        Exchange answer = m_host->ask(GameMasterRequestId::SAVE_GAME, saveBody(path));
        // A missing response also ends the loop, and is tested first because reasonOf needs one to
        // read.
        if (answer.accepted() || !answer.response || reasonOf(*answer.response) != ReasonId::BATTLE_IN_PROGRESS.value())
            return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool RobotsGame::quit(std::vector<std::string>* echo)
{
    const bool accepted = m_host->ask(GameMasterRequestId::QUIT_GAME).accepted();
    // A port client lets the server finish by leaving once it has heard of the end.
    m_host->finish();
    if (echo) {
        while (auto line = m_server.program().nextLine())
            echo->push_back(std::move(*line));
    }
    return accepted;
}

} // namespace test
