/*
 * Reads the chat line from a single text value.
 */
#include "AddChatTextRequest.h"

#include "foundation/xml/XmlReader.h"

namespace client {

void AddChatTextRequest::read(XmlReader& reader)
{
    reader.read(m_text);
}

} // namespace client
