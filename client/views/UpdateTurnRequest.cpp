/*
 * Carries the phase and the nation of a turn to and from XML; both directions keep one field
 * order, so they must change together.
 */
#include "UpdateTurnRequest.h"

#include "foundation/xml/XmlFields.h"

namespace client {

UpdateTurnRequest::UpdateTurnRequest(const ActionId& actionId, const NationId& nationId)
    : m_actionId(actionId)
    , m_nationId(nationId)
{
}

void UpdateTurnRequest::read(XmlReader& reader)
{
    readFields(reader, m_actionId, m_nationId);
}

void UpdateTurnRequest::write(XmlWriter& writer) const
{
    writeFields(writer, m_actionId, m_nationId);
}

} // namespace client
