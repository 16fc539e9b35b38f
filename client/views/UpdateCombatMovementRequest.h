#pragma once

#include "client/views/ViewRequestKind.h"

#include <cstdint>

namespace client {

// What the moving nation will pay for the neutral territories it entered in this phase.
class UpdateCombatMovementRequest final : public ViewRequestKind<ViewRequestId::UPDATE_COMBAT_MOVEMENT> {
public:
    uint32_t getNeutralCost() const { return m_neutralCost; }

    // One "uint32".
    void read(XmlReader& reader) override;

private:
    uint32_t m_neutralCost = 0;
};

} // namespace client
