/*
 * Reads the request, whose only content is the removed stack's id.
 */
#include "RemoveUnitRequest.h"

namespace client {

void RemoveUnitRequest::read(XmlReader& reader)
{
    reader.read(m_unitId);
}

} // namespace client
