#include "ViewFanOut.h"

#include "server/core/GamePlayer.h"

#include <algorithm>
#include <utility>

void ViewFanOut::send(GamePlayer& player, const ViewRequest& view)
{
    if (!player.isConnected() || hasFailed(player))
        return;
    try {
        player.sendViewRequest(view);
    } catch (...) {
        m_failed.push_back(&player);
    }
}

void ViewFanOut::sendToEach(Players players, const ViewRequest& view)
{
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
