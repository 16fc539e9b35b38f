#include "server/core/PortGamePlayer.h"

#include "foundation/containers/ByteBuffer.h"
#include "server/core/ClientPort.h"

PortGamePlayer::PortGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientPort> port)
    : GamePlayer(dispatcher), m_port(std::move(port))
{
}

PortGamePlayer::~PortGamePlayer() = default;

// Whether the client took the response is not looked at: it has gone when it did not.
void PortGamePlayer::receive(std::unique_ptr<ByteBuffer> document)
{
    const auto response = handleRequest(*document);
    m_port->send(response.get());
}

void PortGamePlayer::sendViewRequest(const ViewRequest& view)
{
    m_port->post(formatViewRequest(view).get());
}
