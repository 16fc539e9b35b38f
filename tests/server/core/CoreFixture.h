#pragma once

#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"
#include "server/core/GameMaster.h"
#include "server/core/GamePlayer.h"
#include "server/core/GameSession.h"
#include "server/core/GameTurn.h"
#include "server/requests/GameMasterRequestId.h"
#include "tests/support/RequestBodies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EndActionResponse;
class Referee;

// Every delivery and every response, in the order they happened: "A OpenView", "B response 61".
using Journal = std::vector<std::string>;

// A client of the server with no transport: its requests go through the GameMaster as a
// connection's arrivals do, and it keeps the kind of every view it gets. Told to fail, its
// sends throw as a lost connection does.
class Client : public GamePlayer {
public:
    Client(GameMaster& gameMaster, std::string name, Journal& journal, bool local);
    ~Client() override;

    struct Reply {
        bool answered = false;
        bool accepted = false;
        uint32_t reason = 0;
        std::string document;
    };

    void sendViewRequest(const ByteBuffer& document) override;
    bool isLocal() const override { return m_local; }

    // The request document of that number and body, handled as one arrival.
    Reply ask(uint32_t id, const std::string& body = "");
    // A whole document as it came over the connection.
    Reply deliver(const std::string& document);
    void failSends() { m_failing = true; }
    // The kinds of the views received since the last call.
    std::vector<std::string> takeViews();

private:
    GameMaster& m_gameMaster;
    std::string m_name;
    Journal& m_journal;
    bool m_local;
    bool m_failing = false;
    std::vector<std::string> m_views;
};

// What the turns of a test did: "start 6 2", "beginMove", "stale" (a turn used after release).
struct TurnLog {
    std::vector<std::string> entries;
    // Run by the turn in place of its own reaction to EndAction.
    std::function<void(GameSession&, EndActionResponse&)> onEndAction;
};

// A turn whose phases take a few requests: start enters the phase and tells the players in a
// chat line; EndAction moves to the next phase; BeginMove, FireDefender and SaveGame are
// accepted. What it does is written in the log.
class ScriptedTurn : public GameTurn {
public:
    ScriptedTurn(GameSession& session, TurnLog& log);
    ~ScriptedTurn() override;

    Referee& referee() override { return *m_referee; }
    void start(const ActionId& action) override;
    const ActionId& currentAction() const override;

    void beginMove(GamePlayer* sender, const BeginMoveRequest& request, BeginMoveResponse& response) override;
    void endAction(GamePlayer* sender, const EndActionRequest& request, EndActionResponse& response) override;
    void fireDefender(GamePlayer* sender, const FireDefenderRequest& request, FireDefenderResponse& response) override;
    void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) override;

private:
    GameSession& m_session;
    TurnLog& m_log;
    std::unique_ptr<Referee> m_referee;
    std::optional<ActionId> m_action;
    bool m_alive = true;
};

inline uint32_t id(const GameMasterRequestId& request)
{
    return request.value();
}

using test::connectBody;
using test::nationList;
using test::textBody;

// A GameMaster whose games play scripted turns, with clients that connect on demand.
class CoreTest : public ::testing::Test {
protected:
    CoreTest();

    // A client taken on by the GameMaster; connected unless told otherwise.
    std::shared_ptr<Client> client(const std::string& name, bool local = false, bool connect = true);
    // A new game joined by the clients, each with its nations; the last join starts it.
    void newGameJoinedBy(const std::vector<std::pair<std::shared_ptr<Client>, std::vector<uint32_t>>>& seats);
    GameSession* session() const { return gameMaster.getSession(); }

    Journal journal;
    TurnLog turns;
    GameMaster gameMaster;
};
