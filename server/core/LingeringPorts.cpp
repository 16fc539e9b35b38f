#include "LingeringPorts.h"

#include "platform/Posix.h"

#include <algorithm>
#include <poll.h>

using platform::PortChannel;
using platform::PortPacket;

namespace {

// A client that sends on and on is answered a little at a time, beside the others.
constexpr int ANSWERS_AT_ONCE = 64;

} // namespace

void LingeringPorts::add(std::unique_ptr<PortChannel> channel)
{
    if (channel && channel->isOpen())
        m_ports.push_back({std::move(channel), Clock::now() + m_deadline});
}

bool LingeringPorts::serve()
{
    const auto now = Clock::now();
    std::erase_if(m_ports, [&](Lingering& port) { return answer(*port.channel) || now >= port.due; });
    return !m_ports.empty();
}

void LingeringPorts::deliverQueued()
{
    for (;;) {
        serve();
        std::vector<pollfd> entries;
        auto due = Clock::time_point::max();
        for (const Lingering& port : m_ports)
            if (port.channel->queuedBytes() > 0) {
                entries.push_back(pollfd{port.channel->getDescriptor(), POLLIN | POLLOUT, 0});
                due = std::min(due, port.due);
            }
        if (entries.empty())
            return;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        if (platform::retryOnInterrupt([&] {
                return ::poll(entries.data(), entries.size(), static_cast<int>(std::max<decltype(left)>(left, 0)));
            }) < 0)
            return; // nothing to wait with: what is left goes with the connections
    }
}

// A disconnect is taken, any other message goes back untouched, replies are let go; the answers
// go out at once.
bool LingeringPorts::answer(PortChannel& channel)
{
    bool ended = false;
    PortPacket arrived;
    auto received = PortChannel::Received::NOTHING;
    for (int taken = 0; !ended && taken < ANSWERS_AT_ONCE
                        && (received = channel.receive(arrived, false)) == PortChannel::Received::PACKET;
         ++taken) {
        if (arrived.kind != platform::PORT_MESSAGE)
            continue;
        ended = arrived.command == platform::PORT_DISCONNECT;
        arrived.kind = platform::PORT_REPLY;
        if (ended)
            arrived.result = 1;
        channel.send(arrived);
    }
    return !channel.flush() || ended || received == PortChannel::Received::CLOSED;
}
