#pragma once

// The client's end of a connection to a local server through its public port: a connect to the
// port's name, then documents both ways as data messages, each answered by a reply, then a
// disconnect. While it waits for a reply of its own it answers the server's data messages and
// keeps their documents, so that two ends sending at once never wait on each other; those
// answers (the reply to a response among them) ride with the next send, or go before the process
// sleeps, so that back-to-back requests wake the server once each.

#include "platform/PortChannel.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ByteBuffer;
class SystemSignal;

class PortConnection {
public:
    // Arriving documents raise the signal; not connected. Throws std::invalid_argument
    // ("null signal") for an empty pointer.
    explicit PortConnection(std::shared_ptr<SystemSignal> signal);
    // Drops the kept documents, answers what waits unaccepted, disconnects when connected.
    ~PortConnection();
    PortConnection(const PortConnection&) = delete;
    PortConnection& operator=(const PortConnection&) = delete;

    // Whether a live public port has the name.
    static bool portExists(const std::string& name);

    // Connects to the named public port and waits for its answer; returns whether connected
    // afterwards (false at once when no live port has the name or it takes no more
    // connections). Accepted again, it sends on the new connection from then on; the earlier one
    // stays with the server until this object ends, and what the server sends on it is received
    // and answered as on the new one.
    bool connect(const std::string& name);
    // Sends the buffer's [0, capacity) as one document and waits for the reply, keeping the
    // documents the server sends meanwhile. True when the server took it; false when not
    // connected, without a buffer or document, for a document over the port's limit, and when
    // the server has gone (the connection is then lost).
    bool send(const ByteBuffer* buffer);
    // The next document from the server (position 0, limit its length), or null when there is
    // none now (never waits). Every message waiting is answered at once and its document kept;
    // the signal is raised again while kept documents remain. Throws std::bad_alloc when the copy
    // cannot be made.
    std::unique_ptr<ByteBuffer> receive();
    // Whether no message waits from the server on any of its connections (the kept documents
    // are not looked at).
    bool isPortEmpty() const;
    // Whether documents kept during a send wait to be handed out.
    bool hasKeptDocuments() const noexcept { return !m_received.empty(); }
    // Sends a disconnect and waits for its reply; true when the server accepted it. A refused
    // disconnect leaves the connection as it was.
    bool disconnect();

    bool isConnected() const noexcept { return m_connected; }

private:
    // How messages are answered: while a send waits (all taken, documents kept), on a receive
    // (documents kept and taken), or refused (untouched).
    enum class Answering { WAITING, RECEIVING, REFUSING };

    std::optional<platform::PortPacket> exchange(platform::PortChannel& channel, const platform::PortPacket& message,
                                                 const void* document, uint32_t size, Answering answering);
    std::optional<platform::PortPacket> answerAll(platform::PortChannel& channel, platform::PortPacket arrived,
                                                  Answering answering);
    platform::PortPacket answer(platform::PortChannel& channel, platform::PortPacket arrived, Answering answering);
    std::vector<platform::PortChannel*> channels(platform::PortChannel* first = nullptr) const;
    static void reply(platform::PortChannel& channel, platform::PortPacket message);
    static platform::PortPacket toReply(platform::PortPacket message);
    static std::unique_ptr<ByteBuffer> copyOf(const platform::PortChannel& channel, const platform::PortPacket& message);
    void noteLoss();

    std::shared_ptr<SystemSignal> m_signal;
    // The connection to the server's port: its data messages and the replies to ours arrive here.
    std::unique_ptr<platform::PortChannel> m_channel;
    // Connections of earlier accepted connects; the server may still send on them.
    std::vector<std::unique_ptr<platform::PortChannel>> m_earlier;
    std::deque<std::unique_ptr<ByteBuffer>> m_received;
    bool m_connected = false;
};
