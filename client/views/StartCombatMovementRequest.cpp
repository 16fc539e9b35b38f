/*
 * Reads two amounts as combat movement opens, the treasury before the neutral cost.
 */
#include "StartCombatMovementRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StartCombatMovementRequest::read(XmlReader& reader)
{
    readFields(reader, m_treasury, m_neutralCost);
}

} // namespace client
