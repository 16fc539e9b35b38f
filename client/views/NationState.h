#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"

#include <cstdint>
#include <vector>

class XmlReader;

namespace client {

// A nation's money and technologies, as the summary and the nation update carry them.
class NationState {
public:
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getTreasury() const { return m_treasury; }
    // What the nation collects per turn.
    uint32_t getIncome() const { return m_income; }
    size_t getTechnologyCount() const { return m_technologies.size(); }
    const TechnologyId& getTechnology(size_t index) const { return m_technologies[index]; }

protected:
    // The NationId, two "uint32" (treasury, income), then the optional "TechnologyList".
    void readState(XmlReader& reader);

private:
    NationId m_nationId;
    uint32_t m_treasury = 0;
    uint32_t m_income = 0;
    std::vector<TechnologyId> m_technologies;
};

} // namespace client
