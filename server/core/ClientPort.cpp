#include "ClientPort.h"

#include "LingeringPorts.h"
#include "PortListener.h"
#include "port_error.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "platform/PortChannel.h"

using platform::PortChannel;
using platform::PortPacket;

namespace {

constexpr uint32_t TAKEN = 1;
constexpr uint32_t DOCUMENT_FOLLOWS = 1;

void reply(PortChannel& channel, PortPacket message, uint32_t result)
{
    message.kind = platform::PORT_REPLY;
    message.result = result;
    channel.send(message);
}

// A document only from a whole data message: fields present, a count that is not 0, matches the
// bytes that came and is within the limit.
bool isDocument(const PortPacket& message, const PortChannel& channel)
{
    return message.hasFields && message.command == platform::PORT_DATA_FOR_SERVER && message.pointer != 0
        && message.value != 0 && message.value == channel.getDocumentSize()
        && message.value <= ClientPort::DOCUMENT_LIMIT;
}

} // namespace

std::shared_ptr<ClientPort> ClientPort::create(std::unique_ptr<PortChannel> channel, uint32_t id,
                                               PortListener* listener, std::shared_ptr<SystemSignal> signal,
                                               std::chrono::milliseconds deadline,
                                               std::weak_ptr<SystemTimer> watch,
                                               std::weak_ptr<LingeringPorts> lingering)
{
    return std::make_shared<ClientPort>(std::move(channel), id, listener, std::move(signal), deadline,
                                        std::move(watch), std::move(lingering));
}

ClientPort::ClientPort(std::unique_ptr<PortChannel> channel, uint32_t id, PortListener* listener,
                       std::shared_ptr<SystemSignal> signal, std::chrono::milliseconds deadline,
                       std::weak_ptr<SystemTimer> watch, std::weak_ptr<LingeringPorts> lingering)
    : m_signal(std::move(signal))
    , m_listener(listener)
    , m_channel(std::move(channel))
    , m_id(id)
    , m_deadline(deadline)
    , m_watch(std::move(watch))
    , m_lingering(std::move(lingering))
{
    m_channel->deferSends();
}

// What is held back goes behind what was sent, the bound on unreplied documents no longer
// counting, and the queue goes as far as the socket takes it now; a client still connected waits
// for its disconnect beside the loop, its queue sent as it takes it, and its port is raised so that
// what it sent meanwhile is answered.
ClientPort::~ClientPort()
{
    for (const Held& held : m_held)
        if (m_connected)
            transmit(held.bytes.data(), static_cast<uint32_t>(held.bytes.size()), held.view);
    m_channel->flush();
    const auto lingering = m_lingering.lock();
    if (m_connected && lingering && m_channel->isOpen()) {
        lingering->add(std::move(m_channel));
        m_signal->raise();
    }
}

void ClientPort::receive()
{
    if (m_endUntold) {
        m_endUntold = false;
        m_listener->portDisconnected(*this);
        return;
    }
    // Replies are counted on the way to the next message.
    PortPacket message;
    auto received = m_channel->receive(message, false);
    while (received == PortChannel::Received::PACKET && message.kind == platform::PORT_REPLY) {
        countReply(message);
        if (!m_connected)
            return; // lost: its end is told by the next receive
        received = m_channel->receive(message, false);
    }
    releaseHeld();
    if (received == PortChannel::Received::CLOSED && m_connected) {
        m_connected = false;
        m_listener->portDisconnected(*this);
        return;
    }
    if (received != PortChannel::Received::PACKET || message.kind != platform::PORT_MESSAGE)
        return;
    std::unique_ptr<ByteBuffer> document;
    switch (take(message, document)) {
    case Taken::DOCUMENT:
        reply(*m_channel, message, TAKEN);
        m_listener->portMessage(*this, std::move(document));
        break;
    case Taken::DISCONNECT:
        m_endUntold = false;
        m_listener->portDisconnected(*this);
        break;
    case Taken::NOTHING:
        break;
    }
}

void ClientPort::send(const ByteBuffer* buffer)
{
    sendDocument(buffer, false);
}

void ClientPort::post(const ByteBuffer* buffer)
{
    sendDocument(buffer, true);
}

void ClientPort::sendDocument(const ByteBuffer* buffer, bool view)
{
    if (m_connected)
        checkDeadline();
    if (m_connected && buffer && buffer->getCapacity() != 0) {
        if (m_held.empty() && m_outstanding.size() < OUTSTANDING_LIMIT) {
            transmit(buffer->getData(), buffer->getCapacity(), view);
        } else {
            hold(*buffer, view);
        }
        if (const auto watch = m_watch.lock(); watch && !m_outstanding.empty())
            watch->start();
    }
    if (!m_connected)
        throw port_error(port_error::NOT_CONNECTED);
}

bool ClientPort::checkDeadline()
{
    if (m_connected && !m_outstanding.empty() && Clock::now() - m_outstanding.front().sent >= m_deadline
        && !m_channel->isPending())
        lose();
    return !m_outstanding.empty();
}

// Whether the data message went out; a client that has gone is lost.
bool ClientPort::transmit(const void* bytes, uint32_t size, bool view)
{
    const PortPacket message{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, DOCUMENT_FOLLOWS, size, true};
    if (m_channel->send(message, bytes, size)) {
        m_outstanding.push_back({Clock::now(), view});
        return true;
    }
    if (!m_channel->isOpen())
        lose(); // else too long for a port message: refused, the connection goes on
    return false;
}

// Behind the documents already held, for this client alone.
void ClientPort::hold(const ByteBuffer& buffer, bool view)
{
    if (m_heldBytes + buffer.getCapacity() > HELD_LIMIT) {
        lose();
        return;
    }
    m_held.push_back({std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getCapacity()), view});
    m_heldBytes += buffer.getCapacity();
}

void ClientPort::releaseHeld()
{
    while (m_connected && !m_held.empty() && m_outstanding.size() < OUTSTANDING_LIMIT) {
        const Held held = std::move(m_held.front());
        m_held.pop_front();
        m_heldBytes -= held.bytes.size();
        transmit(held.bytes.data(), static_cast<uint32_t>(held.bytes.size()), held.view);
    }
}

// Takes the reply to the oldest outstanding message (one nobody waits for is let go). Refusing a
// view loses the client.
void ClientPort::countReply(const PortPacket& reply)
{
    if (m_outstanding.empty())
        return;
    const bool view = m_outstanding.front().view;
    m_outstanding.pop_front();
    const bool taken = reply.command == platform::PORT_DATA_FOR_CLIENT && reply.result != 0;
    if (!taken && view)
        lose();
}

// Answers one message of the client but a whole document, which is copied and left for the
// caller to answer: a disconnect is taken, everything else goes back untouched.
//   data: pointer non-zero, value = byte count, the bytes follow; disconnect: no fields
ClientPort::Taken ClientPort::take(PortPacket message, std::unique_ptr<ByteBuffer>& document)
{
    if (message.command == platform::PORT_DISCONNECT && m_connected) {
        reply(*m_channel, message, TAKEN);
        m_outstanding.clear();
        m_held.clear();
        m_heldBytes = 0;
        m_connected = false;
        m_endUntold = true;
        return Taken::DISCONNECT;
    }
    if (!m_connected || !isDocument(message, *m_channel)) {
        reply(*m_channel, message, message.result);
        return Taken::NOTHING;
    }
    try {
        document = std::make_unique<ByteBuffer>(message.value);
        document->put(m_channel->getDocument(), message.value);
        document->flip();
    } catch (...) {
        reply(*m_channel, message, message.result);
        throw;
    }
    return Taken::DOCUMENT;
}

// After the client's disconnect only its reply may wait to go.
void ClientPort::flush()
{
    if (!m_channel->isOpen())
        return;
    const bool flushed = m_channel->flush();
    const auto since = m_channel->queuedSince();
    if (m_connected && (!flushed || (since && PortChannel::Clock::now() - *since >= m_deadline)))
        lose();
}

bool ClientPort::hasQueued() const
{
    return m_channel->queuedBytes() > 0;
}

// The client is gone, or silent for too long: its end is told by the next receive.
void ClientPort::lose()
{
    m_outstanding.clear();
    m_held.clear();
    m_heldBytes = 0;
    m_connected = false;
    m_endUntold = true;
    m_channel->close();
    m_signal->raise();
}
