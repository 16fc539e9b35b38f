#include "server/core/GamePlayer.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "server/core/DocumentEcho.h"
#include "server/core/GameMaster.h"
#include "server/requests/GameMasterRequestId.h"
#include "server/requests/RequestDispatcher.h"
#include "server/views/ViewRequest.h"

#include <cassert>
#include <string>

namespace {

constexpr const char* ROOT = "Zel";
constexpr const char* TYPE = "Type";
constexpr const char* ID = "Id";
constexpr const char* REQUEST_TYPE = "GameMasterRequest";
constexpr const char* RESPONSE_TYPE = "GameMasterResponse";

} // namespace

// Root "Zel", then "Type"; only a "GameMasterRequest" goes on with "Id" and its kind's body.
std::unique_ptr<ByteBuffer> GamePlayer::handleRequest(const ByteBuffer& request)
{
    if (GameMaster::isServerLogging())
        echoDocument(request);
    const std::unique_ptr<XmlElement> root = XmlParser::parse(request);
    XmlReader reader(*root);
    reader.enter(ROOT);
    std::string type;
    reader.read(TYPE, type);
    if (type != REQUEST_TYPE)
        return nullptr;
    uint32_t id = 0;
    reader.read(ID, id);
    XmlWriter writer(ROOT);
    writer.write(TYPE, RESPONSE_TYPE);
    assert(m_dispatcher);
    m_dispatcher->dispatch(GameMasterRequestId(id), this, reader, writer);
    auto response = XmlFormatter::format(*writer.getRoot());
    response->flip();
    if (GameMaster::isServerLogging())
        echoDocument(*response);
    return response;
}

std::unique_ptr<ByteBuffer> GamePlayer::formatViewRequest(const ViewRequest& view) const
{
    auto document = ::formatViewRequest(view);
    if (GameMaster::isViewLogging())
        echoDocument(*document);
    return document;
}
