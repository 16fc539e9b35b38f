#pragma once

#include "client/requests/GameMasterRequest.h"
#include "foundation/xml/XmlReader.h"

#include <string>

namespace client {

// Enters the root "Zel" of a document from the server and reads its "Type", the name of the
// document's family; the reader then stands on "Id". xml_read_error when either is missing.
inline std::string readDocumentType(XmlReader& reader)
{
    reader.enter(GameMasterRequest::ROOT);
    std::string type;
    reader.read(GameMasterRequest::TYPE_ELEMENT, type);
    return type;
}

} // namespace client
