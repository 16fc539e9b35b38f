#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "robot/link/ViewHost.h"
#include "robot/script/LuaState.h"
#include "robot/script/ScriptUnit.h"

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {
class GameMasterRequest;
class GameMasterResponse;
} // namespace client

namespace robot {

class ClientPort;
class LuaView;
class SystemProcess;

// The robot's one central object: runs the user's script, connects to the server, asks the
// script to start, serves the server's views until the game ends, and is the one gate through
// which every request of the robot reaches the server.
class LuaHost : public LuaState, public ViewHost {
public:
    static constexpr std::string_view PORT_NAME = "Zel-Server";
    // The protocol numbers the robot speaks, sent with its connect.
    static constexpr uint32_t RELEASE_MAJOR = 3;
    static constexpr uint32_t RELEASE_MINOR = 4;

    // Connects the port link to the server's public port; throws port_connect_failed when it is
    // missing, std::bad_alloc when no interpreter can be made.
    LuaHost();
    // The same on a port of that name, waiting in the given process (tests).
    LuaHost(const std::string& portName, SystemProcess& process);
    ~LuaHost() override;

    // The host the script's functions reach: set by the program once the host is made.
    static LuaHost* current() noexcept;
    static void setCurrent(LuaHost* host) noexcept;

    // Loads and runs the script, connects, starts it and serves the game: 0 after a normal end,
    // 10 when the script failed, the connection was refused or the script did not start. A script
    // whose play fails leaves the game, so that its nations are free again.
    int run(const std::string& path);

    // Sends the request and waits for its response; null when nothing was sent (not connected,
    // after the script's shutdown, another request waiting) or no answer came.
    std::unique_ptr<client::GameMasterResponse> doRequest(std::unique_ptr<client::GameMasterRequest> request);

    // The nations the script plays, in the order it joined them.
    void setNations(const std::vector<NationId>& nations);
    void clearNations();

    // Views.
    void onOpenView(const client::OpenViewRequest& view) override;
    void onCloseView(const client::CloseViewRequest& view) override;
    void onShutdownRequest(const client::ShutdownRequest& view) override;
    void onUpdateTurn(const client::UpdateTurnRequest& view) override;
    void onStartCombat(const client::StartCombatRequest& view) override;
    void onStartLandBattle(const client::StartLandBattleRequest& view) override;
    void onStartRaidBattle(const client::StartRaidBattleRequest& view) override;
    void onStartSeaBattle(const client::StartSeaBattleRequest& view) override;
    void onStopLandBattle(const client::StopLandBattleRequest& view) override;
    void onStopSeaBattle(const client::StopSeaBattleRequest& view) override;
    void onUpdateLandBattle(const client::UpdateLandBattleRequest& view) override;
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) override;
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) override;
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view) override;
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view) override;
    void onUpdateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view) override;
    void onUpdateRaidBattle(const client::UpdateRaidBattleRequest& view) override;
    void onStopRaidBattle(const client::StopRaidBattleRequest& view) override;

    // The script's callbacks. A missing or failing one prints its error on standard output and
    // counts as failed: no start, no choice, no casualties marked; one the game waits for ends the
    // script's play.
    bool callDoStartup();
    void callDoShutdown();
    void doResearch(const std::string& nation);
    void doPurchaseUnits(const std::string& nation);
    void doCombatMovement(const std::string& nation);
    void doNonCombatMovement(const std::string& nation);
    void doPlaceNewUnits(const std::string& nation);
    void doCollectIncome(const std::string& nation);
    // The site to fight next: one of the sites, or none.
    std::optional<TerritoryId> doChooseBattle(const std::string& nation, const std::vector<TerritoryId>& sites);
    // Whether the callback ran through.
    bool doChooseAAGunCasualties(const TerritoryId& site, uint32_t hits, const std::vector<ScriptUnit>& units);
    bool doChooseLandBattleAttackerCasualties(const TerritoryId& site, uint32_t hits,
                                              const std::vector<ScriptUnit>& units);
    bool doChooseLandBattleDefenderCasualties(const TerritoryId& site, uint32_t hits,
                                              const std::vector<ScriptUnit>& units);
    bool doChooseSeaBattleDefenderCasualties(const TerritoryId& site, uint32_t hits,
                                             const std::vector<ScriptUnit>& units);
    bool doChooseSeaBattleDefenderNavalCasualties(const TerritoryId& site, uint32_t hits,
                                                  const std::vector<ScriptUnit>& units);
    // Where the withdrawing submarines go, or none.
    std::optional<TerritoryId> doChooseSeaBattleDefenderWithdrawals(const TerritoryId& site,
                                                                    const std::vector<ScriptUnit>& units);

    // The functions the script calls, each named as in the script; they take their arguments
    // from the interpreter's stack and return the number of results they pushed.
    int abortMove(lua_State* state);
    int beginMove(lua_State* state);
    int buyUnit(lua_State* state);
    int changeMoveSize(lua_State* state);
    int deployUnit(lua_State* state);
    int endAction(lua_State* state);
    int endMove(lua_State* state);
    int getGameMap(lua_State* state);
    int getMoveableUnits(lua_State* state);
    int getUnitCost(lua_State* state);
    int joinGame(lua_State* state);
    int killAttacker(lua_State* state);
    int killDefender(lua_State* state);
    int leaveGame(lua_State* state);
    int moveTo(lua_State* state);
    int newGame(lua_State* state);
    int printDebug(lua_State* state);
    int quitGame(lua_State* state);
    int recallUnit(lua_State* state);
    int sellUnit(lua_State* state);
    int sleep(lua_State* state);
    int withdrawUnit(lua_State* state);

private:
    bool runScript(const std::string& path);
    bool connect();
    void disconnect();
    // The script's nations given back, when it holds any: a joined player of a running game
    // cannot disconnect.
    void leaveJoinedGame();
    void onBreak();
    void shutdownOnce();

    // Calls the callback pushed before its arguments; false (the error text printed) when it is
    // missing or failed.
    bool callScript(int arguments, int results);
    // The same for a callback the game waits for: a failure is printed with the script's and the
    // callback's names, and the script has failed.
    bool callPlay(const char* name, int arguments, int results);
    // The error text a failed call left, taken off the stack.
    std::string takeError(int status);
    void callPhase(const char* name, const std::string& nation);
    bool callCasualties(const char* name, const TerritoryId& site, uint32_t hits, const std::vector<ScriptUnit>& units);
    // Takes the territory code the callback left; none, with a line saying why, for anything else.
    std::optional<TerritoryId> takeTerritory(const char* name);
    void pushUnits(const std::vector<ScriptUnit>& units);

    SystemProcess& m_process;
    std::unique_ptr<ClientPort> m_port;
    boost::signals2::scoped_connection m_breakConnection;
    std::vector<NationId> m_nations;
    bool m_connected = false;
    bool m_shutdownDone = false;
    std::string m_scriptPath;
    bool m_failed = false;
    std::unique_ptr<LuaView> m_view;
};

} // namespace robot
