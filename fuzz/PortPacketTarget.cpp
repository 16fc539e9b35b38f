// The port channel over any packets a peer sends: each packet the channel takes has the header
// and document bytes that were sent, each part of a bundle in turn; a broken packet (shorter
// than a header, of an unknown kind, longer than the largest, a bundle not of whole parts)
// closes the channel, as does the peer's end.
//
// The input is a list of packets, each a 16-bit length (least significant byte first) and that
// many bytes; the length 0xFFFF stands for a packet one byte longer than the largest, whose
// first bytes come from the input.

#include "fuzz/FuzzSupport.h"

#include "platform/PortChannel.h"
#include "platform/Posix.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <vector>

namespace {

using platform::PortChannel;

constexpr size_t OVERSIZE = 0xFFFF;
constexpr size_t LARGEST = platform::PORT_HEADER_SIZE + platform::PORT_DOCUMENT_LIMIT;

// Splits the input into packets; a list cut short ends with what is left.
std::vector<std::vector<uint8_t>> packetsOf(const uint8_t* data, size_t size)
{
    std::vector<std::vector<uint8_t>> packets;
    size_t at = 0;
    while (size - at >= 2) {
        const size_t announced = data[at] | size_t(data[at + 1]) << 8;
        at += 2;
        const size_t taken = std::min(announced == OVERSIZE ? platform::PORT_HEADER_SIZE : announced, size - at);
        std::vector<uint8_t> packet(data + at, data + at + taken);
        if (announced == OVERSIZE)
            packet.resize(LARGEST + 1);
        at += taken;
        packets.push_back(std::move(packet));
    }
    return packets;
}

bool broken(const std::vector<uint8_t>& packet)
{
    if (packet.size() < platform::PORT_SHORT_HEADER_SIZE || packet.size() > LARGEST)
        return true;
    uint32_t kind;
    std::memcpy(&kind, packet.data(), sizeof kind);
    return kind != platform::PORT_MESSAGE && kind != platform::PORT_REPLY;
}

uint32_t kindOf(const std::vector<uint8_t>& packet)
{
    uint32_t kind = 0;
    if (!packet.empty())
        std::memcpy(&kind, packet.data(), std::min(sizeof kind, packet.size()));
    return kind;
}

// What the channel hands out for the packet, as the layout gives it; none when it is broken.
std::optional<std::vector<std::vector<uint8_t>>> partsOf(const std::vector<uint8_t>& packet)
{
    if (kindOf(packet) != platform::PORT_BUNDLE || packet.size() > LARGEST) {
        if (broken(packet))
            return std::nullopt;
        return std::vector<std::vector<uint8_t>>{packet};
    }
    std::vector<std::vector<uint8_t>> parts;
    for (size_t at = 4; at < packet.size();) {
        uint32_t length = 0;
        if (packet.size() - at < sizeof length || parts.size() == platform::PORT_BUNDLE_PARTS)
            return std::nullopt;
        std::memcpy(&length, packet.data() + at, sizeof length);
        at += sizeof length;
        if (length > packet.size() - at)
            return std::nullopt;
        std::vector<uint8_t> part(packet.begin() + static_cast<long>(at), packet.begin() + static_cast<long>(at + length));
        if (broken(part))
            return std::nullopt;
        parts.push_back(std::move(part));
        at += length;
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

void expectTaken(const PortChannel& channel, const platform::PortPacket& header, const std::vector<uint8_t>& packet)
{
    uint8_t written[platform::PORT_HEADER_SIZE];
    const size_t headerSize = encodePortHeader(header, written);
    const bool fields = packet.size() >= platform::PORT_HEADER_SIZE;
    fuzz::require(headerSize == (fields ? platform::PORT_HEADER_SIZE : platform::PORT_SHORT_HEADER_SIZE),
                  "a header has its fields when the packet holds them");
    fuzz::require(std::equal(written, written + headerSize, packet.data()), "the header is the one sent");
    // Bytes behind a header too short for the fields are no document.
    const size_t document = packet.size() > platform::PORT_HEADER_SIZE ? packet.size() - platform::PORT_HEADER_SIZE : 0;
    fuzz::require(channel.getDocumentSize() == document, "the document is as long as sent");
    fuzz::require(document == 0 || std::equal(channel.getDocument(), channel.getDocument() + document,
                                              packet.data() + platform::PORT_HEADER_SIZE),
                  "the document is the one sent");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int ends[2];
    fuzz::require(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0, "a pair of packet sockets");
    const int peer = ends[1];
    const int buffer = static_cast<int>(2 * LARGEST);
    ::setsockopt(peer, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    PortChannel channel(ends[0]);

    for (const auto& packet : packetsOf(data, size)) {
        if (::send(peer, packet.data(), packet.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(packet.size()))
            break; // more than this machine lets one packet hold
        platform::PortPacket header;
        const auto parts = partsOf(packet);
        if (!parts) {
            fuzz::require(channel.receive(header, true) == PortChannel::Received::CLOSED && !channel.isOpen(),
                          "a broken packet closes the channel");
            break;
        }
        for (const auto& part : *parts) {
            fuzz::require(channel.receive(header, true) == PortChannel::Received::PACKET, "a whole packet is taken");
            expectTaken(channel, header, part);
        }
        fuzz::require(!channel.hasHeld(), "a bundle's parts are all handed out");
    }
    platform::closeQuietly(peer);
    platform::PortPacket header;
    fuzz::require(channel.receive(header, true) == PortChannel::Received::CLOSED && !channel.isOpen(),
                  "the peer's end closes the channel");
    return 0;
}
