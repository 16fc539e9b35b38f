#include "GameMasterClientPort.h"

#include "client/ClientApplication.h"
#include "client/requests/DocumentType.h"
#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterResponse.h"
#include "client/views/ViewRequest.h"
#include "client/views/ViewRequestQueue.h"
#include "client/connection/port_connect_failed.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"

namespace client {

GameMasterClientPort::GameMasterClientPort(ClientApplication& application, const std::string& portName,
                                           SystemProcess& process)
    : m_application(application)
    , m_process(process)
    , m_signal(process.createSignal())
    , m_slot(m_signal->connect([this] { handlePortSignal(); }))
    , m_portConnection(std::make_unique<PortConnection>(m_signal))
    , m_queue(std::make_unique<ViewRequestQueue>(application, process))
{
    if (!m_portConnection->connect(portName))
        throw port_connect_failed(portName);
}

// The transport's own end sends the one disconnect while it is still connected.
GameMasterClientPort::~GameMasterClientPort() = default;

std::unique_ptr<GameMasterResponse> GameMasterClientPort::doRequest(std::unique_ptr<GameMasterRequest> request)
{
    if (!request || m_waiting)
        return nullptr;
    m_response.reset();
    try {
        const std::unique_ptr<ByteBuffer> document = request->format();
        if (m_portConnection->send(document.get()))
            awaitResponse();
        else
            noteIfLost();
    } catch (...) {
        // writing the request failed: nothing was sent
    }
    return std::move(m_response);
}

// The queue is held for the wait, so the views the request causes come after its response.
void GameMasterClientPort::awaitResponse()
{
    m_queue->hold();
    m_waiting = true;
    try {
        while (!m_process.isDone() && m_waiting)
            m_process.wait();
    } catch (...) {
        // another listener failed during the wait, which ends it
    }
    m_queue->release();
    if (m_waiting) {
        m_waiting = false;
        m_ledger.noteUnanswered();
    }
}

bool GameMasterClientPort::isBusy() const noexcept
{
    return m_waiting || !m_queue->isEmpty();
}

void GameMasterClientPort::postViewRequest(std::unique_ptr<ViewRequest> view)
{
    if (!view)
        return;
    try {
        m_queue->push(view->document(), ViewRequestDispatcher::Origin::CLIENT);
    } catch (...) {
        // a view that cannot be written is not posted
    }
}

void GameMasterClientPort::handlePortSignal()
{
    for (size_t taken = 0; taken < BATCH; ++taken) {
        const std::unique_ptr<ByteBuffer> buffer = m_portConnection->receive();
        if (!buffer) {
            noteIfLost();
            return;
        }
        try {
            take(*buffer);
        } catch (...) {
            // a document that cannot be parsed or read is dropped
        }
    }
}

void GameMasterClientPort::take(const ByteBuffer& buffer)
{
    std::unique_ptr<XmlElement> document = XmlParser::parse(buffer);
    XmlReader reader(*document);
    const std::string type = readDocumentType(reader);
    if (type == ViewRequest::TYPE)
        m_queue->push(std::move(document));
    else if (type == GameMasterResponse::TYPE)
        takeResponse(reader);
}

// A response owed to an ended wait, or one that no request waits for, is dropped. Any other
// response ends the wait, also one that cannot be read: the server will send no other.
void GameMasterClientPort::takeResponse(XmlReader& reader)
{
    if (m_ledger.settleOwed() || !m_waiting)
        return;
    m_waiting = false;
    GameMasterResponseId id;
    reader.read(id);
    m_response = m_factory.create(id, reader);
    m_ledger.noteAnswer(*m_response);
}

// A server that has gone ends the wait of a request; the application hears of it once.
void GameMasterClientPort::noteIfLost()
{
    if (m_portConnection->isConnected())
        return;
    m_waiting = false;
    if (m_ledger.end())
        m_application.connectionLost();
}

} // namespace client
