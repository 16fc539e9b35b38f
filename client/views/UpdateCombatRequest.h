#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TerritoryId.h"

#include <vector>

namespace client {

// The battle sites of the combat phase still to be fought.
class UpdateCombatRequest final : public ViewRequestKind<ViewRequestId::UPDATE_COMBAT> {
public:
    size_t getBattleSiteCount() const { return m_battleSites.size(); }
    const TerritoryId& getBattleSite(size_t index) const { return m_battleSites[index]; }

    // The required "BattleSites".
    void read(XmlReader& reader) override;

private:
    std::vector<TerritoryId> m_battleSites;
};

} // namespace client
