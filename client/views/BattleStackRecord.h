#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/xml/XmlReadable.h"

#include <cstdint>

namespace client {

// One stack of a battle side, in an element "Unit": its units, their type and owner, and how
// many they are.
class BattleStackRecord : public XmlReadable {
public:
    const UnitId& getUnitId() const { return m_unitId; }
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getSize() const { return m_size; }

    void read(XmlReader& reader) override;

private:
    UnitId m_unitId;
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_size = 0;
};

} // namespace client
