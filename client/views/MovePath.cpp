/*
 * Reads a move's territories for the requests that inherit the path.
 */
#include "MovePath.h"

#include "foundation/xml/XmlFields.h"

namespace client {

void MovePath::readPath(XmlReader& reader)
{
    readList(reader, "PathList", m_path);
}

} // namespace client
