/*
 * Fills the path from the list named PathList.
 */
#include "MovePath.h"

#include "client/ViewFields.h"

void MovePath::readPath(XmlReader& reader)
{
    readList(reader, "PathList", m_path);
}
