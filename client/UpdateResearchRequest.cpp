/*
 * Reads the attempts and the investment cost in one call.
 */
#include "UpdateResearchRequest.h"

#include "client/ViewFields.h"

void UpdateResearchRequest::read(XmlReader& reader)
{
    readFields(reader, m_attempts, m_investmentCost);
}
