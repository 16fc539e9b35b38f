#pragma once

#include <boost/signals2/connection.hpp>
#include <memory>
#include <string>

class ARexxHost;
class BackgroundSaves;
class GameMaster;
class ServerProcess;
class SystemSignal;

// What the program Zel-Server sets up around its GameMaster, in this order: the ARexx host
// "DIZOVEROR", Ctrl-C as the GameMaster's quit, the public port "Zel-Server", and TCP on every
// interface while the network works, and the writer of saves beside the loop. What is made is
// undone again, last made first, when a later step fails.
class ServerProgram {
public:
    static constexpr const char* PORT_NAME = "Zel-Server";
    static constexpr const char* AREXX_NAME = "DIZOVEROR";

    // Throws duplicate_arexx_host, duplicate_port, socket_error, std::system_error,
    // std::bad_alloc.
    ServerProgram(ServerProcess& process, GameMaster& gameMaster);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // One line saying where the server can be reached: its TCP port (or that it has none) and
    // the directory of its local ports.
    std::string whereReachable() const;

private:
    ServerProcess& m_process;
    GameMaster& m_gameMaster;
    std::unique_ptr<ARexxHost> m_host;
    std::shared_ptr<SystemSignal> m_break;
    boost::signals2::scoped_connection m_quit;
    std::unique_ptr<BackgroundSaves> m_saves;
};
