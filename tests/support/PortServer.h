#pragma once

// The server's side of the port protocol, written out plainly for tests and benchmarks that
// run it in a second process: one public port, one client at a time.

#include "platform/PortChannel.h"
#include "platform/PublicPort.h"

#include <cstdint>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace test {

class PortServer {
public:
    static constexpr uint32_t CLIENT_PORT_ID = 7;

    explicit PortServer(const std::string& name)
        : m_port(platform::PublicPort::claim(name))
    {
    }

    bool claimed() const { return m_port != nullptr; }

    // Waits for a client and answers its connect with the result; false when none came.
    // Connections that end without a connect (a look-up of the name) are passed over. A view,
    // when given, goes in the answer's packet and must be taken.
    bool acceptClient(uint32_t result = 1, const std::string& view = "")
    {
        platform::PortPacket connect;
        for (;;) {
            pollfd entry{m_port->getDescriptor(), POLLIN, 0};
            if (::poll(&entry, 1, 5000) != 1)
                return false;
            if ((m_client = m_port->accept()) && next(connect))
                break;
        }
        if (connect.command != platform::PORT_CONNECT || connect.pointer == 0)
            return false;
        connect.value = result ? CLIENT_PORT_ID : 0;
        return view.empty() ? reply(connect, result) : replyWithData(connect, result, view) == 1;
    }

    // The client's next message (waiting for it); false when the client has gone.
    bool next(platform::PortPacket& message)
    {
        return m_client->receive(message, true) == platform::PortChannel::Received::PACKET
            && message.kind == platform::PORT_MESSAGE;
    }

    std::string document() const
    {
        return std::string(reinterpret_cast<const char*>(m_client->getDocument()), m_client->getDocumentSize());
    }

    bool reply(platform::PortPacket message, uint32_t result)
    {
        message.kind = platform::PORT_REPLY;
        message.result = result;
        return m_client->send(message);
    }

    // Takes the next message, which must be the client's disconnect, and answers it with the
    // result (1 accepts it).
    bool answerDisconnect(uint32_t result = 1)
    {
        platform::PortPacket message;
        return next(message) && message.command == platform::PORT_DISCONNECT && reply(message, result);
    }

    // Sends a data message for the client and waits for its reply: the reply's result, -1 when
    // the client has gone or sent something else.
    int64_t sendData(const std::string& text, uint32_t pointer = 1, uint32_t value = UINT32_MAX)
    {
        const uint32_t size = static_cast<uint32_t>(text.size());
        return exchange({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, pointer,
                         value == UINT32_MAX ? size : value, true},
                        text.data(), size);
    }

    // Replies to the message with the result and sends a data message in the same packet, as the
    // server does with a request and its response; then waits for the reply, as sendData.
    int64_t replyWithData(platform::PortPacket message, uint32_t result, const std::string& text)
    {
        message.kind = platform::PORT_REPLY;
        message.result = result;
        const uint32_t size = static_cast<uint32_t>(text.size());
        const platform::PortChannel::Outgoing both[] = {
            {message},
            {{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, 1, size, true}, text.data(), size}};
        platform::PortPacket answer;
        if (!m_client->sendTogether(both) || m_client->receive(answer, true) != platform::PortChannel::Received::PACKET
            || answer.kind != platform::PORT_REPLY)
            return -1;
        return answer.result;
    }

    // Sends data messages in one packet and waits for their replies: whether every one was taken.
    bool sendDataTogether(const std::vector<std::string>& texts)
    {
        std::vector<platform::PortChannel::Outgoing> messages;
        for (const std::string& text : texts) {
            const uint32_t size = static_cast<uint32_t>(text.size());
            messages.push_back({{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, 1, size, true}, text.data(), size});
        }
        return m_client->sendTogether(messages) && awaitReplies(texts.size());
    }

    // Sends each data message in a packet of its own without waiting, as the server sends views;
    // awaitReplies then waits for that many replies: whether every one was taken.
    bool sendDataUnanswered(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts) {
            const uint32_t size = static_cast<uint32_t>(text.size());
            if (!m_client->send({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, 1, size, true}, text.data(), size))
                return false;
        }
        return true;
    }
    bool awaitReplies(size_t count)
    {
        for (size_t replied = 0; replied < count; ++replied) {
            platform::PortPacket answer;
            if (m_client->receive(answer, true) != platform::PortChannel::Received::PACKET
                || answer.kind != platform::PORT_REPLY || answer.result != 1)
                return false;
        }
        return true;
    }

    // Ends what the server sends: the client reads the connection's end after what came before,
    // while its replies still get through.
    bool stopSending() { return ::shutdown(m_client->getDescriptor(), SHUT_WR) == 0; }

    // The same for a data message cut short after its result, as only a disconnect is.
    int64_t sendShortData()
    {
        return exchange({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_CLIENT, 0, 0, 0, false}, nullptr, 0);
    }

    // Whether something of the client's waits unread (never waiting, nothing taken).
    bool hasUnread() const { return m_client->isPending(); }
    // Whether more of the packet last taken waits: what the client sent together with it.
    bool holdsMore() const { return m_client->hasHeld(); }

    // Whether the client has ended the connection (waiting for that).
    bool clientGone()
    {
        platform::PortPacket ignored;
        return m_client->receive(ignored, true) == platform::PortChannel::Received::CLOSED;
    }

private:
    int64_t exchange(const platform::PortPacket& message, const void* document, uint32_t size)
    {
        platform::PortPacket answer;
        if (!m_client->send(message, document, size)
            || m_client->receive(answer, true) != platform::PortChannel::Received::PACKET
            || answer.kind != platform::PORT_REPLY)
            return -1;
        return answer.result;
    }

    std::unique_ptr<platform::PublicPort> m_port;
    std::unique_ptr<platform::PortChannel> m_client;
};

} // namespace test
