#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/xml/XmlWriter.h"

namespace client {

// A battle at a site has ended.
template <const ViewRequestId& ID>
class BattleSiteRequest : public ViewRequestKind<ID> {
public:
    const TerritoryId& getTerritoryId() const { return m_territoryId; }

    // The TerritoryId.
    void read(XmlReader& reader) override { reader.read(m_territoryId); }
    void write(XmlWriter& writer) const override { writer.write(m_territoryId); }

private:
    TerritoryId m_territoryId;
};

} // namespace client
