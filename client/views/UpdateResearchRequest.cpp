#include "UpdateResearchRequest.h"

#include "client/views/ViewFields.h"

namespace client {

void UpdateResearchRequest::read(XmlReader& reader)
{
    readFields(reader, m_attempts, m_investmentCost);
}

} // namespace client
