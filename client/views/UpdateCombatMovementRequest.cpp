/*
 * Reads a single number, the cost of the neutral territories entered.
 */
#include "UpdateCombatMovementRequest.h"

#include "foundation/xml/XmlReader.h"

namespace client {

void UpdateCombatMovementRequest::read(XmlReader& reader)
{
    reader.read(m_neutralCost);
}

} // namespace client
