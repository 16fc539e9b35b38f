#pragma once

#include "platform/PortPacket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace platform {
class PortChannel;
}

class ByteBuffer;
class PortListener;
class SystemSignal;
class SystemTimer;

// The server's end of one local client's connection, made when the client's connect is taken.
// Documents from the client are copied, answered and then handed to the listener; one that comes
// while a send waits is answered when it is handed on, or refused should the port go first.
// Documents for the client go out as data messages. A view goes on at once: its reply is counted
// when it comes (a message is a copy, nothing waits on the client to let go of it), and a failing
// reply loses the client. A response waits for its reply, after those of the views before it.
// Every reply is due within the deadline of its send, and a client that goes counts as its
// disconnect. All client ports share the public port's signal bit, so their number is bounded by
// the connection cap alone.
// Nothing sent to the client waits for it to read: what its socket does not take is queued, and a
// client whose queue grows beyond its bound or does not drain within the deadline is lost, as is
// one that sends more than KEPT_LIMIT documents while a reply is awaited.
class ClientPort {
public:
    // The longest document a client may send; a longer one is refused.
    static constexpr uint32_t DOCUMENT_LIMIT = 65536;
    static constexpr std::chrono::milliseconds DEADLINE{10000};
    // The views whose reply may be outstanding at once; one more waits for the oldest reply.
    static constexpr size_t OUTSTANDING_LIMIT = 256;
    // The most documents kept from the client while a send waits for its reply.
    static constexpr size_t KEPT_LIMIT = 64;

    // Takes over the channel of the taken connect; id names this end in the connect's answer.
    // watch: started while views are outstanding, so that checkDeadline is called (may be empty).
    // Throws std::bad_alloc.
    static std::shared_ptr<ClientPort> create(std::unique_ptr<platform::PortChannel> channel, uint32_t id,
                                              PortListener* listener, std::shared_ptr<SystemSignal> signal,
                                              std::chrono::milliseconds deadline = DEADLINE,
                                              std::weak_ptr<SystemTimer> watch = {});
    // Waits, at most the deadline, for the client's disconnect, refusing what else it sends.
    ~ClientPort();
    ClientPort(const ClientPort&) = delete;
    ClientPort& operator=(const ClientPort&) = delete;

    // Serves one message of the client (those kept during a send first), or its end. The listener
    // may let this port go while it is told: nothing of it is touched afterwards. Throws
    // std::bad_alloc when a document cannot be copied (the client is answered, not taken).
    void receive();
    // Sends the buffer's [0, capacity) and waits for the client's reply: whether it took the
    // document. False without a buffer or document. Throws port_error 57 when the client has
    // disconnected or goes, or does not reply within the deadline (it is disconnected then).
    bool send(const ByteBuffer* buffer);
    // Sends the buffer's [0, capacity) as a view and goes on; nothing without a buffer or
    // document, or for one too long for a port message. Throws port_error 57 when the client has
    // disconnected or goes, or has let a reply go past the deadline.
    void post(const ByteBuffer* buffer);
    // Loses the client when its oldest outstanding reply is past the deadline; whether replies
    // are still outstanding.
    bool checkDeadline();

    // Sends what the client's socket takes of the queue; a client gone, or whose queue has not
    // drained within the deadline, is lost (its end told by the next receive).
    void flush();
    // Whether anything waits in the queue for the client to read.
    bool hasQueued() const;

    // Whether a message, a kept document or the client's end waits to be served.
    bool isPending() const;
    bool isConnected() const noexcept { return m_connected; }
    // The id of this end, as the connect's answer named it.
    uint32_t getPort() const noexcept { return m_id; }
    bool operator==(const ClientPort& other) const noexcept { return m_id == other.m_id; }

    ClientPort(std::unique_ptr<platform::PortChannel> channel, uint32_t id, PortListener* listener,
               std::shared_ptr<SystemSignal> signal, std::chrono::milliseconds deadline,
               std::weak_ptr<SystemTimer> watch);

private:
    enum class Taken { NOTHING, DOCUMENT, DISCONNECT };
    // A document that came while a send waited, with its message still to be answered.
    struct Kept {
        platform::PortPacket message;
        std::unique_ptr<ByteBuffer> document;
    };
    using Clock = std::chrono::steady_clock;
    // A data message sent whose reply has not come yet.
    struct Outstanding {
        Clock::time_point sent;
        bool view;
    };

    Taken take(platform::PortPacket message, std::unique_ptr<ByteBuffer>& document);
    bool sendDocument(const ByteBuffer& buffer, bool view);
    bool awaitReplies(size_t remaining);
    bool countReply(const platform::PortPacket& reply);
    void lose();
    void awaitDisconnect();

    std::shared_ptr<SystemSignal> m_signal;
    PortListener* m_listener;
    std::unique_ptr<platform::PortChannel> m_channel;
    uint32_t m_id;
    std::chrono::milliseconds m_deadline;
    std::weak_ptr<SystemTimer> m_watch;
    bool m_connected = true;
    // In the order sent, which is the order the client replies in.
    std::deque<Outstanding> m_outstanding;
    // What arrived while a send waited, served by the following receives.
    std::deque<Kept> m_kept;
    bool m_endUntold = false;
};
