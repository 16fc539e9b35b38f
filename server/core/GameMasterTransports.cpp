/*
 * Turns events of the two transports into work on players. A new socket or port is wrapped in a
 * player of its own kind; later events look that player up by its connection and act on it through
 * serve. An event whose connection has no player is dropped.
 */
#include "server/core/GameMaster.h"

#include "foundation/containers/ByteBuffer.h"
#include "server/core/ClientPort.h"
#include "server/core/ClientSocket.h"
#include "server/core/PortGamePlayer.h"
#include "server/core/SocketGamePlayer.h"

namespace {

// The cast skips players of the other transport. The shared pointer returned keeps the player
// alive while it is served, even if it is dropped from the list meanwhile.
template <typename Player, typename Match>
std::shared_ptr<Player> findPlayer(const GameMaster::Players& players, Match matches)
{
    for (const auto& held : players) {
        auto player = std::dynamic_pointer_cast<Player>(held);
        if (player && matches(*player))
            return player;
    }
    return nullptr;
}

} // namespace

void GameMaster::socketAccepted(std::shared_ptr<ClientSocket> socket)
{
    addPlayer(std::make_shared<SocketGamePlayer>(&getDispatcher(), std::move(socket)));
}

// A connection whose player has gone leaves its frame untaken, and the socket closes itself.
void GameMaster::socketReady(Socket& socket)
{
    if (const auto player = findSocketPlayer(socket))
        serve(*player, [&] { player->receive(); });
}

void GameMaster::portConnected(std::shared_ptr<ClientPort> port)
{
    addPlayer(std::make_shared<PortGamePlayer>(&getDispatcher(), std::move(port)));
}

void GameMaster::portMessage(ClientPort& port, std::unique_ptr<ByteBuffer> document)
{
    // The document moves on only when the player receives it; with no player found it is freed on
    // return.
    if (const auto player = findPortPlayer(port))
        serve(*player, [&] { player->receive(std::move(document)); });
}

void GameMaster::portDisconnected(ClientPort& port)
{
    if (const auto player = findPortPlayer(port))
        serve(*player, [&] { dropPlayer(*player); });
}

std::shared_ptr<SocketGamePlayer> GameMaster::findSocketPlayer(const Socket& socket) const
{
    return findPlayer<SocketGamePlayer>(m_players, [&](const SocketGamePlayer& player) {
        // Sockets are matched by address, so only the very same object counts.
        return &player.getSocket() == &socket;
    });
}

std::shared_ptr<PortGamePlayer> GameMaster::findPortPlayer(const ClientPort& port) const
{
    return findPlayer<PortGamePlayer>(m_players, [&](const PortGamePlayer& player) {
        return player.getPort() == port;
    });
}
