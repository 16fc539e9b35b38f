/*
 * Carries the result of a game to and from XML; read and write name the same fields in the same
 * order.
 */
#include "StopGameRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

StopGameRequest::StopGameRequest(const TeamId& teamId, const VerdictId& verdictId)
    : m_teamId(teamId)
    , m_verdictId(verdictId)
{
}

void StopGameRequest::read(XmlReader& reader)
{
    readFields(reader, m_teamId, m_verdictId);
}

void StopGameRequest::write(XmlWriter& writer) const
{
    writeFields(writer, m_teamId, m_verdictId);
}

} // namespace client
