/*
 * Reads the number of attempts, then what they cost.
 */
#include "UpdateResearchRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void UpdateResearchRequest::read(XmlReader& reader)
{
    readFields(reader, m_attempts, m_investmentCost);
}

} // namespace client
