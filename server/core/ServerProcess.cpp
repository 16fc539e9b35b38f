/*
 * Sets up and tears down the server's two entrances, the local public port and the TCP listening
 * socket, both of which run on this process's signals, timers and read set.
 */
#include "ServerProcess.h"

#include "ServerPort.h"
#include "ServerSocket.h"
#include "platform/Signals.h"
#include "platform/Tcp.h"

#include <stdexcept>

ServerProcess& ServerProcess::instance()
{
    static ServerProcess process;
    setInstance(&process);
    return process;
}

ServerProcess::ServerProcess(std::chrono::milliseconds waitTimeout, std::chrono::milliseconds deadline)
    : SystemProcess(waitTimeout, SignalWalk::RESTARTS)
    , m_deadline(deadline)
{
    platform::installTerminateAsBreak();
}

ServerProcess::~ServerProcess()
{
    // Both call back into the process as they close, so they go while its base is still whole.
    m_listening.reset();
    m_publicPort.reset();
}

void ServerProcess::openPublicPort(const std::string& name, PortListener* listener)
{
    auto port = std::make_unique<ServerPort>(*this, name, listener, m_deadline);
    // The old port is replaced only now, so a constructor that throws leaves it serving.
    m_publicPort = std::move(port);
}

void ServerProcess::listen(ServerSocketListener* listener)
{
    const auto address = platform::tcpListenAddress();
    if (!address)
        throw std::invalid_argument("ZEL_TCP_ADDRESS is not an IPv4 address such as 127.0.0.1");
    // The old socket must free its port before the new one binds. If the new one then fails,
    // nothing listens and getAddress() gives "N/A"; a bad address was rejected earlier, with the
    // old socket intact.
    m_listening.reset();
    // Listed first, so that a new connection is taken on before the client sockets are served.
    m_listening = listSocket(new ServerSocket(*this, *address, platform::tcpPort(), listener, m_deadline), true);
}

void ServerProcess::deliverLastDocuments()
{
    if (m_publicPort)
        m_publicPort->deliverLastDocuments();
}

std::string ServerProcess::getAddress() const
{
    return m_listening ? m_listening->getAddress() : "N/A";
}
