#pragma once

#include "platform/ARexxPort.h"

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SystemProcess;
class SystemSignal;

// The server's ARexx port: the commands "STARTLOG" and "STOPLOG", each with the switches
// "SERVER/S,VIEW/S", turn the protocol echo on and off while the server runs. The port's signal
// is served by the process's wait.
class ARexxHost {
public:
    // Throws duplicate_arexx_host when a live port has the name, std::bad_alloc when the port
    // cannot be made.
    ARexxHost(SystemProcess& process, const std::string& name);
    ~ARexxHost();
    ARexxHost(const ARexxHost&) = delete;
    ARexxHost& operator=(const ARexxHost&) = delete;

    // The handler of the port's signal: runs the commands that wait.
    void execute();

    // The table handed to the port, its all-zero end record included.
    const std::vector<platform::ARexxCmd>& getCommands() const noexcept { return m_commands; }

private:
    using Handler = void (ARexxHost::*)(const platform::ARexxCmd& command);

    void addCommand(uint16_t id, const char* name, const char* argumentTemplate, Handler handler);
    static void dispatchCommand(platform::ARexxCmd* command, platform::ARexxMessage* message);
    void startLog(const platform::ARexxCmd& command);
    void stopLog(const platform::ARexxCmd& command);

    std::unique_ptr<platform::ARexxPort> m_port;
    std::vector<platform::ARexxCmd> m_commands;
    // This host's handlers by command id; the first one given for an id holds.
    std::map<uint16_t, Handler> m_handlers;
    std::shared_ptr<SystemSignal> m_signal;
    boost::signals2::scoped_connection m_connection;
};
