#pragma once

#include "platform/PortChannel.h"

#include <optional>
#include <string>

namespace test {

// A local client's side of one exchange, written out plainly: the data message and its reply,
// then the server's documents until the response, each answered as taken. The response, or none
// when the channel ended first.
inline std::optional<std::string> askThroughThePort(platform::PortChannel& channel, const std::string& document)
{
    const platform::PortPacket data{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1,
                                    static_cast<uint32_t>(document.size()), true};
    if (!channel.send(data, document.data(), static_cast<uint32_t>(document.size())))
        return std::nullopt;
    for (platform::PortPacket arrived; channel.receive(arrived, true) == platform::PortChannel::Received::PACKET;) {
        if (arrived.kind != platform::PORT_MESSAGE)
            continue;
        std::string received(reinterpret_cast<const char*>(channel.getDocument()), channel.getDocumentSize());
        arrived.kind = platform::PORT_REPLY;
        arrived.result = 1;
        channel.send(arrived);
        if (received.find("<Type>GameMasterResponse</Type>") != std::string::npos)
            return received;
    }
    return std::nullopt;
}

} // namespace test
