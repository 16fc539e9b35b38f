#pragma once

#include "foundation/containers/ByteBuffer.h"
#include "server/core/GamePlayer.h"
#include "server/model/GameData.h"
#include "server/model/GameModel.h"
#include "server/views/GuiBridge.h"
#include "server/views/ViewDelivery.h"
#include "server/views/ViewFanOut.h"
#include "server/views/ViewRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The document of a view: the declaration and the envelope, then the given "Id" and body.
inline std::string viewDocument(const std::string& idAndBody)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>ViewRequest</Type>" + idAndBody + "</Zel>";
}

inline std::string textOf(const ByteBuffer& document)
{
    return std::string(reinterpret_cast<const char*>(document.getData()), document.getLimit());
}

inline std::string documentOf(const ViewRequest& view)
{
    return textOf(*formatViewRequest(view));
}

// What a lost connection throws at the sender.
struct lost_connection {};

// A connected player that keeps every document it receives, and names itself in the shared
// journal of deliveries. Told to fail, its sends throw.
class RecordingPlayer : public GamePlayer {
public:
    RecordingPlayer(std::string name, std::vector<std::string>& journal)
        : GamePlayer(nullptr), m_name(std::move(name)), m_journal(journal)
    {
        setConnected();
    }

    void sendViewRequest(const ByteBuffer& document) override
    {
        if (m_failing)
            throw lost_connection();
        m_documents.push_back(textOf(document));
        m_journal.push_back(m_name);
    }

    void failSends() { m_failing = true; }
    // The documents received since the last call.
    std::vector<std::string> take() { return std::exchange(m_documents, {}); }

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
    std::vector<std::string> m_documents;
    bool m_failing = false;
};

// The server core's part in the delivery, as small as the views need: the server's players in
// the order they connected and, while a game session exists, its joined players and whether it
// has started.
class ServerStandIn : public ViewDelivery {
public:
    std::shared_ptr<RecordingPlayer> connect(const std::string& name)
    {
        auto player = std::make_shared<RecordingPlayer>(name, m_journal);
        m_players.push_back(player);
        return player;
    }
    void openSession() { m_session.emplace(); }
    void join(const std::shared_ptr<GamePlayer>& player) { m_session->joined.push_back(player); }
    void startSession() { m_session->started = true; }
    void closeSession() { m_session.reset(); }

    void sendViewRequest(GamePlayer& player, const ViewRequest& view) override { m_fanOut.send(player, view); }
    void broadcastViewRequest(const ViewRequest& view) override
    {
        if (!m_session)
            m_fanOut.sendToEach(m_players, view);
        else if (m_session->started)
            m_fanOut.sendToEach(m_session->joined, view);
    }

    ViewFanOut& fanOut() { return m_fanOut; }
    // The names of the players served since the last call, in the order served.
    std::vector<std::string> takeJournal() { return std::exchange(m_journal, {}); }

private:
    struct Session {
        ViewFanOut::Players joined;
        bool started = false;
    };

    ViewFanOut m_fanOut;
    ViewFanOut::Players m_players;
    std::optional<Session> m_session;
    std::vector<std::string> m_journal;
};

// A board of four territories, in this order:
//   land 49 (Germany, capital, 10), land 8 (United Kingdom, 2), sea 7, land 5 (neutral, impassable).
// The six nations with treasuries 11 to 16 and productions 21 to 26 by NationId, the standard
// turn order (6, 1, 4, 2, 5), no units.
class SmallSetup : public GameData {
public:
    SmallSetup();

    uint32_t nationCount() const override { return static_cast<uint32_t>(m_nations.size()); }
    uint32_t territoryCount() const override { return static_cast<uint32_t>(m_territories.size()); }
    uint32_t borderCount() const override { return 0; }
    uint32_t unitCount() const override { return 0; }
    uint32_t cargoCount() const override { return 0; }
    uint32_t turnOrderCount() const override { return static_cast<uint32_t>(m_turnOrder.size()); }
    const NationRecord* nationRecord(uint32_t index) const override { return &m_nations.at(index); }
    const TerritoryRecord* territoryRecord(uint32_t index) const override { return &m_territories.at(index); }
    const BorderRecord* borderRecord(uint32_t) const override { return nullptr; }
    const UnitRecord* unitRecord(uint32_t) const override { return nullptr; }
    const CargoRecord* cargoRecord(uint32_t) const override { return nullptr; }
    const NationId* turnOrderRecord(uint32_t index) const override { return m_turnOrder.at(index); }

private:
    std::vector<NationRecord> m_nations;
    std::vector<TerritoryRecord> m_territories;
    std::vector<const NationId*> m_turnOrder;
};

// The small board, a server with one connected player ("first") and no game session, and the
// bridge over it.
class ViewTest : public ::testing::Test {
public:
    ViewTest();

    Nation* nation(const NationId& id) { return model.nation(id); }
    Territory* territory(uint32_t id) { return model.territory(TerritoryId(id)); }
    // The documents the first player received since the last call.
    std::vector<std::string> received() { return first->take(); }

    SmallSetup setup;
    GameModel model;
    ServerStandIn server;
    std::shared_ptr<RecordingPlayer> first = server.connect("first");
    GuiBridge bridge{server};
};

// An identifier (a UnitId, a UnitMoveId) as the text of its element.
template <typename Id>
std::string idText(const Id& id)
{
    return std::to_string(id.value());
}

// Fails the deliveries that the rule picks by their number (counting from 1, both paths
// together) and keeps the documents of the others.
class FailingDelivery : public ViewDelivery {
public:
    explicit FailingDelivery(std::function<bool(int)> fails) : m_fails(std::move(fails)) {}

    void sendViewRequest(GamePlayer&, const ViewRequest& view) override { deliver(view); }
    void broadcastViewRequest(const ViewRequest& view) override { deliver(view); }

    std::vector<std::string> delivered;

private:
    void deliver(const ViewRequest& view)
    {
        if (m_fails(++m_calls))
            throw lost_connection();
        delivered.push_back(documentOf(view));
    }

    std::function<bool(int)> m_fails;
    int m_calls = 0;
};
