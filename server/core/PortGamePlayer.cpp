#include "server/core/PortGamePlayer.h"

#include "foundation/containers/ByteBuffer.h"
#include "server/core/ClientPort.h"

PortGamePlayer::PortGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientPort> port)
    : GamePlayer(dispatcher), m_port(std::move(port))
{
}

PortGamePlayer::~PortGamePlayer() = default;

// The response goes on as the views do, without a wait for the client's reply.
void PortGamePlayer::receive(std::unique_ptr<ByteBuffer> document)
{
    respond(handleRequest(*document));
}

void PortGamePlayer::sendResponse(ByteBuffer& response)
{
    m_port->send(&response);
}

void PortGamePlayer::sendViewRequest(const ByteBuffer& document)
{
    echoView(document);
    m_port->post(&document);
}
