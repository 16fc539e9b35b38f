#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TechnologyId.h"

#include <cstdint>
#include <vector>

namespace client {

// The research phase begins: the treasury, the most attempts it pays for, the technologies held.
class StartResearchRequest final : public ViewRequestKind<ViewRequestId::START_RESEARCH> {
public:
    uint32_t getTreasury() const { return m_treasury; }
    uint32_t getMaxAttempts() const { return m_maxAttempts; }
    size_t getTechnologyCount() const { return m_technologies.size(); }
    const TechnologyId& getTechnology(size_t index) const { return m_technologies[index]; }

    // Two "uint32", then the optional "TechnologyList".
    void read(XmlReader& reader) override;

private:
    uint32_t m_treasury = 0;
    uint32_t m_maxAttempts = 0;
    std::vector<TechnologyId> m_technologies;
};

} // namespace client
