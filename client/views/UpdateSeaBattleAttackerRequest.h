#pragma once

#include "client/views/SeaAttackerRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TerritoryId.h"

#include <cstdint>
#include <vector>

namespace client {

// The attacking side of a sea battle after a battle step, its stacks with their cargo.
class UpdateSeaBattleAttackerRequest final : public ViewRequestKind<ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER> {
public:
    using Unit = SeaAttackerRecord;
    using Cargo = SeaAttackerRecord::Cargo;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    uint32_t getHits() const { return m_hits; }
    // Hits of this round that only ships can take.
    uint32_t getNavalHits() const { return m_navalHits; }
    uint32_t getCasualties() const { return m_casualties; }
    size_t getAliveCount() const { return m_alive.size(); }
    const Unit& getAlive(size_t index) const { return m_alive[index]; }
    size_t getDeadCount() const { return m_dead.size(); }
    const Unit& getDead(size_t index) const { return m_dead[index]; }
    size_t getWithdrawnCount() const { return m_withdrawn.size(); }
    const Unit& getWithdrawn(size_t index) const { return m_withdrawn[index]; }

    // The TerritoryId, three "uint32", then the required "AliveList", "DeadList" and
    // "WithdrawnList".
    void read(XmlReader& reader) override;

private:
    TerritoryId m_territoryId;
    uint32_t m_hits = 0;
    uint32_t m_navalHits = 0;
    uint32_t m_casualties = 0;
    std::vector<Unit> m_alive;
    std::vector<Unit> m_dead;
    std::vector<Unit> m_withdrawn;
};

} // namespace client
