/*
 * Builds a view's XML tree in memory, then formats it into a buffer.
 */
#include "ViewRequest.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"

// Pure virtual yet defined, so overrides must call it by qualified name.
void ViewRequest::write(XmlWriter& writer) const
{
    writer.write("Type", "ViewRequest");
}

std::unique_ptr<ByteBuffer> formatViewRequest(const ViewRequest& view)
{
    XmlWriter writer("Zel");
    writer.write(view);
    auto document = XmlFormatter::format(*writer.getRoot());
    document->flip();
    return document;
}
