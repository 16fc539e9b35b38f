/*
 * Reads a nation's data from the reader's current position, so a caller enters any enclosing
 * element first.
 */
#include "NationState.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void NationState::readState(XmlReader& reader)
{
    readFields(reader, m_nationId, m_treasury, m_income);
    readOptionalList(reader, "TechnologyList", m_technologies);
}

} // namespace client
