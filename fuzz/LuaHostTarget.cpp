// The robot's Lua host over any documents from a server, each view handed to the host through
// the robot's view table with a small script loaded whose callbacks walk every argument they get
// and call the robot's functions with them: nothing crashes, and every view leaves the
// interpreter's stack as it was. The host is not connected, so its requests go nowhere.
//
// The input is a list of documents, each ended by a zero byte.

#include "fuzz/FuzzSupport.h"

#include "client/requests/DocumentType.h"
#include "client/views/ViewRequest.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/ids/bad_id.h"
#include "foundation/xml/xml_read_error.h"
#include "platform/PortChannel.h"
#include "platform/PublicPort.h"
#include "robot/link/ViewRequestDispatcher.h"
#include "robot/script/LuaHost.h"
#include "robot/system/SystemProcess.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::PortChannel;
using platform::PortPacket;

// Calls that could wait or end the robot (sleep, quitGame, leaveGame), and printDebug, whose
// lines would only fill the log, are left out.
constexpr const char* SCRIPT = R"(
local function walk(v, depth)
  if type(v) == "table" and depth < 4 then
    for k, x in pairs(v) do walk(k, depth + 1); walk(x, depth + 1) end
  end
  return tostring(v)
end
local function play(nation)
  walk(nation, 0)
  pcall(walk, getGameMap(), 0)
  pcall(walk, getMoveableUnits(), 0)
  pcall(buyUnit, "INF", 1)
  pcall(sellUnit, "ARM", 1)
  pcall(getUnitCost, "BMB")
  local move = beginMove(nation, 1)
  pcall(moveTo, move, nation)
  pcall(changeMoveSize, move, -1)
  pcall(endMove, move)
  pcall(abortMove, move)
  pcall(deployUnit, "INF", 1, nation)
  pcall(recallUnit, "INF", 1, nation)
  endAction()
end
local function casualties(site, hits, units)
  walk(site, 0); walk(hits, 0); walk(units, 0)
  for _, unit in ipairs(type(units) == "table" and units or {}) do
    pcall(killAttacker, unit.id, hits)
    pcall(killDefender, unit.id, unit.size)
    pcall(withdrawUnit, unit.id, unit.size, site)
  end
end
function doStartup() return true end
function doShutdown() end
doResearch = play
doPurchaseUnits = play
doCombatMovement = play
doNonCombatMovement = play
doPlaceNewUnits = play
doCollectIncome = play
function doChooseBattle(nation, sites) walk(sites, 0); return sites[#sites] end
doChooseAAGunCasualties = casualties
doChooseLandBattleAttackerCasualties = casualties
doChooseLandBattleDefenderCasualties = casualties
doChooseSeaBattleDefenderCasualties = casualties
doChooseSeaBattleDefenderNavalCasualties = casualties
function doChooseSeaBattleDefenderWithdrawals(site, units) casualties(site, 1, units); return site end
)";

// The host with the script loaded, and a look at the interpreter's stack.
class ScriptedHost : public robot::LuaHost {
public:
    explicit ScriptedHost(robot::SystemProcess& process)
        : LuaHost(std::string(PORT_NAME), process)
    {
        fuzz::require(luaL_loadstring(m_state, SCRIPT) == 0 && lua_pcall(m_state, 0, 0, 0) == 0, "the script runs");
        setNations({NationId(1), NationId(2), NationId(4), NationId(5), NationId(6)});
    }
    int stackTop() const { return lua_gettop(m_state); }
};

// A private port directory for the run, and the server's public port in it.
struct Stage {
    Stage()
    {
        char pattern[] = "/tmp/zel-fuzz-XXXXXX";
        fuzz::require(::mkdtemp(pattern) != nullptr, "a private directory");
        directory = pattern;
        ::setenv("ZEL_RUNTIME_DIR", directory.c_str(), 1);
        port = platform::PublicPort::claim(std::string(robot::LuaHost::PORT_NAME));
        fuzz::require(port != nullptr, "the server's port");
    }
    ~Stage()
    {
        port.reset();
        ::rmdir(directory.c_str());
    }
    std::string directory;
    std::unique_ptr<platform::PublicPort> port;
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

// The server: takes the robot's connect and its disconnect, and refuses anything else.
void serve(platform::PublicPort& port)
{
    pollfd entry{port.getDescriptor(), POLLIN, 0};
    if (::poll(&entry, 1, 5000) != 1)
        return;
    const auto client = port.accept();
    PortPacket message;
    while (client && client->receive(message, true) == PortChannel::Received::PACKET) {
        if (message.kind != platform::PORT_MESSAGE)
            continue;
        const bool connect = message.command == platform::PORT_CONNECT;
        const bool disconnect = message.command == platform::PORT_DISCONNECT;
        message.kind = platform::PORT_REPLY;
        message.result = connect || disconnect ? 1 : 0;
        if (connect)
            message.value = 1;
        client->send(message);
        if (disconnect)
            return;
    }
}

// Hands the document to the host when it is a view; what a reader may throw is caught as the
// robot's port catches it.
void feed(ScriptedHost& host, robot::ViewRequestDispatcher& views, const uint8_t* data, size_t size)
{
    const auto tree = fuzz::parse(data, size);
    if (!tree)
        return;
    const int top = host.stackTop();
    try {
        XmlReader reader(*tree);
        if (client::readDocumentType(reader) != client::ViewRequest::TYPE)
            return;
        client::ViewRequestId id;
        reader.read(id);
        views.dispatch(id, reader);
    } catch (const xml_read_error&) {
    } catch (const boost::bad_lexical_cast&) {
    } catch (const bad_id&) {
    }
    fuzz::require(host.stackTop() == top, "a view leaves the interpreter's stack as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Stage& on = stage();
    std::thread server(serve, std::ref(*on.port));
    {
        // A process of its own: a host's signals live as long as their process, and a shutdown
        // ends the process for good.
        robot::SystemProcess process;
        ScriptedHost host(process);
        robot::LuaHost::setCurrent(&host);
        robot::ViewRequestDispatcher views(&host);
        for (size_t at = 0; at < size;) {
            const auto* end = static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at));
            const size_t length = end ? static_cast<size_t>(end - (data + at)) : size - at;
            feed(host, views, data + at, length);
            at += length + 1;
        }
        robot::LuaHost::setCurrent(nullptr);
    }
    server.join();
    return 0;
}
