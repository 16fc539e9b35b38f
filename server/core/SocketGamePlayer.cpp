/*
 * Runs one request per receive() call through a single reused buffer: fill, check, flip, handle,
 * respond. Dropped requests and failed sends are only printed; the connection is not closed here.
 */
#include "server/core/SocketGamePlayer.h"

#include "platform/Tcp.h"
#include "server/core/ClientSocket.h"

#include <cstdio>

namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    // Standard output is fully buffered when it is no terminal, so the line would otherwise show
    // late.
    std::fflush(stdout);
}

} // namespace

SocketGamePlayer::SocketGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientSocket> socket)
    : GamePlayer(dispatcher), m_socket(std::move(socket)), m_buffer(platform::SERVER_RECEIVE_LIMIT)
{
}

SocketGamePlayer::~SocketGamePlayer() = default;

void SocketGamePlayer::receive()
{
    // Also discards what a request that ended in an exception left behind.
    m_buffer.clear();
    if (!m_socket->receive(m_buffer))
        return say("dropped invalid request\n");
    if (m_buffer.getPosition() == 0)
        return say("dropped empty request\n");
    // After a 12-byte request the position is 12; flipping makes that the limit and reading starts
    // at 0.
    m_buffer.flip();
    auto response = handleRequest(m_buffer);
    // Handling can change the nation count or end the connection, so both are asked afterwards,
    // even when no response came.
    if (isConnected())
        m_socket->admit(getNationCount() > 0);
    if (!response)
        return say("dropped invalid response\n");
    respond(std::move(response));
}

void SocketGamePlayer::sendResponse(ByteBuffer& response)
{
    if (!m_socket->send(response))
        say("can't send response\n");
}

void SocketGamePlayer::sendViewRequest(const ByteBuffer& document)
{
    echoView(document);
    if (!m_socket->send(document))
        say("can't send view request\n");
}
