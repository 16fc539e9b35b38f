/*
 * Extends the battle stack's reading; the base call enters "Unit", so it must precede destination
 * and cargo.
 */
#include "SeaAttackerRecord.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void SeaAttackerRecord::read(XmlReader& reader)
{
    BattleStackRecord::read(reader);
    reader.read(m_destination);
    readOptionalList(reader, "CargoList", m_cargo);
}

} // namespace client
