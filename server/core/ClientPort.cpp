#include "ClientPort.h"

#include "PortListener.h"
#include "port_error.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "platform/PortChannel.h"

#include <system_error>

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
                                               std::weak_ptr<SystemTimer> watch)
{
    return std::make_shared<ClientPort>(std::move(channel), id, listener, std::move(signal), deadline,
                                        std::move(watch));
}

ClientPort::ClientPort(std::unique_ptr<PortChannel> channel, uint32_t id, PortListener* listener,
                       std::shared_ptr<SystemSignal> signal, std::chrono::milliseconds deadline,
                       std::weak_ptr<SystemTimer> watch)
    : m_signal(std::move(signal))
    , m_listener(listener)
    , m_channel(std::move(channel))
    , m_id(id)
    , m_deadline(deadline)
    , m_watch(std::move(watch))
{
    m_channel->deferSends();
}

ClientPort::~ClientPort()
{
    try {
        awaitDisconnect();
    } catch (const std::system_error&) {
        // the wait failed: the connection closes without the client's word
    }
    m_channel->flush(); // the replies held back for the next wake-up, the disconnect's as well
}

void ClientPort::receive()
{
    if (!m_kept.empty()) {
        Kept kept = std::move(m_kept.front());
        m_kept.pop_front();
        reply(*m_channel, kept.message, TAKEN);
        if (isPending())
            m_signal->raise();
        m_listener->portMessage(*this, std::move(kept.document));
        return;
    }
    if (m_endUntold) {
        m_endUntold = false;
        m_listener->portDisconnected(*this);
        return;
    }
    // Replies to views are counted on the way to the next message.
    PortPacket message;
    auto received = m_channel->receive(message, false);
    while (received == PortChannel::Received::PACKET && message.kind == platform::PORT_REPLY) {
        countReply(message);
        if (!m_connected)
            return; // lost: its end is told by the next receive
        received = m_channel->receive(message, false);
    }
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

bool ClientPort::send(const ByteBuffer* buffer)
{
    if (!m_connected)
        throw port_error(port_error::NOT_CONNECTED);
    if (!buffer || buffer->getCapacity() == 0 || !sendDocument(*buffer, false))
        return false;
    const bool taken = awaitReplies(0);
    if (!m_connected)
        throw port_error(port_error::NOT_CONNECTED);
    if (!m_kept.empty() || m_endUntold)
        m_signal->raise();
    return taken;
}

void ClientPort::post(const ByteBuffer* buffer)
{
    if (m_connected && m_outstanding.size() >= OUTSTANDING_LIMIT)
        awaitReplies(OUTSTANDING_LIMIT - 1);
    if (m_connected)
        checkDeadline();
    if (m_connected && buffer && buffer->getCapacity() != 0 && sendDocument(*buffer, true))
        if (const auto watch = m_watch.lock())
            watch->start();
    if (!m_connected)
        throw port_error(port_error::NOT_CONNECTED);
    if (!m_kept.empty())
        m_signal->raise();
}

bool ClientPort::checkDeadline()
{
    if (m_connected && !m_outstanding.empty() && Clock::now() - m_outstanding.front().sent >= m_deadline)
        lose();
    return !m_outstanding.empty();
}

// Whether the data message went out; a client that has gone is lost.
bool ClientPort::sendDocument(const ByteBuffer& buffer, bool view)
{
    const PortPacket message{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, DOCUMENT_FOLLOWS,
                             buffer.getCapacity(), true};
    if (m_channel->send(message, buffer.getData(), buffer.getCapacity())) {
        m_outstanding.push_back({Clock::now(), view});
        return true;
    }
    if (!m_channel->isOpen())
        lose(); // else too long for a port message: refused, the connection goes on
    return false;
}

// Waits until at most remaining replies are outstanding, keeping what the client sends meanwhile:
// a kept document is answered only when it is handed on, so the client is never told that a
// document was taken which this end then lets go unserved. The client's end, or a reply not come
// within the deadline of its send, loses the connection. Whether the last reply taken was a
// taking one.
bool ClientPort::awaitReplies(size_t remaining)
{
    bool taken = false;
    while (m_connected && m_outstanding.size() > remaining) {
        const auto due = m_outstanding.front().sent + m_deadline;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() <= 0 || !m_channel->awaitPending(left)) {
            lose();
            return false;
        }
        PortPacket arrived;
        const auto received = m_channel->receive(arrived, false);
        if (received == PortChannel::Received::CLOSED) {
            lose();
            return false;
        }
        if (received == PortChannel::Received::NOTHING)
            continue;
        if (arrived.kind == platform::PORT_REPLY) {
            taken = countReply(arrived);
            continue;
        }
        std::unique_ptr<ByteBuffer> document;
        if (take(arrived, document) != Taken::DOCUMENT)
            continue;
        if (m_kept.size() >= KEPT_LIMIT) {
            reply(*m_channel, arrived, arrived.result);
            lose();
            return false;
        }
        m_kept.push_back({arrived, std::move(document)});
    }
    return taken && m_connected;
}

// Takes the reply to the oldest outstanding message (one nobody waits for is let go): whether the
// client took it. Refusing a view loses the client.
bool ClientPort::countReply(const PortPacket& reply)
{
    if (m_outstanding.empty())
        return true;
    const bool view = m_outstanding.front().view;
    m_outstanding.pop_front();
    const bool taken = reply.command == platform::PORT_DATA_FOR_CLIENT && reply.result != 0;
    if (!taken && view)
        lose();
    return taken;
}

// Answers one message of the client but a whole document, which is copied and left for the
// caller to answer: a disconnect is taken, everything else goes back untouched.
//   data: pointer non-zero, value = byte count, the bytes follow; disconnect: no fields
ClientPort::Taken ClientPort::take(PortPacket message, std::unique_ptr<ByteBuffer>& document)
{
    if (message.command == platform::PORT_DISCONNECT && m_connected) {
        reply(*m_channel, message, TAKEN);
        m_outstanding.clear();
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

bool ClientPort::isPending() const
{
    return !m_kept.empty() || m_endUntold || m_channel->isPending();
}

// The client is gone, or silent for too long: its end is told by the next receive.
void ClientPort::lose()
{
    m_outstanding.clear();
    m_connected = false;
    m_endUntold = true;
    m_channel->close();
    m_signal->raise();
}

// Documents kept but never handed on go back untouched: the client hears they were not taken.
void ClientPort::awaitDisconnect()
{
    for (const Kept& kept : m_kept)
        reply(*m_channel, kept.message, kept.message.result);
    m_kept.clear();
    const auto end = Clock::now() + m_deadline;
    while (m_connected) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0 || !m_channel->awaitPending(left))
            return;
        PortPacket arrived;
        const auto received = m_channel->receive(arrived, false);
        if (received == PortChannel::Received::CLOSED)
            return;
        if (received != PortChannel::Received::PACKET || arrived.kind != platform::PORT_MESSAGE)
            continue;
        if (arrived.command == platform::PORT_DISCONNECT)
            m_connected = false;
        reply(*m_channel, arrived, arrived.command == platform::PORT_DISCONNECT ? TAKEN : arrived.result);
    }
}
