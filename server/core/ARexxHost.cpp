/*
 * Lets ARexx scripts switch protocol logging while the server runs. The constructor fills the
 * command table, opens the port on it and ties the port's signal to execute. Commands then arrive
 * at the static dispatchCommand, which gets the host from the message and calls the handler stored
 * under the command's id.
 */
#include "ARexxHost.h"

#include "ProtocolLog.h"
#include "duplicate_arexx_host.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"

#include <new>

namespace {

constexpr uint16_t STARTLOG = 1;
constexpr uint16_t STOPLOG = 2;
constexpr const char* LOG_TEMPLATE = "SERVER/S,VIEW/S";
constexpr size_t SERVER_SWITCH = 0;
constexpr size_t VIEW_SWITCH = 1;

} // namespace

ARexxHost::ARexxHost(SystemProcess& process, const std::string& name)
    : m_commands(1, platform::ARexxCmd{})
{
    addCommand(STARTLOG, "STARTLOG", LOG_TEMPLATE, &ARexxHost::startLog);
    addCommand(STOPLOG, "STOPLOG", LOG_TEMPLATE, &ARexxHost::stopLog);
    uint32_t error = 0;
    // The table must be complete by now: the port gets a bare pointer into the vector, which a
    // later push_back could move.
    m_port = platform::ARexxPort::create(name, m_commands.data(), this, error);
    if (!m_port) {
        if (error == platform::AREXX_PORT_EXISTS)
            throw duplicate_arexx_host(name);
        throw std::bad_alloc();
    }
    m_signal = process.createSignal(SystemSignal::bitOf(m_port->getSignalMask()));
    m_connection = m_signal->connect([this] { execute(); });
}

ARexxHost::~ARexxHost()
{
    // The port goes first, while its table still stands: m_commands is declared after m_port and
    // would otherwise be destroyed before it.
    m_port.reset();
    m_connection.disconnect();
}

void ARexxHost::execute()
{
    m_port->handleMessages();
}

// The vector always ends with an all-zero record; a command fills the end record and a new one
// follows it.
void ARexxHost::addCommand(uint16_t id, const char* name, const char* argumentTemplate, Handler handler)
{
    if (!m_handlers.emplace(id, handler).second)
        return;
    // For the second command the size goes from 2 to 3: its record lands at index 1 and index 2 is
    // the new end.
    m_commands.push_back(platform::ARexxCmd{});
    m_commands[m_commands.size() - 2] =
        platform::ARexxCmd{name, id, &ARexxHost::dispatchCommand, argumentTemplate, 0, nullptr, 0, 0, nullptr};
}

void ARexxHost::dispatchCommand(platform::ARexxCmd* command, platform::ARexxMessage* message)
{
    auto* host = static_cast<ARexxHost*>(message->userData);
    const auto handler = host->m_handlers.find(command->id);
    if (handler != host->m_handlers.end())
        (host->*handler->second)(*command);
}

void ARexxHost::startLog(const platform::ARexxCmd& command)
{
    // A switch not given leaves its log as it was.
    if (command.arguments[SERVER_SWITCH])
        ProtocolLog::setServerLogging(true);
    if (command.arguments[VIEW_SWITCH])
        ProtocolLog::setViewLogging(true);
}

void ARexxHost::stopLog(const platform::ARexxCmd& command)
{
    if (command.arguments[SERVER_SWITCH])
        ProtocolLog::setServerLogging(false);
    if (command.arguments[VIEW_SWITCH])
        ProtocolLog::setViewLogging(false);
}
