/*
 * Reads one battle stack by entering its "Unit" element, then taking four fields in order.
 */
#include "BattleStackRecord.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void BattleStackRecord::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitId, m_unitType, m_nationId, m_size);
}

} // namespace client
