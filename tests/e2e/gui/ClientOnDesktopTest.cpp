// The built Zel-GUI on a display of its own (xvfb-run -a), against the built Zel-Server as a user
// runs them: the server in the test's private port directory with its echo of requests on, the
// client driven with xdotool and read through its control socket.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/GoldenImage.h"

#include "platform/display/BitMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace test {
namespace {

class ClientOnDesktopTest : public E2eTest {
protected:
    ClientOnDesktopTest()
    {
        ::setenv("ZEL_DICE_SEED", "7", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~ClientOnDesktopTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // The request documents the server has echoed since the last call, waiting for at least
    // count of them.
    std::vector<std::string> echoedRequests(size_t count)
    {
        std::vector<std::string> requests;
        while (requests.size() < count) {
            const auto line = m_server->program().nextLine(std::chrono::seconds(20));
            if (!line)
                break;
            if (line->find("<Type>GameMasterRequest</Type>") != std::string::npos)
                requests.push_back(*line);
        }
        return requests;
    }

    // The capture as pixels, through a file in the test's logs.
    std::unique_ptr<display::BitMap> pixels(const std::vector<uint8_t>& png)
    {
        const std::string path = m_logs.path() + "/capture.png";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return readPng(path);
    }
};

TEST_F(ClientOnDesktopTest, SinglePlayerGameFromTheStartDialogConnectsToTheServer)
{
    DesktopDriver client(m_logs.path(), ZEL_GUI);
    ASSERT_TRUE(client.waitForGadget("Choose Mode", "Single Player Game")) << client.errors();
    client.waitIdle();
    // The dialog over the game window, as the desktop shows it.
    const auto start = pixels(client.capture());
    ASSERT_TRUE(start);
    EXPECT_EQ(start->width(), 800);
    EXPECT_EQ(start->height(), 600);
    expectMatchesGolden(*start, "e2e-start-dialog");

    ASSERT_TRUE(client.clickGadget("Choose Mode", "Single Player Game"));
    const auto requests = echoedRequests(1);
    ASSERT_EQ(requests.size(), 1u) << m_server->program().errors();
    EXPECT_NE(requests[0].find("<Id>" + std::to_string(GameMasterRequestId::CONNECT.value()) + "</Id>"), std::string::npos)
        << requests[0];
    client.waitIdle();
    EXPECT_EQ(client.dump().find("Choose Mode"), std::string::npos) << client.dump();
    const auto connected = pixels(client.capture());
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->width(), 800);
    // The press and the release were measured from the X event to the present that showed them.
    EXPECT_FALSE(client.latencies().empty());
}

} // namespace
} // namespace test
