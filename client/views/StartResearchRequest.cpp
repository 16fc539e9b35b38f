/*
 * Reads the two numbers, then a technology list that the message may leave out.
 */
#include "StartResearchRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StartResearchRequest::read(XmlReader& reader)
{
    readFields(reader, m_treasury, m_maxAttempts);
    readOptionalList(reader, "TechnologyList", m_technologies);
}

} // namespace client
