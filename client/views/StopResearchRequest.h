#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"

#include <vector>

namespace client {

// The research phase ends with the technologies the nation developed in it, if any.
class StopResearchRequest final : public ViewRequestKind<ViewRequestId::STOP_RESEARCH> {
public:
    const NationId& getNationId() const { return m_nationId; }
    size_t getTechnologyCount() const { return m_technologies.size(); }
    const TechnologyId& getTechnology(size_t index) const { return m_technologies[index]; }

    // The NationId, then the optional "TechnologyList".
    void read(XmlReader& reader) override;

private:
    NationId m_nationId;
    std::vector<TechnologyId> m_technologies;
};

} // namespace client
