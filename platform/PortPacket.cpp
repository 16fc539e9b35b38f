/*
 * Converts packet headers to and from bytes, and checks and walks bundles. bundlePart tests no
 * lengths itself, so isWholeBundle must have accepted the bytes first. A walk starts at
 * PORT_BUNDLE_KIND_SIZE and passes each returned offset back in until it equals the size.
 */
#include "PortPacket.h"

#include <cstring>

namespace platform {

namespace {

void store(uint8_t* at, uint32_t value)
{
    std::memcpy(at, &value, sizeof value);
}

uint32_t load(const uint8_t* at)
{
    uint32_t value;
    // Copied, not read through a cast pointer, because a part behind an odd-sized document starts
    // at an unaligned address.
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

size_t encodePortHeader(const PortPacket& packet, uint8_t (&out)[PORT_HEADER_SIZE])
{
    store(out, packet.kind);
    store(out + 4, packet.command);
    store(out + 8, packet.result);
    if (!packet.hasFields)
        return PORT_SHORT_HEADER_SIZE;
    store(out + 12, packet.pointer);
    store(out + 16, packet.value);
    return PORT_HEADER_SIZE;
}

bool decodePortHeader(const uint8_t* bytes, size_t size, PortPacket& packet)
{
    if (size < PORT_SHORT_HEADER_SIZE)
        return false;
    packet.kind = load(bytes);
    if (packet.kind != PORT_MESSAGE && packet.kind != PORT_REPLY)
        return false;
    packet.command = load(bytes + 4);
    packet.result = load(bytes + 8);
    // A 16-byte header leaves pointer 0 too, although its bytes arrived.
    packet.hasFields = size >= PORT_HEADER_SIZE;
    packet.pointer = packet.hasFields ? load(bytes + 12) : 0;
    packet.value = packet.hasFields ? load(bytes + 16) : 0;
    return true;
}

bool isWholeBundle(const uint8_t* bytes, size_t size)
{
    if (size < PORT_BUNDLE_KIND_SIZE || load(bytes) != PORT_BUNDLE || size == PORT_BUNDLE_KIND_SIZE)
        return false;
    size_t parts = 0;
    for (size_t at = PORT_BUNDLE_KIND_SIZE; at < size; ++parts) {
        // The loop condition keeps at below size, so the subtraction cannot wrap.
        if (size - at < PORT_PART_LENGTH_SIZE || parts == PORT_BUNDLE_PARTS)
            return false;
        const size_t length = load(bytes + at);
        at += PORT_PART_LENGTH_SIZE;
        PortPacket part;
        // Decoding also refuses a nested bundle, whose kind is neither message nor reply. With one
        // 12-byte part, at goes 4, 8, 20 and ends at size 20.
        if (length > size - at || !decodePortHeader(bytes + at, length, part))
            return false;
        at += length;
    }
    return true;
}

size_t bundlePart(const uint8_t* bytes, size_t offset, const uint8_t*& part, size_t& partSize)
{
    partSize = load(bytes + offset);
    part = bytes + offset + PORT_PART_LENGTH_SIZE;
    return offset + PORT_PART_LENGTH_SIZE + partSize;
}

} // namespace platform
