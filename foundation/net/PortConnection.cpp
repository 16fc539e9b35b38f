#include "PortConnection.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemSignal.h"
#include "platform/PublicPort.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

using platform::PortChannel;
using platform::PortPacket;

namespace {

// Stands where the connect message named the client's data port: the server answers on the same
// connection, so the id only has to be non-zero.
constexpr uint32_t DATA_PORT_ID = 1;
constexpr uint32_t DOCUMENT_FOLLOWS = 1;
constexpr uint32_t TAKEN = 1;

PortPacket message(uint32_t command, uint32_t pointer = 0, uint32_t value = 0)
{
    return PortPacket{platform::PORT_MESSAGE, command, 0, pointer, value, command != platform::PORT_DISCONNECT};
}

std::unique_ptr<PortChannel> connectTo(const std::string& name)
{
    try {
        return PortChannel::connect(name);
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

} // namespace

PortConnection::PortConnection(std::shared_ptr<SystemSignal> signal)
    : m_signal(std::move(signal))
{
    if (!m_signal)
        throw std::invalid_argument("null signal");
}

PortConnection::~PortConnection()
{
    m_received.clear();
    for (PortChannel* channel : channels()) {
        PortPacket waiting;
        while (channel->receive(waiting, false) == PortChannel::Received::PACKET)
            if (waiting.kind == platform::PORT_MESSAGE)
                reply(*channel, waiting);
    }
    if (m_connected)
        disconnect();
}

bool PortConnection::portExists(const std::string& name)
{
    try {
        return platform::PublicPort::exists(name);
    } catch (const std::system_error&) {
        return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool PortConnection::connect(const std::string& name)
{
    auto channel = connectTo(name);
    if (!channel)
        return false;
    const auto answer = exchange(*channel, message(platform::PORT_CONNECT, DATA_PORT_ID), nullptr, 0,
                                 Answering::REFUSING);
    if (!answer || !answer->hasFields || answer->result == 0)
        return m_connected; // the earlier connection, if any, goes on
    // The server-side port the answer names is this connection itself. The earlier one is not
    // ended: the server still counts it, and may send on it.
    channel->bindSignal(m_signal->getBit());
    if (m_channel)
        m_earlier.push_back(std::move(m_channel));
    m_channel = std::move(channel);
    m_connected = true;
    return true;
}

bool PortConnection::send(const ByteBuffer* buffer)
{
    if (!m_connected || !buffer || buffer->getCapacity() == 0)
        return false;
    const uint32_t size = buffer->getCapacity();
    const auto answer = exchange(*m_channel, message(platform::PORT_DATA_FOR_SERVER, DOCUMENT_FOLLOWS, size),
                                 buffer->getData(), size, Answering::WAITING);
    noteLoss();
    // The documents kept during the wait came off the connection, so nothing else will wake the
    // loop for them.
    if (!m_received.empty())
        m_signal->raise();
    return answer && answer->result != 0;
}

std::unique_ptr<ByteBuffer> PortConnection::receive()
{
    if (m_received.empty()) {
        // Every packet waiting is taken and answered now, though its documents are handed out one
        // a call: the server loses a client whose replies lag its deadline, and a client busy
        // between calls would lag by one document a call. What rode from the last send's wait
        // goes with these answers.
        for (PortChannel* channel : channels()) {
            PortPacket arrived;
            while (channel->receive(arrived, false) == PortChannel::Received::PACKET) {
                answerAll(*channel, arrived, m_connected ? Answering::RECEIVING : Answering::REFUSING);
                channel->sendRiding();
            }
        }
        noteLoss();
    }
    if (m_received.empty())
        return nullptr;
    auto buffer = std::move(m_received.front());
    m_received.pop_front();
    // A message waiting on a channel raises the signal by itself. The documents that came before
    // a loss are still handed out, and the call after the last one tells of the loss.
    if (!m_received.empty() || !m_connected)
        m_signal->raise();
    return buffer;
}

bool PortConnection::isPortEmpty() const
{
    const auto all = channels();
    return std::none_of(all.begin(), all.end(), [](const PortChannel* channel) { return channel->isPending(); });
}

bool PortConnection::disconnect()
{
    if (!m_connected)
        return false;
    const auto answer = exchange(*m_channel, message(platform::PORT_DISCONNECT), nullptr, 0, Answering::REFUSING);
    noteLoss();
    if (!answer || answer->result == 0)
        return false;
    m_channel.reset();
    m_connected = false;
    // Nothing more is handed out once the client has left.
    m_received.clear();
    return true;
}

// Sends the message on the channel and waits for its reply there, answering the server's
// messages on every connection meanwhile. None when the message cannot be sent or the server
// has gone from the channel (which is then closed).
std::optional<PortPacket> PortConnection::exchange(PortChannel& channel, const PortPacket& sent, const void* document,
                                                   uint32_t size, Answering answering)
{
    if (!channel.send(sent, document, size))
        return std::nullopt;
    const auto waitedOn = channels(&channel);
    // A lone connection is read at once, waiting in the read: a poll before it would only put
    // one more system call between the server's answer and the reply to it. The answers given
    // meanwhile go before the read waits.
    const bool alone = waitedOn.size() == 1;
    for (;;) {
        if (alone)
            channel.sendRiding();
        PortChannel* ready = alone ? &channel : PortChannel::awaitAny(waitedOn);
        PortPacket arrived;
        if (!ready || !channel.isOpen())
            return std::nullopt;
        if (ready->receive(arrived, alone) != PortChannel::Received::PACKET)
            continue;
        if (auto reply = answerAll(*ready, arrived, answering); reply && ready == &channel)
            return reply;
    }
}

// Answers the arrived message and every part bundled with it; returns the first reply among
// them. The answers ride with the next send, or go before the process sleeps (a receive sends
// them at once), so that the reply to a response and the request after it wake the server once.
// When refusing, what came after that reply stays for the next receive: a connect's answer may
// come with the first messages on the new connection. A copy that cannot be made is answered
// untouched.
std::optional<PortPacket> PortConnection::answerAll(PortChannel& channel, PortPacket arrived, Answering answering)
{
    std::optional<PortPacket> replied;
    for (bool more = true; more;) {
        if (arrived.kind == platform::PORT_REPLY) {
            if (!replied)
                replied = arrived;
        } else {
            try {
                channel.sendWithNext(answer(channel, arrived, answering));
            } catch (...) {
                channel.sendWithNext(toReply(arrived));
                throw;
            }
        }
        more = !(replied && answering == Answering::REFUSING) && channel.hasHeld()
            && channel.receive(arrived, false) == PortChannel::Received::PACKET;
    }
    return replied;
}

// Keeps the message's document unless refusing; the answer to send back.
PortPacket PortConnection::answer(PortChannel& channel, PortPacket arrived, Answering answering)
{
    if (answering == Answering::REFUSING)
        return toReply(arrived);
    auto copy = copyOf(channel, arrived);
    // Every message is taken while a send waits, document or not.
    if (copy || answering == Answering::WAITING)
        arrived.result = TAKEN;
    if (copy)
        m_received.push_back(std::move(copy));
    return toReply(arrived);
}

// The connections the server may send on: first (when given), the current one, the earlier ones.
std::vector<PortChannel*> PortConnection::channels(PortChannel* first) const
{
    std::vector<PortChannel*> all;
    if (first)
        all.push_back(first);
    if (m_channel && m_channel.get() != first)
        all.push_back(m_channel.get());
    for (const auto& earlier : m_earlier)
        all.push_back(earlier.get());
    return all;
}

void PortConnection::reply(PortChannel& channel, PortPacket arrived)
{
    channel.send(toReply(arrived));
}

PortPacket PortConnection::toReply(PortPacket arrived)
{
    arrived.kind = platform::PORT_REPLY;
    return arrived;
}

// A document only from a whole data message whose count matches the bytes that came with it.
// Throws std::bad_alloc when the copy cannot be made.
std::unique_ptr<ByteBuffer> PortConnection::copyOf(const PortChannel& channel, const PortPacket& arrived)
{
    if (!arrived.hasFields || arrived.command != platform::PORT_DATA_FOR_CLIENT || arrived.pointer == 0
        || arrived.value == 0 || arrived.value != channel.getDocumentSize())
        return nullptr;
    auto copy = std::make_unique<ByteBuffer>(arrived.value);
    copy->put(channel.getDocument(), arrived.value);
    copy->flip();
    return copy;
}

// A connection whose server has gone is over; a refused oversize send leaves it open.
void PortConnection::noteLoss()
{
    if (m_channel && !m_channel->isOpen()) {
        m_channel.reset();
        m_connected = false;
    }
    std::erase_if(m_earlier, [](const auto& earlier) { return !earlier->isOpen(); });
}
