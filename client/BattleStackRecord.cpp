/*
 * Enters the Unit element first, then reads the stack's four fields.
 */
#include "BattleStackRecord.h"

#include "client/ViewFields.h"

void BattleStackRecord::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitId, m_unitType, m_nationId, m_size);
}
