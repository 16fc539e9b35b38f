#pragma once

#include "client/requests/GameMasterResponseFactory.h"
#include "client/connection/RequestLedger.h"

#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>

class ByteBuffer;
class PortConnection;
class SystemProcess;
class SystemSignal;
class XmlReader;

namespace client {

class ClientApplication;
class GameMasterRequest;
class GameMasterResponse;
class ViewRequest;
class ViewRequestQueue;

// The client's connection to a server on the same machine, through the server's public port: one
// request at a time, waited for in nested turns of the wait loop without a time-out. Views that
// arrive meanwhile are handled after the response, in arrival order, on later turns of the loop.
// The documents that have come are taken together in one turn, so a burst of views is handled
// as one batch and the screen is drawn once for it. Prints nothing: what it cannot use it drops.
class GameMasterClientPort {
public:
    // Connects to the public port of that name. Throws port_connect_failed with the name when the
    // port is missing or refuses; std::bad_alloc when no signal is free.
    GameMasterClientPort(ClientApplication& application, const std::string& portName, SystemProcess& process);
    // Tells the server once that this client disconnects; pending views are freed unhandled.
    ~GameMasterClientPort();
    GameMasterClientPort(const GameMasterClientPort&) = delete;
    GameMasterClientPort& operator=(const GameMasterClientPort&) = delete;

    // Sends the request and waits for its response. Null for a null request, while another
    // request waits (refused, nothing sent), when the send fails, when the wait ends without a
    // response (the process is done, the server has gone) and for a response that cannot be
    // read. A response that comes after its wait ended is dropped.
    std::unique_ptr<GameMasterResponse> doRequest(std::unique_ptr<GameMasterRequest> request);
    // Queues a view built by the client behind those already queued; null does nothing.
    void postViewRequest(std::unique_ptr<ViewRequest> view);
    // Whether a request waits for its response or a view waits to be handled.
    bool isBusy() const noexcept;

private:
    // The most documents taken in one turn of the loop: as many views as the server sends
    // without a reply, so that other work still has its turns during a long burst.
    static constexpr size_t BATCH = 256;

    void handlePortSignal();
    void take(const ByteBuffer& buffer);
    void awaitResponse();
    void takeResponse(XmlReader& reader);
    void noteIfLost();

    ClientApplication& m_application;
    SystemProcess& m_process;
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_slot;
    std::unique_ptr<PortConnection> m_portConnection;
    std::unique_ptr<ViewRequestQueue> m_queue;
    GameMasterResponseFactory m_factory;
    std::unique_ptr<GameMasterResponse> m_response;
    bool m_waiting = false;
    RequestLedger m_ledger;
};

} // namespace client
