#pragma once

// A scripted server's run that takes given requests in order and answers each, and a way to act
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

// One request the scripted server takes: its document must end so; it is answered, accepted
// unless refused, with a response of that number after the delay.
struct ExpectedRequest {
    std::string documentEnd;
    uint32_t responseId;
    std::chrono::milliseconds delay{0};
    bool accepted = true;
};

// One exchange of a scripted server: the request's document must end so; after the delay the
// server sends the views before (the client keeps them until its answer), the answer, then the
// views after.
struct ScriptedExchange {
    std::string documentEnd;
    std::vector<std::string> before;
    std::string answer;
    std::vector<std::string> after;
    std::chrono::milliseconds delay{0};
};

// The server's whole run: the handshake, the exchanges in order, then the client's disconnect.
// Its code: 0 when all held, else the number of the first check that failed.
inline int serveScript(PortServer& port, const std::vector<ScriptedExchange>& exchanges)
{
    platform::PortPacket packet;
    if (!port.acceptClient() || !port.next(packet) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(packet, 1) || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    int check = 2;
    for (const ScriptedExchange& exchange : exchanges) {
        if (!port.next(packet))
            return check;
        const std::string document = port.document();
        if (!document.ends_with(exchange.documentEnd)) {
            std::fprintf(stderr, "request %d: %s\n", check, document.c_str());
            return check;
        }
        std::this_thread::sleep_for(exchange.delay);
        if (!port.reply(packet, 1))
            return check;
        for (const std::string& view : exchange.before)
            if (port.sendData(view) != 1)
                return check;
        if (port.sendData(exchange.answer) != 1)
            return check;
        for (const std::string& view : exchange.after)
            if (port.sendData(view) != 1)
                return check;
        ++check;
    }
    if (!port.next(packet) || packet.command != platform::PORT_DISCONNECT) {
        std::fprintf(stderr, "after the requests: %s\n", port.document().c_str());
        return check;
    }
    return port.reply(packet, 1) ? 0 : check + 1;
}

inline int serveRequests(PortServer& port, const std::vector<ExpectedRequest>& requests)
{
    std::vector<ScriptedExchange> script;
    for (const ExpectedRequest& request : requests)
        script.push_back({request.documentEnd, {}, documents::response(request.responseId, request.accepted), {},
            request.delay});
    return serveScript(port, script);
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
