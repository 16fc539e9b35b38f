#include "StartCombatMovementRequest.h"

#include "client/ViewFields.h"

namespace client {

void StartCombatMovementRequest::read(XmlReader& reader)
{
    readFields(reader, m_treasury, m_neutralCost);
}

} // namespace client
