/*
 * Reads a single value, the neutral cost, and no treasury.
 */
#include "UpdateCombatMovementRequest.h"

#include "foundation/XmlReader.h"

void UpdateCombatMovementRequest::read(XmlReader& reader)
{
    reader.read(m_neutralCost);
}
