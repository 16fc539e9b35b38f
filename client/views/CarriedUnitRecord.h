#pragma once

#include "client/views/ElementName.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/xml/XmlFields.h"

#include <cstdint>

namespace client {

// A group of units of one type and owner in its own element: the units a stack carries, or
// those of a type still to be placed.
template <ElementName ELEMENT>
class CarriedUnitRecord : public XmlReadable {
public:
    const UnitType& getUnitType() const { return m_unitType; }
    const NationId& getNationId() const { return m_nationId; }
    uint32_t getCount() const { return m_count; }

    void read(XmlReader& reader) override
    {
        reader.enter(ELEMENT.view());
        readFields(reader, m_unitType, m_nationId, m_count);
    }

private:
    UnitType m_unitType;
    NationId m_nationId;
    uint32_t m_count = 0;
};

} // namespace client
