#pragma once

#include "client/views/CarriedUnitRecord.h"
#include "client/views/ViewRequestKind.h"
#include "foundation/ids/UnitId.h"

#include <cstdint>
#include <vector>

namespace client {

// The new state of a stack already on the board; its carried units replace the old ones.
class UpdateUnitRequest final : public ViewRequestKind<ViewRequestId::UPDATE_UNIT> {
public:
    using LadedUnit = CarriedUnitRecord<"LadedUnit">;

    const UnitId& getUnitId() const { return m_unitId; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getCount() const { return m_count; }
    uint32_t getMovesLeft() const { return m_movesLeft; }
    // The marker is framed.
    bool isHighlighted() const { return m_highlighted; }
    size_t getLadedUnitCount() const { return m_ladedUnits.size(); }
    const LadedUnit& getLadedUnit(size_t index) const { return m_ladedUnits[index]; }

    // Five fields, then the optional "LadedUnitList".
    void read(XmlReader& reader) override;

private:
    UnitId m_unitId;
    NationId m_nationId;
    uint32_t m_count = 0;
    uint32_t m_movesLeft = 0;
    bool m_highlighted = false;
    std::vector<LadedUnit> m_ladedUnits;
};

} // namespace client
