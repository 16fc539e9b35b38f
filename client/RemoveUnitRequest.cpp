/*
 * The body is one value, the id of the unit.
 */
#include "RemoveUnitRequest.h"

void RemoveUnitRequest::read(XmlReader& reader)
{
    reader.read(m_unitId);
}
