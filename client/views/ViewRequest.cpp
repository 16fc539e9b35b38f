/*
 * Wraps a record's own body in the document envelope, "Type" first and then "Id", the order in
 * which ViewRequestDispatcher::dispatchDocument reads them back.
 */
#include "ViewRequest.h"

#include "client/requests/GameMasterRequest.h"
#include "client/views/ViewRequestId.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlWriter.h"

namespace client {

std::unique_ptr<XmlElement> ViewRequest::document() const
{
    XmlWriter writer(GameMasterRequest::ROOT);
    writer.write(GameMasterRequest::TYPE_ELEMENT, TYPE);
    writer.write(getId());
    writer.write(*this);
    return writer.release();
}

} // namespace client
