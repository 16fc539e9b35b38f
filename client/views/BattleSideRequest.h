#pragma once

#include "client/views/BattleStackRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlFields.h"

#include <cstdint>
#include <vector>

namespace client {

// One side of a battle: the hits it must take, the units chosen as casualties so far, and its
// stacks still fighting ("Alive") and chosen as casualties ("Dead"), both lists required.
template <const ViewRequestId& ID>
class BattleSideRequest : public ViewRequestKind<ID> {
public:
    using Unit = BattleStackRecord;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    uint32_t getHits() const { return m_hits; }
    uint32_t getCasualties() const { return m_casualties; }
    size_t getAliveCount() const { return m_alive.size(); }
    const Unit& getAlive(size_t index) const { return m_alive[index]; }
    size_t getDeadCount() const { return m_dead.size(); }
    const Unit& getDead(size_t index) const { return m_dead[index]; }

    void read(XmlReader& reader) override
    {
        readFields(reader, m_territoryId, m_hits, m_casualties);
        readList(reader, "Alive", m_alive);
        readList(reader, "Dead", m_dead);
    }

private:
    TerritoryId m_territoryId;
    uint32_t m_hits = 0;
    uint32_t m_casualties = 0;
    std::vector<Unit> m_alive;
    std::vector<Unit> m_dead;
};

// A side whose stacks may also have withdrawn: the required "Withdrawn" follows "Dead".
template <const ViewRequestId& ID>
class WithdrawingSideRequest : public BattleSideRequest<ID> {
public:
    size_t getWithdrawnCount() const { return m_withdrawn.size(); }
    const BattleStackRecord& getWithdrawn(size_t index) const { return m_withdrawn[index]; }

    void read(XmlReader& reader) override
    {
        BattleSideRequest<ID>::read(reader);
        readList(reader, "Withdrawn", m_withdrawn);
    }

private:
    std::vector<BattleStackRecord> m_withdrawn;
};

} // namespace client
