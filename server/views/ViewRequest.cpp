#include "ViewRequest.h"

#include "foundation/ByteBuffer.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlFormatter.h"
#include "foundation/XmlWriter.h"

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
