#pragma once

#include "platform/PortPacket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace platform {
class PortChannel;
}

class ByteBuffer;
class LingeringPorts;
class PortListener;
class SystemSignal;
class SystemTimer;

// The server's end of one local client's connection, made when the client's connect is taken.
// Documents from the client are copied, answered and then handed to the listener. Documents for
// the client, views and responses alike, go out as data messages without a wait for the reply
// (a message is a copy, nothing waits on the client to let go of it): each reply is counted when
// it comes, in the order sent. A refused view loses the client; a refused response does not.
// Past OUTSTANDING_LIMIT unreplied documents, further ones are held back for this client alone
// and go out as replies come; a client whose held documents grow beyond HELD_LIMIT bytes is lost.
// Every reply is due within the deadline of its send, and a client that goes counts as its
// disconnect. All client ports share the public port's signal bit, so their number is bounded by
// the connection cap alone.
// Nothing sent to the client waits for it to read: what its socket does not take is queued, and a
// client whose queue grows beyond its bound or does not drain within the deadline is lost.
class ClientPort {
public:
    // The longest document a client may send; a longer one is refused.
    static constexpr uint32_t DOCUMENT_LIMIT = 65536;
    static constexpr std::chrono::milliseconds DEADLINE{10000};
    // The documents whose reply may be outstanding at once; further ones are held back.
    static constexpr size_t OUTSTANDING_LIMIT = 256;
    // The most bytes held back for one client.
    static constexpr size_t HELD_LIMIT = 1 << 20;

    // Takes over the channel of the taken connect; id names this end in the connect's answer.
    // watch: started while replies are outstanding, so that checkDeadline is called (may be
    // empty). lingering: takes the connection when the port is let go before its client has
    // disconnected (may be empty: it is closed then). Throws std::bad_alloc.
    static std::shared_ptr<ClientPort> create(std::unique_ptr<platform::PortChannel> channel, uint32_t id,
                                              PortListener* listener, std::shared_ptr<SystemSignal> signal,
                                              std::chrono::milliseconds deadline = DEADLINE,
                                              std::weak_ptr<SystemTimer> watch = {},
                                              std::weak_ptr<LingeringPorts> lingering = {});
    // Never waits: a client still connected has its connection left to linger, with what was held
    // back for it queued behind what was sent.
    ~ClientPort();
    ClientPort(const ClientPort&) = delete;
    ClientPort& operator=(const ClientPort&) = delete;

    // Serves one message of the client, or its end. The listener may let this port go while it
    // is told: nothing of it is touched afterwards. Throws std::bad_alloc when a document cannot
    // be copied (the client is answered, not taken).
    void receive();
    // Sends the buffer's [0, capacity) as a response and goes on; nothing without a buffer or
    // document, or for one too long for a port message. Throws port_error 57 when the client has
    // disconnected or goes, or has let a reply go past the deadline.
    void send(const ByteBuffer* buffer);
    // As send, for a view: a client that refuses it is lost.
    void post(const ByteBuffer* buffer);
    // Loses the client when its oldest outstanding reply is past the deadline and nothing of the
    // client's waits unread (its reply may wait behind requests it sent before); whether replies
    // are still outstanding.
    bool checkDeadline();

    // Sends what the client's socket takes of the queue; a client gone, or whose queue has not
    // drained within the deadline, is lost (its end told by the next receive).
    void flush();
    // Whether anything waits in the queue for the client to read.
    bool hasQueued() const;

    bool isConnected() const noexcept { return m_connected; }
    // The id of this end, as the connect's answer named it.
    uint32_t getPort() const noexcept { return m_id; }
    bool operator==(const ClientPort& other) const noexcept { return m_id == other.m_id; }

    ClientPort(std::unique_ptr<platform::PortChannel> channel, uint32_t id, PortListener* listener,
               std::shared_ptr<SystemSignal> signal, std::chrono::milliseconds deadline,
               std::weak_ptr<SystemTimer> watch, std::weak_ptr<LingeringPorts> lingering);

private:
    enum class Taken { NOTHING, DOCUMENT, DISCONNECT };
    using Clock = std::chrono::steady_clock;
    // A data message sent whose reply has not come yet.
    struct Outstanding {
        Clock::time_point sent;
        bool view;
    };
    // A document waiting for the outstanding replies to fall below their limit.
    struct Held {
        std::string bytes;
        bool view;
    };

    Taken take(platform::PortPacket message, std::unique_ptr<ByteBuffer>& document);
    void sendDocument(const ByteBuffer* buffer, bool view);
    void hold(const ByteBuffer& buffer, bool view);
    bool transmit(const void* bytes, uint32_t size, bool view);
    void releaseHeld();
    void countReply(const platform::PortPacket& reply);
    void lose();

    std::shared_ptr<SystemSignal> m_signal;
    PortListener* m_listener;
    std::unique_ptr<platform::PortChannel> m_channel;
    uint32_t m_id;
    std::chrono::milliseconds m_deadline;
    std::weak_ptr<SystemTimer> m_watch;
    std::weak_ptr<LingeringPorts> m_lingering;
    bool m_connected = true;
    // In the order sent, which is the order the client replies in.
    std::deque<Outstanding> m_outstanding;
    std::deque<Held> m_held;
    size_t m_heldBytes = 0;
    bool m_endUntold = false;
};
