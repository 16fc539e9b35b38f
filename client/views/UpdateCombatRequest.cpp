#include "UpdateCombatRequest.h"

#include "client/views/ViewFields.h"

namespace client {

void UpdateCombatRequest::read(XmlReader& reader)
{
    readList(reader, "BattleSites", m_battleSites);
}

} // namespace client
