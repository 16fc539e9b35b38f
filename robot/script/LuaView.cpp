#include "LuaView.h"

#include <algorithm>

namespace robot {

LuaView::LuaView(LuaHost* host, LuaHost* script, const std::vector<NationId>& nations)
    : m_host(host)
    , m_script(script)
    , m_nations(nations)
{
}

bool LuaView::isOwnNation(const NationId& nation) const
{
    return std::find(m_nations.begin(), m_nations.end(), nation) != m_nations.end();
}

// Nothing is conducted yet: a view about turns or battles leaves the game as it is.
void LuaView::onUpdateTurn(const client::UpdateTurnRequest&) {}
void LuaView::onStartCombat(const client::StartCombatRequest&) {}
void LuaView::onStartLandBattle(const client::StartLandBattleRequest&) {}
void LuaView::onStartRaidBattle(const client::StartRaidBattleRequest&) {}
void LuaView::onStartSeaBattle(const client::StartSeaBattleRequest&) {}
void LuaView::onStopLandBattle(const client::StopLandBattleRequest&) {}
void LuaView::onStopSeaBattle(const client::StopSeaBattleRequest&) {}
void LuaView::onUpdateLandBattle(const client::UpdateLandBattleRequest&) {}
void LuaView::onUpdateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest&) {}
void LuaView::onUpdateLandBattleDefender(const client::UpdateLandBattleDefenderRequest&) {}
void LuaView::onUpdateSeaBattle(const client::UpdateSeaBattleRequest&) {}
void LuaView::onUpdateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest&) {}

} // namespace robot
