/*
 * Writes the joining nations as one list element behind the request's type and number.
 */
#include "JoinGameRequest.h"

#include "foundation/xml/XmlWriter.h"

namespace client {

void JoinGameRequest::write(XmlWriter& writer) const
{
    GameMasterRequest::write(writer);
    writer.write(ID);
    writer.beginElement(NATION_LIST);
    for (const NationId& nation : m_nations)
        writer.write(nation);
    // Balances beginElement(), also when the loop wrote nothing.
    writer.endElement();
}

} // namespace client
