#include "ServerPort.h"

#include "ClientPort.h"
#include "LingeringPorts.h"
#include "PortListener.h"
#include "duplicate_port.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "platform/DebugOutput.h"
#include "platform/PortChannel.h"
#include "platform/PublicPort.h"
#include "platform/Wait.h"

#include <algorithm>
#include <new>
#include <system_error>

using platform::PortChannel;
using platform::PortPacket;

namespace {

// How often outstanding replies are looked at: a client is lost at most a quarter of its deadline
// late.
std::chrono::microseconds watchPeriod(std::chrono::milliseconds deadline)
{
    return std::max(std::chrono::microseconds(deadline) / 4, std::chrono::microseconds(1000));
}

void replyUntouched(PortChannel& channel, PortPacket message)
{
    message.kind = platform::PORT_REPLY;
    channel.send(message);
}

} // namespace

ServerPort::ServerPort(SystemProcess& process, const std::string& name, PortListener* listener,
                       std::chrono::milliseconds deadline)
    : m_listener(listener)
    , m_deadline(deadline)
    , m_lingering(std::make_shared<LingeringPorts>(deadline))
{
    m_port = platform::PublicPort::claim(name);
    if (!m_port)
        throw duplicate_port(name);
    m_signal = process.createSignal();
    const auto period = watchPeriod(deadline);
    m_watch = process.createTimer(this, static_cast<uint32_t>(period.count() / 1000000),
                                  static_cast<uint32_t>(period.count() % 1000000));
    m_connection = m_signal->connect([this] { receive(); });
    m_queueCheck = process.createTimer(this, 1, 0);
    m_acceptSignal = process.createSignal();
    m_acceptConnection = m_acceptSignal->connect([this] { acceptConnections(); });
    platform::bindDescriptor(m_port->getDescriptor(), m_acceptSignal->getBit());
}

ServerPort::~ServerPort()
{
    m_queueCheck.reset();
    platform::unbindDescriptor(m_port->getDescriptor());
    for (const auto& channel : m_waiting) {
        PortPacket message;
        while (channel->receive(message, false) == PortChannel::Received::PACKET)
            if (message.kind == platform::PORT_MESSAGE)
                replyUntouched(*channel, message);
    }
}

void ServerPort::receive()
{
    serveWaiting();
    serveClients();
    if (m_lingering->serve())
        m_queueCheck->start();
}

void ServerPort::deliverLastDocuments()
{
    m_lingering->deliverQueued();
}

// The queue check serves the clients again; the watch loses a client found late, which raises
// the signal that tells its end.
void ServerPort::timerExpired(SystemTimer& timer)
{
    if (&timer == m_queueCheck.get()) {
        m_signal->raise();
        return;
    }
    std::erase_if(m_clients, [](const std::weak_ptr<ClientPort>& client) { return client.expired(); });
    bool outstanding = false;
    for (const auto& entry : m_clients)
        if (const auto client = entry.lock())
            outstanding = client->checkDeadline() || outstanding;
    if (outstanding)
        m_watch->start();
}

void ServerPort::acceptConnections()
{
    for (;;) {
        std::unique_ptr<PortChannel> channel;
        try {
            channel = m_port->accept();
        } catch (const std::system_error& error) {
            platform::debugPrint(std::string("ServerPort: accept failed: ") + error.what());
            return;
        }
        if (!channel)
            return;
        if (countConnections() >= CONNECTION_LIMIT) {
            platform::debugPrint("ServerPort: connection refused, " + std::to_string(CONNECTION_LIMIT)
                                 + " connections open");
            continue;
        }
        channel->bindSignal(m_signal->getBit());
        m_waiting.push_back(std::move(channel));
    }
}

// One message of each connection that has not connected yet; a connect that is taken moves the
// connection to its new client port, which the listener hears of after the client's answer.
void ServerPort::serveWaiting()
{
    for (size_t i = 0; i < m_waiting.size();) {
        std::shared_ptr<ClientPort> port;
        try {
            port = receiveMessage(m_waiting[i]); // takes nothing when nothing waits
        } catch (const std::bad_alloc&) {
            platform::debugPrint("ServerPort: can't take on connection");
            m_waiting[i].reset();
        }
        if (!m_waiting[i] || !m_waiting[i]->isOpen()) {
            m_waiting.erase(m_waiting.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
        if (port) {
            m_clients.push_back(port);
            m_listener->portConnected(port);
        }
    }
}

void ServerPort::serveClients()
{
    std::erase_if(m_clients, [](const std::weak_ptr<ClientPort>& client) { return client.expired(); });
    // A copy: the listener may take on or let go of clients while it is told.
    const auto clients = m_clients;
    flushClients(clients);
    // A receive takes nothing when nothing waits: no look before it.
    for (const auto& entry : clients)
        if (const auto client = entry.lock())
            client->receive();
    // What the messages' handling sent goes out now rather than after another wake-up.
    flushClients(clients);
}

void ServerPort::flushClients(const std::vector<std::weak_ptr<ClientPort>>& clients)
{
    bool queued = false;
    for (const auto& entry : clients)
        if (const auto client = entry.lock()) {
            client->flush();
            queued = queued || client->hasQueued();
        }
    if (queued)
        m_queueCheck->start();
}

// Takes one message from a connection without a connect: a whole connect (a non-zero port of the
// client, value 0) makes its client port; anything else is answered untouched.
//   connect: pointer = the client's port (non-zero), value 0; the answer: result 1, value = id
std::shared_ptr<ClientPort> ServerPort::receiveMessage(std::unique_ptr<PortChannel>& channel)
{
    PortPacket message;
    if (channel->receive(message, false) != PortChannel::Received::PACKET || message.kind != platform::PORT_MESSAGE)
        return nullptr;
    if (!message.hasFields || message.command != platform::PORT_CONNECT || message.pointer == 0
        || message.value != 0) {
        replyUntouched(*channel, message);
        return nullptr;
    }
    PortChannel& taken = *channel;
    if (++m_lastId == 0) // 0 names no port
        ++m_lastId;
    // A port that cannot be made closes the connection: the client's connect fails.
    const auto port = ClientPort::create(std::move(channel), m_lastId, m_listener, m_signal, m_deadline, m_watch,
                                        m_lingering);
    message.kind = platform::PORT_REPLY;
    message.result = 1;
    message.value = port->getPort();
    taken.send(message);
    return port;
}

size_t ServerPort::countConnections()
{
    std::erase_if(m_clients, [](const std::weak_ptr<ClientPort>& client) { return client.expired(); });
    size_t connected = 0;
    for (const auto& entry : m_clients)
        if (const auto client = entry.lock(); client && client->isConnected())
            ++connected;
    return m_waiting.size() + connected + m_lingering->size();
}
