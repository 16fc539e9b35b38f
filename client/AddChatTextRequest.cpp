/*
 * Fills the chat text from the one value at the reader.
 */
#include "AddChatTextRequest.h"

#include "foundation/XmlReader.h"

void AddChatTextRequest::read(XmlReader& reader)
{
    reader.read(m_text);
}
