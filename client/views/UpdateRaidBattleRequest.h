#pragma once

#include "client/views/BattleStackRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/TerritoryId.h"

#include <cstdint>
#include <vector>

namespace client {

// A raid after each action in it: its phase, the raiders' hits to take and casualties chosen,
// the damage rolled, and the raiding stacks alive and chosen as casualties.
class UpdateRaidBattleRequest final : public ViewRequestKind<ViewRequestId::UPDATE_RAID_BATTLE> {
public:
    using Unit = BattleStackRecord;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    const BattlePhase& getBattlePhase() const { return m_battlePhase; }
    uint32_t getHits() const { return m_hits; }
    uint32_t getCasualties() const { return m_casualties; }
    // What the territory's owner loses from its treasury.
    uint32_t getDamage() const { return m_damage; }
    size_t getAliveCount() const { return m_alive.size(); }
    const Unit& getAlive(size_t index) const { return m_alive[index]; }
    size_t getDeadCount() const { return m_dead.size(); }
    const Unit& getDead(size_t index) const { return m_dead[index]; }

    // The TerritoryId, the BattlePhase, three "uint32", then the required "Alive" and "Dead".
    void read(XmlReader& reader) override;

private:
    TerritoryId m_territoryId;
    BattlePhase m_battlePhase;
    uint32_t m_hits = 0;
    uint32_t m_casualties = 0;
    uint32_t m_damage = 0;
    std::vector<Unit> m_alive;
    std::vector<Unit> m_dead;
};

} // namespace client
