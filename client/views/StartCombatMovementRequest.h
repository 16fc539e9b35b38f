#pragma once

#include "client/views/ViewRequestKind.h"

#include <cstdint>

namespace client {

// The combat movement phase begins: the moving nation's treasury and the neutral cost so far.
class StartCombatMovementRequest final : public ViewRequestKind<ViewRequestId::START_COMBAT_MOVEMENT> {
public:
    uint32_t getTreasury() const { return m_treasury; }
    uint32_t getNeutralCost() const { return m_neutralCost; }

    // Two "uint32".
    void read(XmlReader& reader) override;

private:
    uint32_t m_treasury = 0;
    uint32_t m_neutralCost = 0;
};

} // namespace client
