#include "CargoRecord.h"

#include "client/views/ViewFields.h"

namespace client {

void CargoRecord::read(XmlReader& reader)
{
    reader.enter("Unit");
    readFields(reader, m_unitType, m_nationId, m_size);
}

} // namespace client
