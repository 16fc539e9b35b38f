#pragma once

#include "client/GameMasterResponse.h"
#include "client/GameMasterResponseId.h"
#include "foundation/BattlePhase.h"

namespace client {

// The phase of the battle asked about, and whether it waits for the asking player to choose
// where withdrawn units retreat.
class GetBattleStateResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{66};

    // After the base: "BattlePhase", then the retreat flag ("boolean"), both required.
    void read(XmlReader& reader) override;

    const BattlePhase& getBattlePhase() const noexcept { return m_phase; }
    bool isRetreatPending() const noexcept { return m_retreatPending; }

private:
    BattlePhase m_phase;
    bool m_retreatPending = false;
};

} // namespace client
