/*
 * Reads and writes the request as a single move id, with no other fields.
 */
#include "RemoveUnitMoveRequest.h"

namespace client {

void RemoveUnitMoveRequest::read(XmlReader& reader)
{
    reader.read(m_unitMoveId);
}

void RemoveUnitMoveRequest::write(XmlWriter& writer) const
{
    writer.write(m_unitMoveId);
}

} // namespace client
