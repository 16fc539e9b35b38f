#pragma once

#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

// The nations of the two sides as the clients join them: Germany and Japan, and the United
// Kingdom, the United States and the Soviet Union, who moves first.
inline const std::vector<uint32_t> AXIS_NATIONS{1, 2};
inline const std::vector<uint32_t> ALLIED_NATIONS{4, 5, 6};

// A private port directory, a free TCP port and a save folder of the test's own for every
// server the test starts; every program is stopped by its pid at the end.
class E2eTest : public ::testing::Test {
protected:
    E2eTest();
    ~E2eTest() override;

    // Starts a server and waits for its announcement.
    std::unique_ptr<ServerRun> startServer();
    // A client of the server started last, connected unless told otherwise.
    std::unique_ptr<ProbeClient> client(const std::string& name, Transport transport, bool connect = true);
    // The axis over TCP and the allies through the port, in a new game the allies' join
    // started; the views of the joins are taken.
    void startGame(ProbeClient& axis, ProbeClient& allies);
    std::string savesFolder() const { return m_data.path() + "/zel/saves"; }

    Watchdog m_watchdog{100};
    PrivatePortDirectory m_ports;
    TemporaryDirectory m_data;
    TemporaryDirectory m_logs;
    std::unique_ptr<ServerRun> m_server;
    int m_servers = 0;
    int m_clients = 0;
};

} // namespace test
