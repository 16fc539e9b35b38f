#include "BattleStackRecord.h"

#include "client/views/ViewFields.h"

namespace client {

void BattleStackRecord::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitId, m_unitType, m_nationId, m_size);
}

} // namespace client
