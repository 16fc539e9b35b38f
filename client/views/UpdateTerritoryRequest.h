/*
 * Holds the new state of one territory: read overwrites all three values, and the getters return
 * references into the request, so they are valid only while it lives.
 */
#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"

namespace client {

// A territory's type and new owner.
class UpdateTerritoryRequest final : public ViewRequestKind<ViewRequestId::UPDATE_TERRITORY> {
public:
    const TerritoryId& getTerritoryId() const { return m_territoryId; }
    const TerritoryType& getTerritoryType() const { return m_territoryType; }
    const NationId& getNationId() const { return m_nationId; }

    // The TerritoryId, the TerritoryType, then the NationId.
    void read(XmlReader& reader) override;

private:
    TerritoryId m_territoryId;
    TerritoryType m_territoryType;
    NationId m_nationId;
};

} // namespace client
