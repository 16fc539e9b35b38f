/*
 * Ties a GameMaster to the process: Ctrl-C ends in its quit, the local port and TCP report their
 * clients to it, and its saves go through the writer made last. The process and the GameMaster are
 * only referenced, so both must outlive this object.
 */
#include "server/core/ServerProgram.h"

#include "foundation/system/SystemSignal.h"
#include "platform/PortDirectory.h"
#include "platform/Signals.h"
#include "platform/Tcp.h"
#include "server/core/ARexxHost.h"
#include "server/core/BackgroundSaves.h"
#include "server/core/GameMaster.h"
#include "server/core/ServerProcess.h"
#include "server/core/ServerSocket.h"

ServerProgram::ServerProgram(ServerProcess& process, GameMaster& gameMaster)
    : m_process(process), m_gameMaster(gameMaster), m_host(std::make_unique<ARexxHost>(process, AREXX_NAME)),
      m_break(process.createSignal(platform::CTRL_C_BIT)), m_quit(m_break->connect([&gameMaster] { gameMaster.quit(); }))
{
    process.openPublicPort(PORT_NAME, &gameMaster);
    if (process.isNetworkReady())
        process.listen(&gameMaster);
    // Comes after listen(), which settles the address; without a network the GameMaster is given
    // "N/A".
    gameMaster.setAddress(process.getAddress());
    m_saves = std::make_unique<BackgroundSaves>(process, gameMaster);
    gameMaster.setSaves(m_saves.get());
}

ServerProgram::~ServerProgram()
{
    // Members are destroyed after this body, so the GameMaster drops its pointer before the writer
    // it names is gone.
    m_gameMaster.setSaves(nullptr);
}

std::string ServerProgram::whereReachable() const
{
    // Null when the constructor found no network, which selects the "no TCP" text.
    const ServerSocket* listening = m_process.getServerSocket();
    const std::string tcp = !listening ? "no TCP (the network is not ready)"
                          : "TCP port " + std::to_string(listening->getPort())
                                + (listening->getListenAddress() == platform::ANY_ADDRESS
                                       ? " on every interface"
                                       : " on " + listening->getListenAddress());
    return std::string("Zel-Server: ") + tcp + ", local port \"" + PORT_NAME + "\" in " + platform::portDirectory();
}
