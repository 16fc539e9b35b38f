#include "GameMasterClientSocket.h"

#include "client/ClientApplication.h"
#include "client/requests/DocumentType.h"
#include "client/requests/GameMasterRequest.h"
#include "client/requests/GameMasterResponse.h"
#include "client/views/ViewRequest.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/net/socket_error.h"
#include "platform/Tcp.h"

#include <cstdio>
#include <string>

namespace client {

namespace {

// How long the socket stays out of the read set while part of a frame's length waits.
constexpr uint32_t LENGTH_PAUSE_MICROSECONDS = 20000;

} // namespace

GameMasterClientSocket::GameMasterClientSocket(ClientApplication& application, SystemProcess& process,
                                               std::chrono::milliseconds messageTimeout,
                                               std::chrono::milliseconds transferTimeout)
    : m_application(application)
    , m_process(process)
    , m_messageTimeout(messageTimeout)
    , m_socket(process.listSocket(new Socket(process, this, transferTimeout)))
    , m_dispatchSignal(process.createSignal())
    , m_slot(m_dispatchSignal->connect([this] { handleMessages(); }))
    , m_receiveBuffer(std::make_unique<ByteBuffer>(platform::CLIENT_RECEIVE_LIMIT))
    , m_dispatcher(application)
{
}

GameMasterClientSocket::~GameMasterClientSocket() = default;

bool GameMasterClientSocket::isConnected() const
{
    return m_socket->isOpen();
}

void GameMasterClientSocket::close()
{
    m_socket->close();
    m_lengthPause.reset();
    m_lengthBytes = 0;
    m_dataPending = false;
    m_ledger.end();
}

std::unique_ptr<GameMasterResponse> GameMasterClientSocket::doRequest(std::unique_ptr<GameMasterRequest> request)
{
    if (!request)
        return nullptr;
    if (m_waiting) {
        report("doRequest refused recursive call");
        return nullptr;
    }
    m_response.reset();
    dispatchViewRequests();
    const bool wasOpen = m_socket->isOpen();
    try {
        const std::unique_ptr<ByteBuffer> document = request->format();
        if (m_socket->write(*document))
            awaitResponse();
    } catch (const socket_error&) {
        report("doRequest exception");
        if (wasOpen)
            connectionFailed();
    } catch (...) {
        report("doRequest exception");
    }
    if (m_waiting) { // the process is done, or another listener failed during the wait
        m_waiting = false;
        m_ledger.noteUnanswered();
    }
    // The views kept during the wait go on the next turn of the loop.
    if (!m_pendingViews.empty())
        m_dispatchSignal->raise();
    return std::move(m_response);
}

void GameMasterClientSocket::awaitResponse()
{
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(m_messageTimeout).count();
    const std::shared_ptr<SystemTimer> timer = m_process.createTimer(
        this, static_cast<uint32_t>(microseconds / 1000000), static_cast<uint32_t>(microseconds % 1000000));
    timer->start();
    m_waiting = true;
    while (!m_process.isDone() && m_waiting)
        m_process.wait();
}

void GameMasterClientSocket::postViewRequest(std::unique_ptr<ViewRequest> view)
{
    if (!view)
        return;
    try {
        m_pendingViews.push_back({view->document(), ViewRequestDispatcher::Origin::CLIENT});
        m_dispatchSignal->raise();
    } catch (...) {
        report("failed posting ViewRequest");
    }
}

void GameMasterClientSocket::timerExpired(SystemTimer& timer)
{
    if (&timer == m_lengthPause.get()) {
        m_lengthPause.reset();
        if (m_socket->isOpen())
            m_process.addSocket(*m_socket); // the socket's own read finds the stall or the rest
        return;
    }
    if (!m_waiting)
        return; // the response came in the same turn of the loop
    report("message timer expired");
    m_waiting = false;
    m_ledger.noteUnanswered();
    // A server that accepted this client and then stops answering is lost; during the handshake
    // the caller reports the failure itself.
    if (m_ledger.isEstablished())
        connectionFailed();
}

void GameMasterClientSocket::socketReady(Socket&)
{
    m_dataPending = true;
    handleMessages();
}

void GameMasterClientSocket::handleMessages()
{
    try {
        processMessages();
    } catch (const socket_error&) {
        connectionFailed();
        return;
    } catch (...) {
        report("processMessages() exception");
    }
    // While a request waits, its views stay kept until it returns, which wakes the loop for them.
    if (m_dataPending || (!m_waiting && !m_pendingViews.empty()))
        m_dispatchSignal->raise();
}

// The mode is chosen once, on entry: with no request waiting every view is handled at once; while
// one waits, views are kept and reading stops at its response.
void GameMasterClientSocket::processMessages()
{
    const bool waitingMode = m_waiting;
    if (!waitingMode)
        dispatchViewRequests();
    while (m_dataPending && (!waitingMode || m_waiting)) {
        if (!readFrame())
            continue;
        try {
            handleDocument(XmlParser::parse(*m_receiveBuffer), waitingMode);
        } catch (...) {
            report("processMessages() exception"); // this document is dropped; the next is read
        }
    }
}

// One frame into the receive buffer; false when it delivered no bytes. socket_error when the
// connection is broken: closed, failed, or a frame longer than the buffer.
bool GameMasterClientSocket::readFrame()
{
    m_dataPending = m_socket->read(*m_receiveBuffer);
    if (m_receiveBuffer->getPosition() > 0) {
        m_lengthBytes = 0;
        m_receiveBuffer->flip();
        return true;
    }
    const int pending = m_socket->isOpen() ? platform::pendingBytes(m_socket->getDescriptor()) : 0;
    if (pending > 0 && pending < static_cast<int>(platform::FRAME_HEADER_SIZE)) {
        awaitRestOfLength(pending);
        return false;
    }
    m_lengthBytes = 0;
    report("dropped empty message");
    return false;
}

// Part of a length has come: one line for each new count, and the socket leaves the read set
// for a moment, as its bytes would wake the wait at once for ever.
void GameMasterClientSocket::awaitRestOfLength(int pending)
{
    if (pending != m_lengthBytes)
        report("dropped empty message");
    m_lengthBytes = pending;
    if (m_lengthPause)
        return;
    m_process.removeSocket(*m_socket);
    m_lengthPause = m_process.createTimer(this, 0, LENGTH_PAUSE_MICROSECONDS);
    m_lengthPause->start();
}

void GameMasterClientSocket::handleDocument(std::unique_ptr<XmlElement> document, bool waitingMode)
{
    XmlReader reader(*document);
    const std::string type = readDocumentType(reader);
    if (type == ViewRequest::TYPE) {
        // Behind the views still kept (a handler's own request may have left some), so that
        // views are always handled in arrival order.
        m_pendingViews.push_back({std::move(document), ViewRequestDispatcher::Origin::SERVER});
        if (!waitingMode)
            dispatchViewRequests();
    } else if (type == GameMasterResponse::TYPE) {
        // owed to a wait that ended, or no request waits for it
        if (m_ledger.settleOwed() || !waitingMode)
            report("dropped invalid GameMasterResponse");
        else
            takeResponse(reader);
    } else {
        report("dropped invalid message");
    }
}

// Any response ends the wait, also one that cannot be read: the server will send no other.
void GameMasterClientSocket::takeResponse(XmlReader& reader)
{
    m_waiting = false;
    GameMasterResponseId id;
    reader.read(id);
    m_response = m_factory.create(id, reader);
    m_ledger.noteAnswer(*m_response);
}

// Each view leaves the queue before its handler runs; a handler's failure costs only its view.
void GameMasterClientSocket::dispatchViewRequests()
{
    while (!m_pendingViews.empty()) {
        const PendingView view = std::move(m_pendingViews.front());
        m_pendingViews.pop_front();
        try {
            m_dispatcher.dispatchDocument(*view.document, view.origin);
        } catch (...) {
            report("processMessages() exception");
        }
    }
}

// The connection is over: closed at once, the waiting request ends without a response and the
// kept views are dropped unhandled.
void GameMasterClientSocket::connectionFailed()
{
    m_socket->close();
    m_lengthPause.reset();
    m_lengthBytes = 0;
    m_dataPending = false;
    m_waiting = false;
    m_pendingViews.clear();
    if (m_ledger.end())
        m_application.connectionLost();
}

void GameMasterClientSocket::report(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace client
