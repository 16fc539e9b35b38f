#pragma once

// The packet that carries one port message, or the reply to one, over a port connection.
//
// offset size  field
//  0     4     kind: 1 a message, 2 the reply to the peer's message
//  4     4     command: 1 connect, 2 disconnect, 3 data for a client, 4 data for the server
//  8     4     result: 0 when sent; the receiver sets 1 when it takes the message
// 12     4     pointer: connect: the id of the sender's data port (non-zero);
//              data: non-zero when a document follows
// 16     4     value: connect: 0, in the reply the id of the server-side port;
//              data: the document's byte count
// 20     value data only: the document's bytes (a reply never carries them)
//
// A disconnect and its reply end after the result (12 bytes). Numbers are in the machine's own
// order: both ends run on this machine. Nothing in a packet is ever an address.
//
// A bundle carries several packets sent together, so that the peer takes them in one wake-up:
//  0     4     kind: 3
//  4     ...   each part: its length (4 bytes), then that many bytes of a message or a reply
// A bundle is never a part of another; it holds one to PORT_BUNDLE_PARTS parts and no bytes
// after the last.

#include <cstddef>
#include <cstdint>

namespace platform {

enum PortCommand : uint32_t {
    PORT_CONNECT = 1,
    PORT_DISCONNECT = 2,
    PORT_DATA_FOR_CLIENT = 3,
    PORT_DATA_FOR_SERVER = 4,
};

enum PortPacketKind : uint32_t {
    PORT_MESSAGE = 1,
    PORT_REPLY = 2,
    PORT_BUNDLE = 3,
};

constexpr size_t PORT_SHORT_HEADER_SIZE = 12;
constexpr size_t PORT_HEADER_SIZE = 20;
// The largest document a port packet carries; the send buffer is raised to hold it.
constexpr uint32_t PORT_DOCUMENT_LIMIT = 256 * 1024;
// The largest packet, a bundle too.
constexpr size_t PORT_PACKET_LIMIT = PORT_HEADER_SIZE + PORT_DOCUMENT_LIMIT;
// The most parts a bundle carries.
constexpr size_t PORT_BUNDLE_PARTS = 64;
// The bytes of a bundle before its first part, and before each part's bytes.
constexpr size_t PORT_BUNDLE_KIND_SIZE = 4;
constexpr size_t PORT_PART_LENGTH_SIZE = 4;

struct PortPacket {
    uint32_t kind = PORT_MESSAGE;
    uint32_t command = 0;
    uint32_t result = 0;
    uint32_t pointer = 0;
    uint32_t value = 0;
    // pointer and value are present (false for a disconnect and for a short message received)
    bool hasFields = true;
};

// Writes the packet's header into out; returns its size (12 or 20 bytes).
size_t encodePortHeader(const PortPacket& packet, uint8_t (&out)[PORT_HEADER_SIZE]);

// Reads a received header of size bytes (the whole packet when shorter than 20); false when it
// is shorter than 12 bytes or of an unknown kind. A header of 12 to 19 bytes has no fields.
bool decodePortHeader(const uint8_t* bytes, size_t size, PortPacket& packet);

// Whether the bytes are a whole bundle: its kind, then at most PORT_BUNDLE_PARTS parts of at
// least a short header each that decode and end exactly at size.
bool isWholeBundle(const uint8_t* bytes, size_t size);

// The part of a whole bundle at offset (that of a part's length): its bytes and their count;
// returns the offset of the next part (size after the last).
size_t bundlePart(const uint8_t* bytes, size_t offset, const uint8_t*& part, size_t& partSize);

} // namespace platform
