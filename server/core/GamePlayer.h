#pragma once

#include "foundation/NationId.h"
#include "server/model/Nation.h"
#include "server/model/ValueRange.h"

#include <algorithm>
#include <utility>
#include <vector>

// The nations of one player, first to last; next yields a reference into the player's list.
using NationIterator = ValueRange<std::vector<NationId>::const_iterator, YieldReference>;

// A connected client, as the battles and the request dispatcher see it: which nations it plays
// and whether its ConnectRequest was accepted.
class GamePlayer {
public:
    explicit GamePlayer(std::vector<NationId> nations) : m_nations(std::move(nations)) {}

    bool playsNation(const Nation* nation) const
    {
        return std::find(m_nations.begin(), m_nations.end(), nation->nationId()) != m_nations.end();
    }
    NationIterator getNations() const { return {m_nations.begin(), m_nations.end()}; }

    bool isConnected() const { return m_connected; }
    void setConnected() { m_connected = true; }

private:
    std::vector<NationId> m_nations;
    bool m_connected = false;
};
