#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/xml/XmlReadable.h"

#include <cstdint>

namespace client {

// Units of one type and owner carried by a moving or fighting stack, in an element "Unit".
class CargoRecord : public XmlReadable {
public:
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    // The number of carried units.
    uint32_t getSize() const { return m_size; }

    void read(XmlReader& reader) override;

private:
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_size = 0;
};

} // namespace client
