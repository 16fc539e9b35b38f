#pragma once

#include "client/views/BattleStackRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"

#include <vector>

namespace client {

// A strategic bombing raid begins: the raided territory, its owner, the phase and the raiding
// stacks.
class StartRaidBattleRequest final : public ViewRequestKind<ViewRequestId::START_RAID_BATTLE> {
public:
    using Unit = BattleStackRecord;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    // The owner of the raided territory: the nation that defends against the raid.
    const NationId& getNationId() const { return m_owner; }
    const BattlePhase& getBattlePhase() const { return m_battlePhase; }
    size_t getAttackerCount() const { return m_attackers.size(); }
    const Unit& getAttacker(size_t index) const { return m_attackers[index]; }

    // The TerritoryId, the NationId, the BattlePhase, then the required "Attackers".
    void read(XmlReader& reader) override;

private:
    TerritoryId m_territoryId;
    NationId m_owner;
    BattlePhase m_battlePhase;
    std::vector<Unit> m_attackers;
};

} // namespace client
