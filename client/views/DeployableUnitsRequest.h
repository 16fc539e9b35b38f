#pragma once

#include "client/views/CarriedUnitRecord.h"
#include "client/views/ViewRequestKind.h"

#include <vector>

namespace client {

// The units bought and not yet placed, by type and nation, as the placement phase begins
// (START_UNIT_DEPLOYMENT) and after each placement or recall (UPDATE_DEPLOYABLE_UNITS).
template <const ViewRequestId& ID>
class DeployableUnitsRequest : public ViewRequestKind<ID> {
public:
    using Unit = CarriedUnitRecord<"Unit">;

    size_t getUnitCount() const { return m_units.size(); }
    const Unit& getUnit(size_t index) const { return m_units[index]; }

    // The required "Deployable".
    void read(XmlReader& reader) override { readList(reader, "Deployable", m_units); }

private:
    std::vector<Unit> m_units;
};

} // namespace client
