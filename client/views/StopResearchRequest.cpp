/*
 * Reads the nation first, then a technology list that may be left out.
 */
#include "StopResearchRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void StopResearchRequest::read(XmlReader& reader)
{
    reader.read(m_nationId);
    readOptionalList(reader, "TechnologyList", m_technologies);
}

} // namespace client
