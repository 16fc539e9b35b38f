#pragma once

#include "client/views/ViewRequestKind.h"

#include <cstdint>

namespace client {

// The number of research attempts now chosen and what they cost.
class UpdateResearchRequest final : public ViewRequestKind<ViewRequestId::UPDATE_RESEARCH> {
public:
    uint32_t getAttempts() const { return m_attempts; }
    uint32_t getInvestmentCost() const { return m_investmentCost; }

    // Two "uint32".
    void read(XmlReader& reader) override;

private:
    uint32_t m_attempts = 0;
    uint32_t m_investmentCost = 0;
};

} // namespace client
