#pragma once

#include "client/requests/GameMasterResponseId.h"
#include "robot/link/GameMasterResponseFactory.h"
#include "robot/link/ViewRequestDispatcher.h"

#include <boost/signals2/connection.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PortConnection;
class SystemSignal;
class XmlElement;

namespace client {
class GameMasterRequest;
class GameMasterResponse;
} // namespace client

namespace robot {

class SystemProcess;
class ViewHost;

// The robot's one connection to the game server, through the server's public port. It sends one
// request at a time and waits for its response in a nested wait loop; the views the server sends
// go to the view table one at a time, in arrival order, and never while a request waits. It
// prints nothing.
class ClientPort {
public:
    static constexpr std::string_view VIEW_TYPE = "ViewRequest";

    // Connects to the named public port; throws port_connect_failed carrying the name when no
    // live port has it or the server refuses. The host and the process must outlive the port.
    ClientPort(ViewHost* host, const std::string& portName);
    ClientPort(ViewHost* host, const std::string& portName, SystemProcess& process);
    // Disconnects when still connected; queued views are never handed out.
    ~ClientPort();
    ClientPort(const ClientPort&) = delete;
    ClientPort& operator=(const ClientPort&) = delete;

    // Sends the request and waits for the response of its kind; null when nothing was sent (no
    // request, another one still waiting, a kind the robot cannot read the answer of, a server
    // that refused the document), when handling a document failed during the wait, when the
    // connection was lost, and when the process was marked done first. Responses of another
    // kind that arrive meanwhile are dropped. Never throws.
    std::unique_ptr<client::GameMasterResponse> doRequest(std::unique_ptr<client::GameMasterRequest> request);

    // Tells the server the robot leaves; true when it accepted.
    bool close();
    // Whether the connection to the server still stands.
    bool isConnected() const;

private:
    void receive();
    void handleResponse();
    void dispatch(const XmlElement& root);
    void takeResponse(XmlReader& reader);
    bool hasWork() const;

    SystemProcess& m_process;
    ViewRequestDispatcher m_views;
    boost::signals2::scoped_connection m_receiveConnection;
    std::unique_ptr<PortConnection> m_transport;
    std::shared_ptr<SystemSignal> m_signal;
    GameMasterResponseFactory m_responses;
    std::unique_ptr<client::GameMasterResponse> m_pending;
    std::deque<std::shared_ptr<XmlElement>> m_documents;
    // The kind that answers the request now waiting, while one waits.
    std::optional<client::GameMasterResponseId> m_expected;
    bool m_waiting = false;
};

} // namespace robot
