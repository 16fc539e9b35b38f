#include "SeaAttackerRecord.h"

#include "client/views/ViewFields.h"

namespace client {

void SeaAttackerRecord::read(XmlReader& reader)
{
    BattleStackRecord::read(reader);
    reader.read(m_destination);
    readOptionalList(reader, "CargoList", m_cargo);
}

} // namespace client
