#pragma once

#include "foundation/NationId.h"
#include "server/model/Nation.h"
#include "server/model/ValueRange.h"

#include <algorithm>
#include <utility>
#include <vector>

class ViewRequest;

// The nations of one player, first to last; next yields a reference into the player's list.
using NationIterator = ValueRange<std::vector<NationId>::const_iterator, YieldReference>;

// A player of the game: which nations it plays, whether it is connected, and the end of its
// connection that views go out on (one for each transport).
class GamePlayer {
public:
    // Not connected.
    explicit GamePlayer(std::vector<NationId> nations) : m_nations(std::move(nations)) {}
    virtual ~GamePlayer() = default;

    // Formats the view as a document and sends it on the player's connection; what the
    // formatting or the transport throws passes on.
    virtual void sendViewRequest(const ViewRequest& view) = 0;

    bool isConnected() const { return m_connected; }
    void setConnected() { m_connected = true; }
    void clearConnected() { m_connected = false; }

    bool playsNation(const Nation* nation) const
    {
        return std::find(m_nations.begin(), m_nations.end(), nation->nationId()) != m_nations.end();
    }
    NationIterator getNations() const { return {m_nations.begin(), m_nations.end()}; }

private:
    std::vector<NationId> m_nations;
    bool m_connected = false;
};
