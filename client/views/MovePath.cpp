#include "MovePath.h"

#include "client/views/ViewFields.h"

namespace client {

void MovePath::readPath(XmlReader& reader)
{
    readList(reader, "PathList", m_path);
}

} // namespace client
