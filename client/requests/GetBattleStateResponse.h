#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The phase of the battle asked about, and whether it waits for the asking player to choose
// where withdrawn units retreat.
class GetBattleStateResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{wire::message::GET_BATTLE_STATE.response};

    // After the base: "BattlePhase", then the retreat flag ("boolean"), both required.
    void read(XmlReader& reader) override;

    const BattlePhase& getBattlePhase() const noexcept { return m_phase; }
    bool isRetreatPending() const noexcept { return m_retreatPending; }

private:
    BattlePhase m_phase;
    bool m_retreatPending = false;
};

} // namespace client
