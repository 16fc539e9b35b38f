#pragma once

// A scripted server's run that takes given requests in order and accepts each, and a way to act
// from inside the program's wait at a given time.

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/PortServer.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {

// One request the scripted server takes: its document must end so; it is answered, accepted,
// with a response of that number after the delay.
struct ExpectedRequest {
    std::string documentEnd;
    uint32_t responseId;
    std::chrono::milliseconds delay{0};
};

// The server's whole run: the handshake, the requests in order, then the client's disconnect.
// Its code: 0 when all held, else the number of the first check that failed.
inline int serveRequests(PortServer& port, const std::vector<ExpectedRequest>& requests)
{
    platform::PortPacket packet;
    if (!port.acceptClient() || !port.next(packet) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(packet, 1) || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    int check = 2;
    for (const ExpectedRequest& request : requests) {
        if (!port.next(packet))
            return check;
        const std::string document = port.document();
        if (document.size() < request.documentEnd.size()
            || document.compare(document.size() - request.documentEnd.size(), std::string::npos, request.documentEnd) != 0) {
            std::fprintf(stderr, "request %d: %s\n", check, document.c_str());
            return check;
        }
        std::this_thread::sleep_for(request.delay);
        if (!port.reply(packet, 1) || port.sendData(documents::response(request.responseId, true)) != 1)
            return check;
        ++check;
    }
    if (!port.next(packet) || packet.command != platform::PORT_DISCONNECT) {
        std::fprintf(stderr, "after the requests: %s\n", port.document().c_str());
        return check;
    }
    return port.reply(packet, 1) ? 0 : check + 1;
}

// Runs the action once, from the program's wait, when its time has come and it is due.
class Later : private TimerListener {
public:
    Later(SystemProcess& process, uint32_t microseconds, std::function<void()> action,
        std::function<bool()> due = [] { return true; })
        : m_action(std::move(action))
        , m_due(std::move(due))
        , m_timer(process.createTimer(this, 0, microseconds))
    {
        m_timer->start();
    }
    bool ran() const noexcept { return m_ran; }

private:
    // Tried again after the same time until it is due.
    void timerExpired(SystemTimer& timer) override
    {
        if (!m_due()) {
            timer.start();
            return;
        }
        m_ran = true;
        m_action();
    }

    std::function<void()> m_action;
    std::function<bool()> m_due;
    std::shared_ptr<SystemTimer> m_timer;
    bool m_ran = false;
};

} // namespace test
