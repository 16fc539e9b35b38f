#pragma once

#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/NationId.h"
#include "server/model/Nation.h"
#include "server/model/ValueRange.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class RequestDispatcher;

// The nations of one player, first to last; next yields a reference into the player's list.
using NationIterator = ValueRange<std::vector<NationId>::const_iterator, YieldReference>;

// One client of the server: which nations it plays, whether it is connected, how its request
// documents are answered, and the end of its connection that views go out on (one for each
// transport).
class GamePlayer {
public:
    // Not connected, no nations. The dispatcher answers the player's requests; a player that is
    // seated by hand and never sends one has none.
    explicit GamePlayer(RequestDispatcher* dispatcher) : m_dispatcher(dispatcher) {}
    virtual ~GamePlayer() = default;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    // Sends a view's document on the player's connection (one implementation for each
    // transport), echoed first while view logging is on; every player a view goes to is given
    // the same document. What the transport throws passes on.
    virtual void sendViewRequest(const ByteBuffer& document) = 0;
    // True for a client on this machine (through the local port), which may run the server's
    // own affairs; false for a peer over the network.
    virtual bool isLocal() const { return false; }

    bool isConnected() const { return m_connected; }
    void setConnected() { m_connected = true; }
    void clearConnected() { m_connected = false; }

    bool playsNation(const NationId& nation) const
    {
        return std::find(m_nations.begin(), m_nations.end(), nation) != m_nations.end();
    }
    bool playsNation(const Nation* nation) const { return playsNation(nation->nationId()); }
    uint32_t getNationCount() const { return static_cast<uint32_t>(m_nations.size()); }
    void clearNations() { m_nations.clear(); }
    void addNation(const NationId& nation) { m_nations.push_back(nation); }
    NationIterator getNations() const { return {m_nations.begin(), m_nations.end()}; }

    // Answers one request document (from the buffer's start up to its limit): the response
    // document, or none when the document is not a request. A broken envelope throws
    // (xml_parse_error, xml_read_error, boost::bad_lexical_cast); so does writing the response.
    std::unique_ptr<ByteBuffer> handleRequest(const ByteBuffer& request);
    // The response being made waits for the save of that ticket: it goes out, in its place
    // among this player's responses, once the save's file is written.
    void awaitSave(uint64_t ticket) { m_awaitedSave = ticket; }
    // Sends the response (none: nothing), or keeps it behind a response that waits for its save.
    // Throws std::length_error when too many are kept; what the transport throws passes on.
    void respond(std::unique_ptr<ByteBuffer> response);
    // The save of the ticket is done: its response goes out, refused when the file could not be
    // written, and the responses behind it follow. False when this player awaits no such save.
    // What the transport throws passes on.
    bool completeSave(uint64_t ticket, bool replaced, bool targetExists);

protected:
    // The echo of a view's document while view logging is on.
    static void echoView(const ByteBuffer& document);
    // Sends the response on the player's connection; a player seated by hand sends nothing.
    virtual void sendResponse(ByteBuffer&) {}

private:
    // A response made: 0 when it may go, else the ticket of the save it waits for.
    struct Response {
        uint64_t save;
        std::unique_ptr<ByteBuffer> document;
    };
    void sendReady();

    RequestDispatcher* m_dispatcher;
    std::vector<NationId> m_nations;
    bool m_connected = false;
    uint64_t m_awaitedSave = 0;
    std::deque<Response> m_responses;
};
