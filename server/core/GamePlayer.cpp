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
#include "server/requests/SaveGameResponse.h"

#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr const char* ROOT = "Zel";
constexpr const char* TYPE = "Type";
constexpr const char* ID = "Id";
constexpr const char* REQUEST_TYPE = "GameMasterRequest";
constexpr const char* RESPONSE_TYPE = "GameMasterResponse";
// The most responses kept behind one that waits for its save; a player that asks on beyond is
// let go.
constexpr size_t RESPONSES_KEPT = 256;

// The document of a response: root "Zel", "Type", then the response.
std::unique_ptr<ByteBuffer> formatResponse(XmlWriter& writer)
{
    auto response = XmlFormatter::format(*writer.getRoot());
    response->flip();
    if (GameMaster::isServerLogging())
        echoDocument(*response);
    return response;
}

} // namespace

// Root "Zel", then "Type"; only a "GameMasterRequest" goes on with "Id" and its kind's body.
std::unique_ptr<ByteBuffer> GamePlayer::handleRequest(const ByteBuffer& request)
{
    m_awaitedSave = 0;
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
    if (m_awaitedSave != 0) { // echoed once its save is done, as it goes out
        auto response = XmlFormatter::format(*writer.getRoot());
        response->flip();
        return response;
    }
    return formatResponse(writer);
}

void GamePlayer::respond(std::unique_ptr<ByteBuffer> response)
{
    const uint64_t save = std::exchange(m_awaitedSave, 0);
    if (!response)
        return;
    if (save == 0 && m_responses.empty()) {
        sendResponse(*response);
        return;
    }
    if (m_responses.size() >= RESPONSES_KEPT)
        throw std::length_error("responses kept behind a save");
    m_responses.push_back({save, std::move(response)});
}

// A refused save says why as the save itself would: a file in the way, or nothing more.
bool GamePlayer::completeSave(uint64_t ticket, bool replaced, bool targetExists)
{
    const auto entry = std::find_if(m_responses.begin(), m_responses.end(),
                                    [ticket](const Response& response) { return response.save == ticket; });
    if (entry == m_responses.end())
        return false;
    entry->save = 0;
    if (replaced) {
        if (GameMaster::isServerLogging())
            echoDocument(*entry->document);
    } else {
        SaveGameResponse refused;
        if (targetExists)
            refused.setReason(ReasonId::FILE_EXISTS);
        XmlWriter writer(ROOT);
        writer.write(TYPE, RESPONSE_TYPE);
        writer.write(refused);
        entry->document = formatResponse(writer);
    }
    sendReady();
    return true;
}

void GamePlayer::sendReady()
{
    while (!m_responses.empty() && m_responses.front().save == 0) {
        const auto response = std::move(m_responses.front().document);
        m_responses.pop_front();
        sendResponse(*response);
    }
}

void GamePlayer::echoView(const ByteBuffer& document)
{
    if (GameMaster::isViewLogging())
        echoDocument(document);
}
