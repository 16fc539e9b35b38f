/*
 * Carries probe documents over a PortConnection, wrapping outgoing text in a ByteBuffer and
 * copying incoming buffers into strings.
 */
#include "tools/zel-probe/PortProbeLink.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"

PortProbeLink::PortProbeLink(const std::string& name, std::shared_ptr<SystemSignal> signal)
    : m_connection(std::make_unique<PortConnection>(std::move(signal)))
{
    m_connection->connect(name);
}

// Defined here because the header only declares PortConnection, and unique_ptr needs the complete
// type to delete it.
PortProbeLink::~PortProbeLink() = default;

bool PortProbeLink::send(const std::string& document)
{
    ByteBuffer buffer(static_cast<uint32_t>(document.size()));
    buffer.put(document);
    return m_connection->send(&buffer);
}

std::optional<std::string> PortProbeLink::receive()
{
    const auto document = m_connection->receive();
    if (!document)
        return std::nullopt;
    // The length comes from the buffer's limit, so zero bytes inside a document do not cut it
    // short.
    return std::string(reinterpret_cast<const char*>(document->getData()), document->getLimit());
}

bool PortProbeLink::isOpen() const
{
    return m_connection->isConnected();
}
