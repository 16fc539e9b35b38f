/*
 * Runs a Lua script against the game server, from loading it to the final goodbye. run() keeps the
 * sequence and waits in a loop, while the view handlers pass server updates to a LuaView that
 * onOpenView creates and onCloseView drops. Three flags steer this: m_failed and a cleared
 * m_connected end the loop, while m_shutdownDone and a cleared m_connected make doRequest refuse.
 * connect, disconnect and leaveJoinedGame call the port directly, because they have to work when
 * doRequest would refuse.
 */
#include "LuaHost.h"

#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "foundation/system/SystemSignal.h"
#include "robot/link/ClientPort.h"
#include "robot/script/Console.h"
#include "robot/script/LuaView.h"
#include "robot/system/SystemProcess.h"

#include <lua.hpp>

namespace robot {

using client::GameMasterRequest;
using client::GameMasterResponse;

namespace {

LuaHost* g_current = nullptr;

} // namespace

LuaHost::LuaHost()
    : LuaHost(std::string(PORT_NAME), SystemProcess::instance())
{
}

LuaHost::LuaHost(const std::string& portName, SystemProcess& process)
    : m_process(process)
    , m_port(std::make_unique<ClientPort>(this, portName, process))
{
    // Connected last, when m_port exists, because onBreak sends its disconnect through the port.
    m_breakConnection = m_process.createBreakSignal()->connect([this] { onBreak(); });
}

LuaHost::~LuaHost()
{
    // The view goes first, since it was given pointers to this host. The break handler is cut off
    // before the port it sends through is destroyed.
    m_view.reset();
    m_nations.clear();
    m_breakConnection.disconnect();
    m_port.reset();
}

LuaHost* LuaHost::current() noexcept
{
    return g_current;
}

void LuaHost::setCurrent(LuaHost* host) noexcept
{
    g_current = host;
}

int LuaHost::run(const std::string& path)
{
    m_scriptPath = path;
    // The script's top level runs before there is a connection, so a request made there gets null
    // from doRequest.
    if (!runScript(path))
        return 10;
    if (!connect()) {
        printErrorLine("Can't connect to game server.");
        return 10;
    }
    int result = 0;
    if (!callDoStartup()) {
        // An accepted disconnect clears m_connected, so the wait loop below is skipped and 10 is
        // returned.
        disconnect();
        result = 10;
    }
    // A server that has gone ends the game as well: nothing would ever arrive again.
    while (!m_process.isDone() && m_connected && m_port->isConnected() && !m_failed)
        m_process.wait();
    if (m_failed) {
        leaveJoinedGame();
        result = 10;
    }
    // Sends nothing when m_connected is already cleared, as it is after a server shutdown.
    disconnect();
    return result;
}

bool LuaHost::runScript(const std::string& path)
{
    // Loading only compiles the file and leaves the chunk on the stack; lua_pcall then runs it
    // without arguments and drops its results. On failure either step leaves an error value, which
    // takeError removes.
    int status = luaL_loadfile(m_state, path.c_str());
    if (status == 0)
        status = lua_pcall(m_state, 0, 0, 0);
    if (status == 0)
        return true;
    printLine(takeError(status));
    return false;
}

bool LuaHost::connect()
{
    if (m_connected)
        return false;
    const auto response = m_port->doRequest(std::make_unique<client::ConnectRequest>(RELEASE_MAJOR, RELEASE_MINOR));
    // The cast yields null both for a missing response and for one of another kind, so either
    // counts as a refused connection.
    const auto* connected = dynamic_cast<const client::ConnectResponse*>(response.get());
    if (!connected || !connected->isAccepted())
        return false;
    printLine("Connected to game server: release " + std::to_string(connected->getReleaseMajor()) + "."
              + std::to_string(connected->getReleaseMinor()) + ", version "
              + std::to_string(connected->getVersionMajor()) + "." + std::to_string(connected->getVersionMinor()));
    m_connected = true;
    return true;
}

// Also after the script's shutdown: the robot always says goodbye.
void LuaHost::disconnect()
{
    if (!m_connected)
        return;
    const auto response = m_port->doRequest(std::make_unique<client::DisconnectRequest>());
    // Without an accepted answer m_connected stays true, so a later call tries again.
    if (response && response->isAccepted()) {
        printLine("Disconnected from game server.");
        m_connected = false;
    }
}

void LuaHost::leaveJoinedGame()
{
    // Holding nations stands for having joined a game. The answer is not looked at: run() goes on
    // to disconnect either way.
    if (!m_nations.empty())
        m_port->doRequest(std::make_unique<client::LeaveGameRequest>());
}

std::unique_ptr<GameMasterResponse> LuaHost::doRequest(std::unique_ptr<GameMasterRequest> request)
{
    if (!request || m_shutdownDone || !m_connected)
        return nullptr;
    return m_port->doRequest(std::move(request));
}

void LuaHost::setNations(const std::vector<NationId>& nations)
{
    m_nations = nations;
}

void LuaHost::clearNations()
{
    m_nations.clear();
}

void LuaHost::onBreak()
{
    shutdownOnce();
    disconnect();
}

void LuaHost::shutdownOnce()
{
    if (m_shutdownDone)
        return;
    // The flag is set only after the callback, because doRequest refuses once it is set and the
    // script's shutdown may still send requests.
    callDoShutdown();
    m_shutdownDone = true;
}

void LuaHost::onOpenView(const client::OpenViewRequest&)
{
    m_view = std::make_unique<LuaView>(this, this, m_nations); // the old view goes once the new one is in place
}

void LuaHost::onCloseView(const client::CloseViewRequest&)
{
    m_view.reset();
    shutdownOnce();
    disconnect();
}

// The script's shutdown still reaches the server: it runs before the robot counts itself gone.
void LuaHost::onShutdownRequest(const client::ShutdownRequest&)
{
    shutdownOnce();
    // Cleared without a disconnect request, since the server itself is ending; run() then leaves
    // its loop and its last disconnect sends nothing.
    m_connected = false;
    if (m_port->close())
        m_process.setDone();
}

void LuaHost::onUpdateTurn(const client::UpdateTurnRequest& view)
{
    // With no view open the update is dropped; the battle handlers below keep the same rule.
    if (m_view)
        m_view->onUpdateTurn(view);
}

void LuaHost::onStartCombat(const client::StartCombatRequest& view)
{
    if (m_view)
        m_view->onStartCombat(view);
}

void LuaHost::onStartLandBattle(const client::StartLandBattleRequest& view)
{
    if (m_view)
        m_view->onStartLandBattle(view);
}

void LuaHost::onStartRaidBattle(const client::StartRaidBattleRequest& view)
{
    if (m_view)
        m_view->onStartRaidBattle(view);
}

void LuaHost::onStartSeaBattle(const client::StartSeaBattleRequest& view)
{
    if (m_view)
        m_view->onStartSeaBattle(view);
}

void LuaHost::onStopLandBattle(const client::StopLandBattleRequest& view)
{
    if (m_view)
        m_view->onStopLandBattle(view);
}

void LuaHost::onStopSeaBattle(const client::StopSeaBattleRequest& view)
{
    if (m_view)
        m_view->onStopSeaBattle(view);
}

void LuaHost::onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view)
{
    if (m_view)
        m_view->onUpdateSeaBattleAttacker(view);
}

void LuaHost::onUpdateRaidBattle(const client::UpdateRaidBattleRequest& view)
{
    if (m_view)
        m_view->onUpdateRaidBattle(view);
}

void LuaHost::onStopRaidBattle(const client::StopRaidBattleRequest& view)
{
    if (m_view)
        m_view->onStopRaidBattle(view);
}

void LuaHost::onUpdateLandBattle(const client::UpdateLandBattleRequest& view)
{
    if (m_view)
        m_view->onUpdateLandBattle(view);
}

void LuaHost::onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    if (m_view)
        m_view->onUpdateLandBattleAttacker(view);
}

void LuaHost::onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    if (m_view)
        m_view->onUpdateLandBattleDefender(view);
}

void LuaHost::onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    if (m_view)
        m_view->onUpdateSeaBattle(view);
}

void LuaHost::onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view)
{
    if (m_view)
        m_view->onUpdateSeaBattleDefender(view);
}

} // namespace robot
