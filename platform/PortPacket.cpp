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
    packet.hasFields = size >= PORT_HEADER_SIZE;
    packet.pointer = packet.hasFields ? load(bytes + 12) : 0;
    packet.value = packet.hasFields ? load(bytes + 16) : 0;
    return true;
}

} // namespace platform
