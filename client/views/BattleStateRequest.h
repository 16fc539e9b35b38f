#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlFields.h"

#include <cstdint>

namespace client {

// The phase and round a land or sea battle has reached.
template <const ViewRequestId& ID>
class BattleStateRequest : public ViewRequestKind<ID> {
public:
    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    const BattlePhase& getBattlePhase() const { return m_battlePhase; }
    uint32_t getRound() const { return m_round; }

    // The TerritoryId, the BattlePhase, then one "uint32".
    void read(XmlReader& reader) override { readFields(reader, m_territoryId, m_battlePhase, m_round); }

private:
    TerritoryId m_territoryId;
    BattlePhase m_battlePhase;
    uint32_t m_round = 0;
};

} // namespace client
