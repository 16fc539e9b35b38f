/*
 * Builds request and response documents as text and runs a request through the dispatcher in
 * memory. A test can pass the text from request to answer and compare the result, as a whole
 * string, with response or bareResponse.
 */
#include "tests/server/requests/DispatchFixture.h"

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "server/requests/GameMasterRequestId.h"

namespace {

const std::string DECLARATION(XmlFormatter::XML_DECLARATION);

} // namespace

DispatchTest::DispatchTest()
{
    player.setConnected();
    gameMaster.expectedSender = &player;
}

std::string DispatchTest::request(uint32_t id, const std::string& body)
{
    // body is inserted unescaped, so it has to be well-formed elements already.
    return DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>" + std::to_string(id) + "</Id>" + body + "</Zel>";
}

std::string DispatchTest::response(uint32_t id, bool accepted, const std::string& body)
{
    return DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + std::to_string(id) +
           "</Id><ReasonId>1</ReasonId><boolean>" + (accepted ? "1" : "0") + "</boolean>" + body + "</Zel>";
}

std::string DispatchTest::bareResponse()
{
    return DECLARATION + "<Zel><Type>GameMasterResponse</Type></Zel>";
}

std::string DispatchTest::answer(const std::string& document, GamePlayer& sender)
{
    ByteBuffer bytes(static_cast<uint32_t>(document.size()));
    bytes.put(document);
    const auto root = XmlParser::parse(bytes);
    XmlReader reader(*root);
    // Takes Type and Id off the reader, so dispatch starts at the request's own elements.
    reader.enter("Zel");
    std::string type;
    reader.read("Type", type);
    GameMasterRequestId id;
    reader.read(id);
    XmlWriter writer("Zel");
    // Written before dispatch, so a request that adds nothing more gives exactly the text of
    // bareResponse.
    writer.write("Type", "GameMasterResponse");
    dispatcher.dispatch(id, &sender, reader, writer);
    const auto formatted = XmlFormatter::format(*writer.getRoot());
    // The length is passed along, so the bytes need no terminating zero.
    return std::string(reinterpret_cast<const char*>(formatted->getData()), formatted->getLimit());
}
