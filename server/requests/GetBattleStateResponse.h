#pragma once

#include "foundation/BattlePhase.h"
#include "server/requests/GameMasterResponse.h"

// The phase of the battle in progress, and whether the asking player is to name a refuge.
class GetBattleStateResponse : public GameMasterResponse {
public:
    const BattlePhase& phase() const { return m_phase; }
    bool flag() const { return m_flag; }

    void setPhase(const BattlePhase& phase) { m_phase = phase; }
    void setFlag(bool flag) { m_flag = flag; }

private:
    BattlePhase m_phase;
    bool m_flag = false;
};
