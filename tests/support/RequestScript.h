#pragma once

// A scripted server's run that takes given requests in order and answers each, and a way to act
// from inside the program's wait at a given time.

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/PortServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// The number of the request's Id element; 0 without one.
inline uint32_t requestIdOf(const std::string& document)
{
    const auto at = document.find("<Id>");
    return at == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(document.c_str() + at + 4, nullptr, 10));
}

// The server's whole run: the handshake, the exchanges in order, then the client's disconnect.
// A request other than the one the script waits for is named on the standard error beside the
// one waited for and answered as that one would have been; one past the script is refused. The
// server stays until the client leaves, so that the client loses no connection over it and its
// test runs on to its end. Its code: 0 when all held, else the number of the first check that
// failed.
inline int serveScript(PortServer& port, const std::vector<ScriptedExchange>& exchanges)
{
    platform::PortPacket packet;
    if (!port.acceptClient() || !port.next(packet) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(packet, 1) || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    int check = 2;
    int failed = 0;
    const auto fail = [&](const std::string& waited, const std::string& came) {
        std::fprintf(stderr, "request %d: waited for %s, got %s\n", check, waited.c_str(), came.c_str());
        failed = failed ? failed : check;
    };
    // The code once the client has gone: a connection that fails fails the check it came at.
    const auto gone = [&] { return failed ? failed : check; };
    const auto send = [&](const std::vector<std::string>& documents) {
        return std::all_of(documents.begin(), documents.end(), [&](const auto& each) { return port.sendData(each) == 1; });
    };
    for (const ScriptedExchange& exchange : exchanges) {
        if (!port.next(packet))
            return gone();
        const std::string waited = "one ending " + exchange.documentEnd;
        if (packet.command == platform::PORT_DISCONNECT) {
            fail(waited, "the client's disconnect");
            port.reply(packet, 1);
            return failed;
        }
        if (!port.document().ends_with(exchange.documentEnd))
            fail(waited, port.document());
        std::this_thread::sleep_for(exchange.delay);
        if (!port.reply(packet, 1) || !send(exchange.before) || !send({exchange.answer}) || !send(exchange.after))
            return gone();
        ++check;
    }
    while (port.next(packet)) {
        if (packet.command == platform::PORT_DISCONNECT) {
            const bool replied = port.reply(packet, 1);
            return failed ? failed : replied ? 0 : check + 1;
        }
        fail("the client's disconnect", port.document());
        const uint32_t id = requestIdOf(port.document());
        if (!port.reply(packet, 1) || !send({documents::response(id, false)}))
            return failed;
    }
    return gone();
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
