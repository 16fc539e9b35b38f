/*
 * Reads the summary list, where an entry enters its own element and leaves the contents to
 * NationState.
 */
#include "NotifySummaryRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void NotifySummaryRequest::Summary::read(XmlReader& reader)
{
    reader.enter("Summary");
    readState(reader);
}

void NotifySummaryRequest::read(XmlReader& reader)
{
    readList(reader, "SummaryList", m_summaries);
}

} // namespace client
