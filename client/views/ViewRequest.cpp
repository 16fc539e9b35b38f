#include "ViewRequest.h"

#include "client/GameMasterRequest.h"
#include "client/ViewRequestId.h"
#include "foundation/XmlElement.h"
#include "foundation/XmlWriter.h"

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
