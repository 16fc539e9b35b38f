/*
 * Sends a view by finding or formatting its document and passing the bytes to the player. An
 * exception from either step puts the player on the failed list instead of reaching the caller, so
 * a loop over players carries on. Failed players are skipped until takeFailedPlayers hands them
 * over and empties the list.
 */
#include "ViewFanOut.h"

#include "foundation/containers/ByteBuffer.h"
#include "server/core/GamePlayer.h"
#include "server/views/ViewRequest.h"

#include <algorithm>
#include <utility>

ViewFanOut::Broadcast::Broadcast(ViewFanOut& fanOut, const ViewRequest& view) : m_fanOut(fanOut)
{
    m_fanOut.m_broadcasts.push_back({&view, nullptr});
}

ViewFanOut::Broadcast::~Broadcast()
{
    // Removes the last entry, whichever it is, so broadcasts must end in the reverse order of
    // their start, as nested scopes do.
    m_fanOut.m_broadcasts.pop_back();
}

ViewFanOut::ViewFanOut() = default;

ViewFanOut::~ViewFanOut() = default;

void ViewFanOut::send(GamePlayer& player, const ViewRequest& view)
{
    if (!player.isConnected() || hasFailed(player))
        return;
    try {
        std::unique_ptr<ByteBuffer> own;
        player.sendViewRequest(documentOf(view, own));
    } catch (...) {
        m_failed.push_back(&player);
    }
}

void ViewFanOut::sendToEach(Players players, const ViewRequest& view)
{
    const Broadcast once(*this, view);
    for (const auto& player : players)
        send(*player, view);
}

std::vector<GamePlayer*> ViewFanOut::takeFailedPlayers()
{
    return std::exchange(m_failed, {});
}

bool ViewFanOut::hasFailed(const GamePlayer& player) const
{
    return std::find(m_failed.begin(), m_failed.end(), &player) != m_failed.end();
}

// A broadcast lives no longer than the call that is given its view, so no other view can stand
// at that address meanwhile.
const ByteBuffer& ViewFanOut::documentOf(const ViewRequest& view, std::unique_ptr<ByteBuffer>& own)
{
    for (Shared& shared : m_broadcasts)
        if (shared.view == &view) {
            if (!shared.document)
                shared.document = formatViewRequest(view);
            // The document sits on the heap, so the reference holds even when a nested broadcast
            // makes the vector move its entries.
            return *shared.document;
        }
    own = formatViewRequest(view);
    return *own;
}
