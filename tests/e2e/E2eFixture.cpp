/*
 * Sets the environment before servers start and hands out servers and clients; a test keeps the
 * result of startServer in m_server itself, because client takes the TCP port from there.
 */
#include "tests/e2e/E2eFixture.h"

#include <cstdlib>

namespace test {

E2eTest::E2eTest()
{
    ::setenv("ZEL_TCP_PORT", "0", 1);
    ::setenv("XDG_DATA_HOME", m_data.path().c_str(), 1);
}

E2eTest::~E2eTest()
{
    ::unsetenv("ZEL_TCP_PORT");
    ::unsetenv("XDG_DATA_HOME");
}

std::unique_ptr<ServerRun> E2eTest::startServer()
{
    auto server = std::make_unique<ServerRun>(m_logs.path(), "server-" + std::to_string(++m_servers));
    EXPECT_NE(server->tcpPort(), 0) << server->program().errors();
    return server;
}

std::unique_ptr<ProbeClient> E2eTest::client(const std::string& name, Transport transport, bool connect)
{
    // Without a server in m_server the port is 0. The running number keeps the output files of two
    // clients of the same name apart.
    auto probe = std::make_unique<ProbeClient>(m_logs.path(), name + "-" + std::to_string(++m_clients), transport,
                                               m_server ? m_server->tcpPort() : 0);
    if (connect) {
        EXPECT_TRUE(probe->connect()) << name << ": " << probe->program().errors();
    }
    return probe;
}

void E2eTest::startGame(ProbeClient& axis, ProbeClient& allies)
{
    ASSERT_TRUE(axis.ask(GameMasterRequestId::NEW_GAME).accepted());
    ASSERT_TRUE(axis.ask(GameMasterRequestId::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    ASSERT_TRUE(allies.ask(GameMasterRequestId::JOIN_GAME, nationList(ALLIED_NATIONS)).accepted());
    // Takes the views that the allies' join sent to the axis, which would otherwise turn up in its
    // next exchange.
    axis.views();
}

} // namespace test
