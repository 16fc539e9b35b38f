#include "ClientPort.h"

#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterResponse.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/net/PortConnection.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "robot/link/port_connect_failed.h"
#include "robot/system/SystemProcess.h"

namespace robot {

using client::GameMasterRequest;
using client::GameMasterResponse;

namespace {

// Enters the document's root and reads its family ("Type"). Throws xml_read_error.
std::string familyOf(XmlReader& reader)
{
    reader.enter(GameMasterRequest::ROOT);
    std::string family;
    reader.read(GameMasterRequest::TYPE_ELEMENT, family);
    return family;
}

// The kind of a request, from the document written for it.
client::GameMasterRequestId kindOf(const XmlElement& root)
{
    XmlReader reader(root);
    familyOf(reader);
    client::GameMasterRequestId id;
    reader.read(id);
    return id;
}

} // namespace

ClientPort::ClientPort(ViewHost* host, const std::string& portName)
    : ClientPort(host, portName, SystemProcess::instance())
{
}

ClientPort::ClientPort(ViewHost* host, const std::string& portName, SystemProcess& process)
    : m_process(process)
    , m_views(host)
{
    m_signal = m_process.createSignal();
    m_receiveConnection = m_signal->connect([this] { receive(); });
    m_transport = std::make_unique<PortConnection>(m_signal);
    if (!m_transport->connect(portName))
        throw port_connect_failed(portName);
}

ClientPort::~ClientPort() = default; // the transport disconnects as it goes

std::unique_ptr<GameMasterResponse> ClientPort::doRequest(std::unique_ptr<GameMasterRequest> request)
{
    if (!request || m_waiting)
        return nullptr;
    m_pending.reset(); // an answer that came after its request had stopped waiting
    try {
        XmlWriter writer(GameMasterRequest::ROOT);
        writer.write(*request);
        const auto expected = m_responses.answerTo(kindOf(*writer.getRoot()));
        if (!expected)
            return nullptr;
        const auto document = XmlFormatter::format(*writer.getRoot());
        if (!m_transport->send(document.get()))
            return nullptr;
        m_expected = expected;
        m_waiting = true;
        while (!m_process.isDone() && m_waiting)
            m_process.wait();
    } catch (...) {
        // whatever failed while sending or waiting ends the request without an answer
    }
    return std::move(m_pending);
}

bool ClientPort::close()
{
    return m_transport->disconnect();
}

bool ClientPort::isConnected() const
{
    return m_transport->isConnected();
}

// One unit of work per call: while a request waits, one incoming document; otherwise the oldest
// queued document is dispatched, or, with none queued, one incoming document is parsed and
// dispatched at once (nothing else comes before it). Failures outside a wait pass out of the
// wait loop.
void ClientPort::receive()
{
    if (m_waiting) {
        try {
            handleResponse();
        } catch (...) {
            m_waiting = false;
        }
    } else if (!m_documents.empty()) {
        const std::shared_ptr<XmlElement> root = std::move(m_documents.front());
        m_documents.pop_front();
        dispatch(*root);
    } else {
        const auto buffer = m_transport->receive();
        if (!buffer)
            return;
        dispatch(*XmlParser::parse(*buffer));
    }
    if (hasWork())
        m_signal->raise();
}

// Views wait in the queue until no request waits; a waiting message raises the signal by itself,
// so the port is not looked at. Documents the transport kept during a send count: the raise that
// announced them may have been spent on a view of the queue, and nothing else would wake the loop
// for them.
bool ClientPort::hasWork() const
{
    return (!m_waiting && !m_documents.empty()) || m_transport->hasKeptDocuments();
}

void ClientPort::handleResponse()
{
    const auto buffer = m_transport->receive();
    if (!buffer) {
        if (!m_transport->isConnected())
            m_waiting = false; // the server has gone: no answer will come
        return;
    }
    std::shared_ptr<XmlElement> root = XmlParser::parse(*buffer);
    XmlReader reader(*root);
    const std::string family = familyOf(reader);
    if (family == VIEW_TYPE)
        m_documents.push_back(std::move(root));
    else if (family == GameMasterResponse::TYPE)
        takeResponse(reader);
}

// Only an answer of the waiting request's kind ends the wait; a late answer to an earlier request
// is dropped. A number without kind ends the wait through its bad_id.
void ClientPort::takeResponse(XmlReader& reader)
{
    client::GameMasterResponseId id;
    reader.read(id);
    if (id != *m_expected && m_responses.knows(id))
        return;
    m_pending = m_responses.create(id, reader);
    m_waiting = false;
}

void ClientPort::dispatch(const XmlElement& root)
{
    XmlReader reader(root);
    if (familyOf(reader) != VIEW_TYPE)
        return; // a response nobody waits for any more
    client::ViewRequestId id;
    reader.read(id);
    m_views.dispatch(id, reader);
}

} // namespace robot
