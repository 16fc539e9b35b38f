#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "foundation/system/SystemSignal.h"
#include "foundation/xml/xml_parse_error.h"
#include "foundation/xml/xml_read_error.h"
#include "platform/PortPacket.h"
#include "robot/link/ClientPort.h"
#include "robot/link/port_connect_failed.h"
#include "robot/system/SystemProcess.h"
#include "tests/Watchdog.h"
#include "tests/robot/link/RecordingHost.h"
#include "tests/robot/link/ResponseDocument.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace client;
using platform::PortPacket;
using robot::ClientPort;

namespace {

const std::string PORT = "Zel-Server";
const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";

std::string view(const std::string& id, const std::string& body = "")
{
    return test::DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + id + "</Id>" + body + "</Zel>";
}

std::string turn(uint32_t nation)
{
    return view("25", "<ActionId>3</ActionId><NationId>" + std::to_string(nation) + "</NationId>");
}

std::string response(const std::string& id, const std::string& afterId = ACCEPTED)
{
    return test::responseText(id, afterId);
}

// One step of the server's script, given the client's message it took last; false when the
// client did not do what the script expects.
using Step = std::function<bool(test::PortServer&, PortPacket&)>;

// The client's next message is a request of that number (not replied yet).
Step arrives(const std::string& id)
{
    return [id](test::PortServer& s, PortPacket& m) {
        return s.next(m) && m.command == platform::PORT_DATA_FOR_SERVER
            && s.document().find("<Id>" + id + "</Id>") != std::string::npos;
    };
}
// The server takes the request that arrived.
Step accept()
{
    return [](test::PortServer& s, PortPacket& m) { return s.reply(m, 1); };
}
Step request(const std::string& id)
{
    return [id](test::PortServer& s, PortPacket& m) { return arrives(id)(s, m) && accept()(s, m); };
}
// Sends a document; the client's reply carries the result.
Step send(const std::string& document, int64_t result = 1)
{
    return [document, result](test::PortServer& s, PortPacket&) { return s.sendData(document) == result; };
}
Step disconnect(uint32_t result = 1)
{
    return [result](test::PortServer& s, PortPacket&) { return s.answerDisconnect(result); };
}
Step end()
{
    return [](test::PortServer& s, PortPacket&) { return s.clientGone(); };
}

// Runs the steps in order; the exit code is the number of the first that failed (0: all held).
int run(test::PortServer& server, const std::vector<Step>& steps, uint32_t connectResult)
{
    if (!server.acceptClient(connectResult))
        return 100;
    PortPacket last;
    for (size_t i = 0; i < steps.size(); ++i)
        if (!steps[i](server, last))
            return static_cast<int>(i + 1);
    return 0;
}

class ClientPortTest : public ::testing::Test {
protected:
    void startServer(const std::vector<Step>& steps, uint32_t connectResult = 1)
    {
        m_server = std::make_unique<test::ServerScript>(
            PORT, [steps, connectResult](test::PortServer& s) { return run(s, steps, connectResult); });
        ASSERT_TRUE(m_server->claimed());
    }
    void start(const std::vector<Step>& steps)
    {
        startServer(steps);
        m_port = std::make_unique<ClientPort>(&m_host, PORT, m_process);
    }

    std::unique_ptr<GameMasterResponse> ask(std::unique_ptr<GameMasterRequest> request)
    {
        m_host.inRequest = true;
        auto answer = m_port->doRequest(std::move(request));
        m_host.inRequest = false;
        return answer;
    }

    // Runs the host's main loop until that many views were handed over.
    void waitForViews(size_t count)
    {
        while (m_host.views.size() < count)
            m_process.wait();
    }

    // Ends the connection and the script: the script's exit code.
    int serverResult()
    {
        m_port.reset();
        return m_server->result();
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
    robot::SystemProcess m_process;
    test::RecordingHost m_host;
    std::unique_ptr<test::ServerScript> m_server;
    std::unique_ptr<ClientPort> m_port;
};

template <typename Response>
bool answeredAs(const std::unique_ptr<GameMasterResponse>& answer, bool accepted)
{
    return dynamic_cast<const Response*>(answer.get()) && answer->isAccepted() == accepted;
}

TEST_F(ClientPortTest, ViewsDuringARequestComeAfterItsResponseInOrder)
{
    start({send(turn(1)), arrives("22"), send(turn(2)), accept(), send(turn(3)), send(response("22")),
           send(turn(4)), disconnect()});
    m_process.wait(); // nothing queued before it: the first view is handed over at once
    EXPECT_EQ(m_host.views, std::vector<std::string>{"turn 1"});
    EXPECT_TRUE(answeredAs<EndActionResponse>(ask(std::make_unique<EndActionRequest>()), true));
    EXPECT_EQ(m_host.views.size(), 1u) << "views of the wait are queued";
    waitForViews(4);
    EXPECT_EQ(m_host.views, (std::vector<std::string>{"turn 1", "turn 2", "turn 3", "turn 4"}));
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, ARequestWhileOneWaitsIsRefusedUnsent)
{
    std::unique_ptr<GameMasterResponse> nested;
    bool nestedAsked = false;
    const auto other = m_process.createSignal(); // registered first: fires first in a step
    start({request("22"), send(response("22")), request("27"), send(response("27")), disconnect()});
    other->connect([&] {
        nested = m_port->doRequest(std::make_unique<NewGameRequest>());
        nestedAsked = true;
    });
    other->raise(); // fires inside the wait of the next request
    EXPECT_TRUE(answeredAs<EndActionResponse>(ask(std::make_unique<EndActionRequest>()), true));
    EXPECT_TRUE(nestedAsked);
    EXPECT_EQ(nested, nullptr);
    EXPECT_TRUE(answeredAs<QuitGameResponse>(ask(std::make_unique<QuitGameRequest>()), true));
    EXPECT_EQ(serverResult(), 0); // the nested NewGame never reached the server
}

// A view kept while a refused request waited for its reply is handed out after the views queued
// before it, though nothing more comes from the server to wake the loop.
TEST_F(ClientPortTest, AViewKeptDuringARefusedRequestFollowsTheQueuedOnes)
{
    const Step refuse = [](test::PortServer& s, PortPacket& m) { return s.reply(m, 0); };
    start({request("22"), send(turn(1)), send(turn(2)), send(response("22")), arrives("22"), send(turn(3)), refuse,
           disconnect()});
    EXPECT_TRUE(answeredAs<EndActionResponse>(ask(std::make_unique<EndActionRequest>()), true));
    EXPECT_EQ(ask(std::make_unique<EndActionRequest>()), nullptr);
    waitForViews(3);
    EXPECT_EQ(m_host.views, (std::vector<std::string>{"turn 1", "turn 2", "turn 3"}));
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, RequestsThatCannotBeAnsweredAreNotSent)
{
    start({request("22"), send(response("22")), disconnect()});
    EXPECT_EQ(ask(nullptr), nullptr);
    EXPECT_EQ(ask(std::make_unique<ShowSummaryRequest>()), nullptr); // no answer the robot reads
    EXPECT_TRUE(answeredAs<EndActionResponse>(ask(std::make_unique<EndActionRequest>()), true));
    EXPECT_EQ(serverResult(), 0);
}

// Documents the robot does nothing with while no request waits; the turn after them still comes.
TEST_F(ClientPortTest, DocumentsWithoutHandlerAreIgnored)
{
    start({send(view("28", "<TerritoryId>3</TerritoryId>")), send(view("125", "<Nonsense/>")),
           send(response("22")), send(test::DECLARATION + "<Zel><Type>Chat</Type><Id>25</Id></Zel>"),
           send(view("27", "<Unexpected>1</Unexpected>")), send(view("128", "<Nonsense/>")), send(view("42")),
           send(turn(5)), disconnect()});
    waitForViews(4);
    EXPECT_EQ(m_host.views, (std::vector<std::string>{"close", "open", "shutdown", "turn 5"}));
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, EveryReactedToViewReachesItsHostOperation)
{
    const std::string site = "<TerritoryId>48</TerritoryId>";
    start({send(view("47", site)), send(view("52", site)), send(view("143")), send(view("75")), send(view("123")),
           send(view("130")), send(view("131")), send(view("76")), send(view("77")), send(view("80")),
           send(view("144", "<uint32>0</uint32><uint32>0</uint32><BattleSites>" + site + site + "</BattleSites>")),
           send(view("124")), send(view("85")), send(view("61", site)), disconnect()});
    waitForViews(14);
    EXPECT_EQ(m_host.views,
              (std::vector<std::string>{"stop land", "stop sea", "start raid", "start land", "start sea", "update land",
                                        "update sea", "land attacker", "land defender", "sea defender", "combat 2",
                                        "sea attacker", "update raid", "stop raid"}));
    EXPECT_EQ(serverResult(), 0);
}

// Outside a request, a document that cannot be read leaves the loop, which the robot's start-up
// reports; it is lost, and what follows it is still served.
TEST_F(ClientPortTest, AViewThatCannotBeReadLeavesTheLoop)
{
    start({send(view("25", "<NationId>1</NationId>")), send("<Zel>"), send(turn(2)), disconnect()});
    EXPECT_THROW(waitForViews(1), xml_read_error);
    EXPECT_THROW(waitForViews(1), xml_parse_error);
    waitForViews(1);
    EXPECT_EQ(m_host.views, std::vector<std::string>{"turn 2"});
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, AnAnswerOfAnotherKindIsNeverTheAnswer)
{
    start({request("22"), send(response("54")), send(test::DECLARATION + "<Zel><Type>Chat</Type><Id>22</Id></Zel>"),
           send(response("22", "<ReasonId>5</ReasonId><boolean>0</boolean>")), disconnect()});
    const auto answer = ask(std::make_unique<EndActionRequest>());
    ASSERT_TRUE(answeredAs<EndActionResponse>(answer, false));
    EXPECT_EQ(answer->getReasonId(), ReasonId{5});
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, AnAnswerThatCannotBeReadEndsTheWait)
{
    struct Case {
        const char* what;
        std::string answer;
    };
    const Case cases[] = {
        {"number without kind", response("6")},
        {"body of another kind", response("22", "<boolean>1</boolean>")},
        {"not a document", "<Zel><Type>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start({request("22"), send(c.answer), request("27"), send(response("27")), disconnect()});
        EXPECT_EQ(ask(std::make_unique<EndActionRequest>()), nullptr);
        EXPECT_TRUE(answeredAs<QuitGameResponse>(ask(std::make_unique<QuitGameRequest>()), true));
        EXPECT_EQ(serverResult(), 0);
    }
}

TEST_F(ClientPortTest, AServerThatGoesEndsTheWait)
{
    start({request("22")});
    EXPECT_EQ(ask(std::make_unique<EndActionRequest>()), nullptr);
    EXPECT_FALSE(m_port->isConnected());
    EXPECT_EQ(serverResult(), 0);
}

// Messages cut short, or whose length disagrees with the bytes that came, are refused.
TEST_F(ClientPortTest, MessagesShorterThanTheirLayoutAreRefused)
{
    const std::string document = turn(6);
    const auto size = static_cast<uint32_t>(document.size());
    start({[](test::PortServer& s, PortPacket&) { return s.sendShortData() == 0; },
           [&](test::PortServer& s, PortPacket&) { return s.sendData(document, 1, size + 1) == 0; },
           [&](test::PortServer& s, PortPacket&) { return s.sendData(document, 1, size - 1) == 0; },
           [&](test::PortServer& s, PortPacket&) { return s.sendData(document, 0) == 0; }, send(turn(7)),
           disconnect()});
    waitForViews(1);
    EXPECT_EQ(m_host.views, std::vector<std::string>{"turn 7"});
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, ConnectingFailsWithThePortName)
{
    try {
        ClientPort port(&m_host, PORT, m_process);
        ADD_FAILURE() << "connected without a server";
    } catch (const robot::port_connect_failed& error) {
        EXPECT_EQ(error.getName(), PORT);
    }
    startServer({}, 0); // a server that refuses
    EXPECT_THROW(ClientPort(&m_host, PORT, m_process), robot::port_connect_failed);
    EXPECT_EQ(m_server->result(), 0);
}

TEST_F(ClientPortTest, AnAcceptedCloseIsTheOnlyDisconnect)
{
    start({disconnect(), end()});
    EXPECT_TRUE(m_port->close());
    EXPECT_FALSE(m_port->isConnected());
    EXPECT_EQ(serverResult(), 0);
}

TEST_F(ClientPortTest, ARefusedCloseIsTriedAgainAtTheEnd)
{
    start({disconnect(0), disconnect(1), end()});
    EXPECT_FALSE(m_port->close());
    EXPECT_TRUE(m_port->isConnected());
    EXPECT_EQ(serverResult(), 0);
}

} // namespace
