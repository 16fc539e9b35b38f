/*
 * Reads the treasury and the neutral cost in one call.
 */
#include "StartCombatMovementRequest.h"

#include "client/ViewFields.h"

void StartCombatMovementRequest::read(XmlReader& reader)
{
    readFields(reader, m_treasury, m_neutralCost);
}
