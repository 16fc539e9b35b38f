/*
 * Runs the built server as a process of its own and judges it from outside: by what it prints, its
 * exit status, the entries it leaves in the port directory and what its clients hear. A test that
 * needs a running server starts it through the fixture and then connects clients over TCP or the
 * local port; a test of a refused start makes a ServerRun itself. Settings go in through
 * environment variables, set just before a start and put back right after it, so that they don't
 * leak into the next one. Clients are finished before the test waits for the server's end.
 */
#include "tests/e2e/E2eFixture.h"

#include "platform/PortChannel.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/support/PortExchange.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace test {
namespace {

using Id = GameMasterRequestId;

class ServerProgramTest : public E2eTest {};

// Every client still connected hears of the end; a port client lets the server finish by
// disconnecting once it has.
void expectShutdownHeard(ProbeClient& client)
{
    // Declared outside the loop because its last value tells how the loop ended: a line means the
    // Shutdown was found, none means the output ended without it.
    std::optional<std::string> line;
    while ((line = client.program().nextLine()) && viewKind(*line) != ViewRequestId::SHUTDOWN.value()) {
    }
    EXPECT_TRUE(line) << "no ShutdownRequest";
    EXPECT_TRUE(client.finish().empty()) << "nothing after the ShutdownRequest";
}

TEST_F(ServerProgramTest, SaysOnceWhereItCanBeReachedAndServesBothTransports)
{
    m_server = startServer();
    const std::regex ANNOUNCEMENT("Zel-Server: TCP port [0-9]+ on every interface, local port \"Zel-Server\" in " +
                                  m_ports.path());
    // The whole announcement has to fit, so any text before or after it fails the test; only the
    // digits of the port are left open.
    EXPECT_TRUE(std::regex_match(m_server->announcement(), ANNOUNCEMENT)) << m_server->announcement();
    for (const Transport transport : {Transport::TCP, Transport::PORT}) {
        SCOPED_TRACE(transport == Transport::TCP ? "TCP" : "port");
        // The false leaves the client unconnected, so that the test can send the CONNECT itself
        // and see its response.
        auto player = client("player", transport, false);
        const Exchange connected = player->ask(Id::CONNECT, connectBody());
        // Asserted rather than expected, since the next check dereferences the response.
        ASSERT_TRUE(connected.accepted());
        EXPECT_NE(connected.response->find("<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32>"),
                  std::string::npos)
            << *connected.response;
        EXPECT_FALSE(player->ask(Id::CONNECT, connectBody()).accepted()) << "connected already";
    }
    // Compared in full: two connections and two refused requests must add nothing to the
    // announcement.
    EXPECT_EQ(m_server->program().errors(), m_server->announcement() + "\n");
}

TEST_F(ServerProgramTest, ASecondServerOfTheUserFailsAndTheFirstGoesOn)
{
    m_server = startServer();
    // Started with the first server's port directory still in use, so the name of the local host
    // is already taken.
    ServerRun second(m_logs.path(), "second");
    EXPECT_EQ(second.program().wait(), 20);
    EXPECT_EQ(second.announcement(), "Can't create ARexx host DIZOVEROR");
    // Each client here is a temporary, gone at the end of its statement, so the first server
    // answers two separate connections after the second one failed.
    EXPECT_TRUE(client("local", Transport::PORT)->ask(Id::NEW_GAME).accepted());
    EXPECT_TRUE(client("remote", Transport::TCP)->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
}

TEST_F(ServerProgramTest, ATakenTcpPortIsToldAndEndsWithTwenty)
{
    m_server = startServer();
    const std::string port = std::to_string(m_server->tcpPort());
    // A port directory apart from the first server's: with a shared one the second would already
    // fail on the local host's name, as in the test above, and not get to the TCP port.
    PrivatePortDirectory otherUser;
    ::setenv("ZEL_TCP_PORT", port.c_str(), 1);
    // The taken port is set only around this start, then put back to 0 rather than unset.
    ServerRun second(m_logs.path(), "second");
    ::setenv("ZEL_TCP_PORT", "0", 1);
    EXPECT_EQ(second.program().wait(), 20);
    // The reason is taken from strerror, so the test doesn't depend on one platform's wording.
    EXPECT_EQ(second.announcement(), "Can't listen on TCP port " + port + ": " + std::strerror(EADDRINUSE));
}

TEST_F(ServerProgramTest, ADiceSeedThatIsNoNumberIsToldAndEndsWithTwenty)
{
    ::setenv("ZEL_DICE_SEED", "twelve", 1);
    ServerRun refused(m_logs.path(), "refused");
    ::unsetenv("ZEL_DICE_SEED");
    EXPECT_EQ(refused.program().wait(), 20);
    // The whole error output is compared, so an announcement beside the message would fail too.
    // The upper limit is the largest 32-bit unsigned number.
    EXPECT_EQ(refused.program().errors(), "ZEL_DICE_SEED is not a decimal number from 0 to 4294967295\n");
}

// SIGTERM, what a service manager sends, ends the server as Ctrl-C does.
TEST_F(ServerProgramTest, CtrlCAndSigtermShutEveryPlayerDownRemoveThePortsAndEndWithZero)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        m_server = startServer();
        auto remote = client("remote", Transport::TCP);
        auto local = client("local", Transport::PORT);
        ASSERT_TRUE(remote->ask(Id::NEW_GAME).accepted());
        // Asserted, since without the signal the reads and the wait below would be for an end
        // nobody asked for.
        ASSERT_EQ(::kill(m_server->program().pid(), signal), 0);
        expectShutdownHeard(*remote);
        expectShutdownHeard(*local);
        // Waited for only after both clients have finished, since the port client's disconnecting
        // is what lets the server end.
        EXPECT_EQ(m_server->program().wait(), 0);
        EXPECT_FALSE(std::filesystem::exists(m_ports.path() + "/Zel-Server"));
        EXPECT_FALSE(std::filesystem::exists(m_ports.path() + "/DIZOVEROR"));
    }
}

TEST_F(ServerProgramTest, ALoopbackAddressListensOnLoopbackOnly)
{
    ::setenv("ZEL_TCP_ADDRESS", "127.0.0.1", 1);
    m_server = startServer();
    ::unsetenv("ZEL_TCP_ADDRESS");
    EXPECT_NE(m_server->announcement().find("TCP port " + std::to_string(m_server->tcpPort()) + " on 127.0.0.1,"),
              std::string::npos)
        << m_server->announcement();
    EXPECT_TRUE(client("local", Transport::TCP)->ask(Id::NEW_GAME).accepted());
    const std::string outside = platform::hostAddress();
    // A machine that reports no address of its own can't be tried from outside; the loopback check
    // above then stands alone.
    if (!outside.empty()) {
        const int fd = platform::tcpSocket();
        EXPECT_FALSE(platform::tcpConnect(fd, outside, m_server->tcpPort())) << "reached on " << outside;
        platform::closeQuietly(fd);
    }
}

TEST_F(ServerProgramTest, AnAddressThatIsNoIpv4AddressIsToldAndEndsWithTwenty)
{
    // Four ways to miss: a host name, an IPv6 address, a last part above 255, and three parts
    // instead of four, which inet_aton would take.
    for (const char* address : {"localhost", "::1", "127.0.0.256", "1.2.3"}) {
        SCOPED_TRACE(address);
        ::setenv("ZEL_TCP_ADDRESS", address, 1);
        // The counter gives each of the four runs its own name.
        ServerRun refused(m_logs.path(), "refused-" + std::to_string(++m_servers));
        ::unsetenv("ZEL_TCP_ADDRESS");
        EXPECT_EQ(refused.program().wait(), 20);
        EXPECT_EQ(refused.program().errors(), "ZEL_TCP_ADDRESS is not an IPv4 address such as 127.0.0.1\n");
    }
}

TEST_F(ServerProgramTest, APortDirectoryThatIsNotPrivateIsToldByNameAndEndsWithTwenty)
{
    // Mode 0755 lets the group and others read and enter the directory. Asserted, because with the
    // mode unchanged the server would start and the wait below would not return.
    ASSERT_EQ(::chmod(m_ports.path().c_str(), 0755), 0);
    ServerRun refused(m_logs.path(), "refused");
    ::chmod(m_ports.path().c_str(), 0700);
    EXPECT_EQ(refused.program().wait(), 20);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves its ending open.
    EXPECT_EQ(refused.announcement().rfind("port directory " + m_ports.path() + " is not private", 0), 0u)
        << refused.announcement();
}

TEST_F(ServerProgramTest, QuitGameFromALocalClientEndsItWithZero)
{
    m_server = startServer();
    auto remote = client("remote", Transport::TCP);
    auto local = client("local", Transport::PORT);
    auto idle = client("idle", Transport::TCP, false);
    // The refusal must also leave the server running, as the local client's quit below needs it.
    EXPECT_FALSE(remote->ask(Id::QUIT_GAME).accepted()) << "only a client on this machine stops the server";
    const Exchange quit = local->ask(Id::QUIT_GAME);
    ASSERT_TRUE(quit.accepted());
    EXPECT_TRUE(quit.views.empty()) << "the response comes first";
    expectShutdownHeard(*local);
    expectShutdownHeard(*remote);
    EXPECT_TRUE(idle->finish().empty()) << "a client that never connected is told nothing";
    EXPECT_EQ(m_server->program().wait(), 0);
}

// A sole local player quits its server: whatever the order in which the server's last documents,
// the client's replies and the server's end meet, the response and the Shutdown come first.
TEST_F(ServerProgramTest, ASoleLocalPlayerThatQuitsHearsTheResponseAndTheShutdownEveryTime)
{
    // The outcome hangs on timing between processes, so one good run would prove little; each run
    // takes a fresh server and a fresh client.
    constexpr int RUNS = 40;
    for (int run = 0; run < RUNS; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        m_server = startServer();
        auto local = client("sole", Transport::PORT);
        const Exchange quit = local->ask(Id::QUIT_GAME);
        ASSERT_TRUE(quit.accepted()) << local->program().errors();
        expectShutdownHeard(*local);
        EXPECT_EQ(m_server->program().wait(), 0);
    }
}

// A sole local player asks on and on without reading, then quits: the server's answers wait in
// its end, beyond what the socket and the bound on unreplied documents let go at once. All of
// them, the quit's response and the Shutdown among them, still reach the player, which reads
// only a second later, well within its deadline; the server ends after it has taken them.
TEST_F(ServerProgramTest, WhatAQuittingServerStillHoldsForALocalPlayerReachesIt)
{
    constexpr size_t ASKS = 400;
    m_server = startServer();
    // The channel is driven by hand because a ProbeClient's ask waits for its response, while this
    // test must leave the answers unread.
    auto channel = platform::PortChannel::connect("Zel-Server");
    ASSERT_TRUE(channel && channel->send({platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true}));
    platform::PortPacket arrived;
    // The answer to the connect is taken here, so that it isn't among the packets counted later.
    ASSERT_EQ(channel->receive(arrived, true), platform::PortChannel::Received::PACKET);
    ASSERT_TRUE(askThroughThePort(*channel, requestDocument(Id::CONNECT, connectBody())));
    channel->queueSends();
    std::vector<std::string> asks(ASKS, requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>"));
    asks.push_back(requestDocument(Id::QUIT_GAME));
    // Nothing is read or replied to between these sends, which is what makes the answers pile up.
    // The quit goes last, behind 400 other requests.
    for (const std::string& ask : asks)
        ASSERT_TRUE(channel->send({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1,
                                   static_cast<uint32_t>(ask.size()), true},
                                  ask.data(), static_cast<uint32_t>(ask.size())));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    size_t responses = 0;
    bool shutdown = false;
    // The twenty seconds bound each wait, not the whole loop. It ends when nothing more comes in
    // time or when receive gives anything but a packet.
    while (channel->awaitPending(std::chrono::seconds(20))
           && channel->receive(arrived, false) == platform::PortChannel::Received::PACKET) {
        // Packets that are not messages, such as replies to the requests, carry no document to
        // count and need no reply.
        if (arrived.kind != platform::PORT_MESSAGE)
            continue;
        const std::string document(reinterpret_cast<const char*>(channel->getDocument()), channel->getDocumentSize());
        responses += isResponse(document) ? 1 : 0;
        // Assigned afresh for each document, not accumulated, so it is true at the end only if the
        // Shutdown was the last one.
        shutdown = viewKind(document) == ViewRequestId::SHUTDOWN.value();
        // The packet received is sent back as its own reply. The server bounds its unreplied
        // documents, so without this it would stop handing over the rest.
        arrived.kind = platform::PORT_REPLY;
        arrived.result = 1;
        channel->send(arrived);
    }
    // 400 asks and the quit make 401 responses.
    EXPECT_EQ(responses, asks.size()) << "the quit's response among them";
    EXPECT_TRUE(shutdown) << "the Shutdown last";
    EXPECT_EQ(m_server->program().wait(), 0);
}

} // namespace
} // namespace test
