#pragma once

#include "foundation/ids/BattlePhase.h"
#include "server/requests/GameMasterResponse.h"

// The phase of the battle at the site, and whether the asking player is to name a refuge; both
// are written, also when refused.
class GetBattleStateResponse : public GameMasterResponse {
public:
    GetBattleStateResponse() : GameMasterResponse(GameMasterResponseId::GET_BATTLE_STATE) {}

    const BattlePhase& phase() const { return m_phase; }
    bool flag() const { return m_flag; }

    void setPhase(const BattlePhase& phase) { m_phase = phase; }
    void setFlag(bool flag) { m_flag = flag; }

    void write(XmlWriter& writer) const override;

private:
    BattlePhase m_phase;
    bool m_flag = false;
};
