#pragma once

#include "foundation/ids/NationId.h"
#include "server/model/Nation.h"
#include "server/model/ValueRange.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class ByteBuffer;
class RequestDispatcher;
class ViewRequest;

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

    // Formats the view as a document and sends it on the player's connection; what the
    // formatting or the transport throws passes on.
    virtual void sendViewRequest(const ViewRequest& view) = 0;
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
    // The view's document, ready for reading. Throws std::bad_alloc.
    std::unique_ptr<ByteBuffer> formatViewRequest(const ViewRequest& view) const;

private:
    RequestDispatcher* m_dispatcher;
    std::vector<NationId> m_nations;
    bool m_connected = false;
};
