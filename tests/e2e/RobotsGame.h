#pragma once

// A robots-only game on the built Zel-Server: two Zel-Lua robots running the reference script
// join a game a local zel-probe host opened, and the game is followed through the server's view
// echo. The caller sets the environment the programs need (private port directory, free TCP
// port, data folder, dice seed); every program is stopped by its pid at the end.

#include "tests/e2e/E2eSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// What following the game saw.
struct GameWatch {
    int roundsBegun = 0;
    bool won = false;
    bool stalled = false;
};

class RobotsGame {
public:
    static constexpr int ROBOTS = 2;
    // Called as a round begins (the turn passes to the first nation's research), from round 1.
    using RoundBegun = std::function<void(int round)>;

    // Starts the server with its view echo on (and its echo of requests and responses with
    // echoAll), opens a game from the host and starts the robots, writing the programs' output
    // into files in the directory (made when missing). The second robot runs secondScript when
    // one is given, else both run the reference script.
    explicit RobotsGame(const std::string& directory, bool echoAll = false, const std::string& secondScript = {});

    // Why the game could not be set up; empty when it was.
    const std::string& startFailure() const { return m_startFailure; }
    ProgramRun& server() { return m_server.program(); }
    ProbeClient& host() { return *m_host; }
    ProgramRun& robot(int index) { return *m_robots[index]; }

    // Follows the echo until the round after the last of the rounds begins or the game is won;
    // stalled when no view came for 30 seconds. The server's echo lines go into echo when given.
    GameWatch play(int rounds, const RoundBegun& roundBegun = {}, std::vector<std::string>* echo = nullptr);
    // Saves the game into the file as the host. No game is saved while a battle is fought, and
    // the robots play on meanwhile: such a refusal is asked again until the battle is over. The
    // last answer; its response is none when the probe heard none.
    Exchange save(const std::string& path);
    // QuitGame from the host; whether it was accepted. The host then leaves, so the server
    // ends; the rest of its echo goes into echo when given.
    bool quit(std::vector<std::string>* echo = nullptr);

private:
    ServerRun m_server;
    std::unique_ptr<ProbeClient> m_host;
    std::unique_ptr<ProgramRun> m_robots[ROBOTS];
    std::string m_startFailure;
};

} // namespace test
