#include "StartCombatMovementRequest.h"

#include "client/views/ViewFields.h"

namespace client {

void StartCombatMovementRequest::read(XmlReader& reader)
{
    readFields(reader, m_treasury, m_neutralCost);
}

} // namespace client
