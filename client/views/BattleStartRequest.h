/*
 * Holds the opening state of a battle and reads it for whichever request kind the template is
 * given. The single fields come first, then the attackers, then the defenders. Element names and
 * the attacker type are template arguments: a land battle passes "Attackers", "Defenders" and
 * plain battle stacks.
 */
#pragma once

#include "client/views/BattleStackRecord.h"
#include "client/views/ElementName.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlFields.h"

#include <cstdint>
#include <vector>

namespace client {

// A land or sea battle begins: its site, phase and round, four reserved flags (kept, never
// looked at), then both sides' stacks in the required lists ATTACKERS and DEFENDERS.
template <const ViewRequestId& ID, class AttackerRecord, ElementName ATTACKERS, ElementName DEFENDERS>
class BattleStartRequest : public ViewRequestKind<ID> {
public:
    using Attacker = AttackerRecord;
    using Defender = BattleStackRecord;

    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    const BattlePhase& getBattlePhase() const { return m_battlePhase; }
    uint32_t getRound() const { return m_round; }
    size_t getAttackerCount() const { return m_attackers.size(); }
    // Not range-checked: with 3 attackers the valid indexes are 0 to 2.
    const Attacker& getAttacker(size_t index) const { return m_attackers[index]; }
    size_t getDefenderCount() const { return m_defenders.size(); }
    const Defender& getDefender(size_t index) const { return m_defenders[index]; }

    void read(XmlReader& reader) override
    {
        readFields(reader, m_territoryId, m_battlePhase, m_round);
        // These flags have no getter but must still be read, as they stand between the round and
        // the attacker list.
        readFields(reader, m_reserved[0], m_reserved[1], m_reserved[2], m_reserved[3]);
        readList(reader, ATTACKERS.view(), m_attackers);
        readList(reader, DEFENDERS.view(), m_defenders);
    }

private:
    TerritoryId m_territoryId;
    BattlePhase m_battlePhase;
    uint32_t m_round = 0;
    bool m_reserved[4] = {};
    std::vector<Attacker> m_attackers;
    std::vector<Defender> m_defenders;
};

} // namespace client
