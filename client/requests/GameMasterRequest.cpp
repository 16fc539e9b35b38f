/*
 * Builds request documents: format() opens the root and hands this object to the writer, and each
 * kind's write() starts with the type element.
 */
#include "GameMasterRequest.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"

namespace client {

void GameMasterRequest::write(XmlWriter& writer) const
{
    writer.write(TYPE_ELEMENT, TYPE);
}

std::unique_ptr<ByteBuffer> GameMasterRequest::format() const
{
    XmlWriter writer(ROOT);
    writer.write(*this);
    return XmlFormatter::format(*writer.getRoot());
}

} // namespace client
