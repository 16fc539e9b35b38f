/*
 * Reads one cargo entry by entering "Unit", then taking type, nation and size.
 */
#include "CargoRecord.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void CargoRecord::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitType, m_nationId, m_size);
}

} // namespace client
