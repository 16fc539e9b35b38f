#include "server/core/PortGamePlayer.h"

#include "foundation/containers/ByteBuffer.h"
#include "server/core/ClientPort.h"

PortGamePlayer::PortGamePlayer(RequestDispatcher* dispatcher, std::shared_ptr<ClientPort> port)
    : GamePlayer(dispatcher), m_port(std::move(port))
{
}

PortGamePlayer::~PortGamePlayer() = default;

// The response goes on as the views do: whether the client took it is not looked at, and a
// client that does not reply in time is lost by the port.
void PortGamePlayer::receive(std::unique_ptr<ByteBuffer> document)
{
    const auto response = handleRequest(*document);
    m_port->postResponse(response.get());
}

void PortGamePlayer::sendViewRequest(const ViewRequest& view)
{
    m_port->post(formatViewRequest(view).get());
}
