/*
 * Exchanges length-prefixed documents with a server over a TCP socket. The descriptor m_fd also
 * holds the state: it is -1 when there is no connection, and every failed transfer goes through
 * close(), which sets it so. Thus a failure in send or receive shows up in isOpen.
 */
#include "tools/zel-probe/TcpProbeLink.h"

#include "foundation/system/SystemSignal.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "platform/Wait.h"

#include <chrono>
#include <sys/socket.h>

namespace {

// A frame that has begun arrives whole within this time, or the connection is given up.
constexpr std::chrono::milliseconds TRANSFER_TIMEOUT{10000};

} // namespace

TcpProbeLink::TcpProbeLink(const std::string& address, uint16_t port, const SystemSignal& signal)
    : m_fd(platform::tcpSocket())
{
    if (m_fd < 0)
        return;
    if (!platform::tcpConnect(m_fd, address, port)) {
        close();
        return;
    }
    platform::setTransferOptions(m_fd, TRANSFER_TIMEOUT);
    platform::bindDescriptor(m_fd, signal.getBit());
}

TcpProbeLink::~TcpProbeLink()
{
    close();
}

bool TcpProbeLink::send(const std::string& document)
{
    uint8_t header[platform::FRAME_HEADER_SIZE];
    platform::encodeFrameLength(static_cast<uint32_t>(document.size()), header);
    const std::string frame = std::string(reinterpret_cast<const char*>(header), sizeof header) + document;
    // A frame sent in part ends the connection, because the server would take the next header for
    // the rest of this document.
    if (m_fd >= 0 && platform::sendBytes(m_fd, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size()))
        return true;
    close();
    return false;
}

// Layout: 4 bytes of length, most significant first, then that many bytes of document.
std::optional<std::string> TcpProbeLink::receive()
{
    if (m_fd < 0 || !platform::isReadable(m_fd))
        return std::nullopt;
    uint8_t header[platform::FRAME_HEADER_SIZE];
    if (platform::receiveBytes(m_fd, header, sizeof header, MSG_WAITALL) != static_cast<ssize_t>(sizeof header)) {
        close();
        return std::nullopt;
    }
    const uint32_t length = platform::decodeFrameLength(header);
    std::string document;
    // Tested before the resize, so that a huge length from the server does not become an
    // allocation of that size.
    if (length > DOCUMENT_LIMIT) {
        close();
        return std::nullopt;
    }
    document.resize(length);
    // A length of 0 skips the read and yields an empty document, which differs from the nullopt
    // for none.
    if (length > 0 && platform::receiveBytes(m_fd, document.data(), length, MSG_WAITALL) != static_cast<ssize_t>(length)) {
        close();
        return std::nullopt;
    }
    return document;
}

void TcpProbeLink::close()
{
    if (m_fd < 0)
        return;
    // Unbound while the descriptor is still open, since its number can be reused after closing;
    // the -1 makes a second close() harmless.
    platform::unbindDescriptor(m_fd);
    platform::closeQuietly(m_fd);
    m_fd = -1;
}
