/*
 * Fills the battle sites from the list named BattleSites.
 */
#include "UpdateCombatRequest.h"

#include "client/ViewFields.h"

void UpdateCombatRequest::read(XmlReader& reader)
{
    readList(reader, "BattleSites", m_battleSites);
}
