#pragma once

#include "foundation/NationId.h"

#include <vector>

namespace client {
class StartCombatRequest;
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class StopLandBattleRequest;
class StopSeaBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
class UpdateTurnRequest;
} // namespace client

namespace robot {

class LuaHost;

// The robot's object for one open game: the nations it plays there, and the entries of the
// views about turns and battles. The conduct of turns and battles builds on these entries.
class LuaView {
public:
    // The host sends the requests and calls the script; the nations are copied.
    LuaView(LuaHost* host, LuaHost* script, const std::vector<NationId>& nations);

    bool isOwnNation(const NationId& nation) const;

    void onUpdateTurn(const client::UpdateTurnRequest& view);
    void onStartCombat(const client::StartCombatRequest& view);
    void onStartLandBattle(const client::StartLandBattleRequest& view);
    void onStartRaidBattle(const client::StartRaidBattleRequest& view);
    void onStartSeaBattle(const client::StartSeaBattleRequest& view);
    void onStopLandBattle(const client::StopLandBattleRequest& view);
    void onStopSeaBattle(const client::StopSeaBattleRequest& view);
    void onUpdateLandBattle(const client::UpdateLandBattleRequest& view);
    void onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view);
    void onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view);
    void onUpdateSeaBattle(const client::UpdateSeaBattleRequest& view);
    void onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view);

private:
    LuaHost* m_host;
    LuaHost* m_script;
    std::vector<NationId> m_nations;
};

} // namespace robot
