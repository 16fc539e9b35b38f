#pragma once

#include "client/requests/GameMasterResponseFactory.h"
#include "client/connection/RequestLedger.h"
#include "client/views/ViewRequestDispatcher.h"
#include "foundation/net/Socket.h"
#include "foundation/net/SocketListener.h"
#include "foundation/system/TimerListener.h"

#include <boost/signals2/connection.hpp>
#include <chrono>
#include <deque>
#include <memory>

class ByteBuffer;
class SystemProcess;
class SystemSignal;
class XmlElement;
class XmlReader;

namespace client {

class ClientApplication;
class GameMasterRequest;
class GameMasterResponse;
class ViewRequest;

// The client's connection to a server on another machine, over one TCP connection whose frames
// are each one document. One request at a time, waited for in nested turns of the wait loop for
// at most MESSAGE_TIMEOUT. A view that arrives while no request waits is handled at once;
// views that arrive during a wait, and those the client posts to itself, are handled in arrival
// order after the response and before the next request is sent. Every trouble prints one line
// on standard output.
class GameMasterClientSocket : public SocketListener, public TimerListener {
public:
    // How long a request waits for its response.
    static constexpr std::chrono::milliseconds MESSAGE_TIMEOUT{5000};

    // Not connected: the socket is connected through getSocket. The transfer time-out is the
    // socket's (how long a begun frame may stall); tests shorten both. Throws std::bad_alloc.
    GameMasterClientSocket(ClientApplication& application, SystemProcess& process,
                           std::chrono::milliseconds messageTimeout = MESSAGE_TIMEOUT,
                           std::chrono::milliseconds transferTimeout = Socket::TRANSFER_TIMEOUT);
    // Sends nothing; pending views are freed unhandled; the socket is closed.
    ~GameMasterClientSocket() override;
    GameMasterClientSocket(const GameMasterClientSocket&) = delete;
    GameMasterClientSocket& operator=(const GameMasterClientSocket&) = delete;

    Socket& getSocket() noexcept { return *m_socket; }
    bool isConnected() const;
    // Closes the socket; the connection counts as not established afterwards.
    void close();

    // Sends the request and waits for its response. Null for a null request, while another
    // request waits (refused, nothing sent), when sending fails, when no response comes in time
    // and for a response that cannot be read. A response that comes after its wait ended is
    // dropped. The application hears of a loss only for an established connection.
    std::unique_ptr<GameMasterResponse> doRequest(std::unique_ptr<GameMasterRequest> request);
    // Queues a view built by the client behind those already queued; null does nothing.
    void postViewRequest(std::unique_ptr<ViewRequest> view);
    // Whether a request waits for its response, or a view or a begun frame waits to be handled.
    bool isBusy() const noexcept { return m_waiting || m_dataPending || m_lengthBytes > 0 || !m_pendingViews.empty(); }

    void socketReady(Socket& socket) override;
    void timerExpired(SystemTimer& timer) override;

private:
    void awaitResponse();
    void handleMessages();
    void processMessages();
    bool readFrame();
    void awaitRestOfLength(int pending);
    void handleDocument(std::unique_ptr<XmlElement> document, bool waitingMode);
    void takeResponse(XmlReader& reader);
    void dispatchViewRequests();
    void connectionFailed();
    static void report(const char* line);

    ClientApplication& m_application;
    SystemProcess& m_process;
    std::chrono::milliseconds m_messageTimeout;
    std::shared_ptr<Socket> m_socket;
    std::shared_ptr<SystemSignal> m_dispatchSignal;
    boost::signals2::scoped_connection m_slot;
    std::unique_ptr<ByteBuffer> m_receiveBuffer;
    struct PendingView {
        std::unique_ptr<XmlElement> document;
        ViewRequestDispatcher::Origin origin;
    };
    std::deque<PendingView> m_pendingViews;
    GameMasterResponseFactory m_factory;
    ViewRequestDispatcher m_dispatcher;
    std::unique_ptr<GameMasterResponse> m_response;
    bool m_waiting = false;
    bool m_dataPending = false;
    // Bytes of a frame's length that have come so far (0: none), and the timer that keeps the
    // socket out of the read set meanwhile, so that the wait does not turn on them.
    int m_lengthBytes = 0;
    std::shared_ptr<SystemTimer> m_lengthPause;
    RequestLedger m_ledger;
};

} // namespace client
