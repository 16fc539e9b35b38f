// Two built Zel-GUI clients, each on a display of its own, play one game on the built Zel-Server
// as two users on two machines would: the host through the server's local port, the other over
// TCP through the remote connection dialog.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

namespace test {
namespace {

using namespace std::chrono_literals;

// Where the screen bar's titles and the first item of a menu lie at scale 1.
constexpr int CLIENT_MENU = 25;
constexpr int GAME_MENU = 72;
constexpr int FIRST_ITEM = 29;

constexpr const char* CONNECTION_LOST = "Server connection has been lost";

// The lines the game window's chat list shows, "|" between them.
std::string chatList(const std::string& dump)
{
    static const std::regex LIST("\n  +gadget listbrowser\\.gadget [^\n]* text=\"([^\n]*)\"\n");
    std::smatch match;
    return std::regex_search(dump, match, LIST) ? match[1].str() : std::string();
}

// The screen box of the game window's chat field, the string gadget after the "Chat:" label.
std::optional<DumpBox> chatField(const std::string& dump)
{
    static const std::regex FIELD("window \"\" ([0-9]+),([0-9]+) [^]*?text=\"Chat:\"\n *gadget string\\.gadget id=[0-9]+ "
                                  "([0-9]+),([0-9]+) ([0-9]+)x([0-9]+)");
    std::smatch match;
    if (!std::regex_search(dump, match, FIELD))
        return std::nullopt;
    const auto at = [&](size_t index) { return std::stoi(match[index].str()); };
    return DumpBox{at(1) + at(3), at(2) + at(4), at(5), at(6)};
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class NetworkGameOnDesktopsTest : public E2eTest {
protected:
    NetworkGameOnDesktopsTest()
    {
        ::setenv("ZEL_DICE_SEED", "7", 1);
        m_server = startServer();
        ProgramRun echo(ZEL_REXX, {"DIZOVEROR", "STARTLOG SERVER"}, m_logs.path() + "/rexx.txt");
        EXPECT_EQ(echo.wait(), 0) << echo.errors();
    }
    ~NetworkGameOnDesktopsTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // A client in a folder of its own under the logs; the remote one finds the server's TCP
    // port in its environment.
    std::unique_ptr<DesktopDriver> startClient(const std::string& name, uint16_t tcpPort = 0)
    {
        const std::string folder = m_logs.path() + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv("ZEL_TCP_PORT", std::to_string(tcpPort).c_str(), 1);
        auto client = std::make_unique<DesktopDriver>(folder, ZEL_GUI);
        ::setenv("ZEL_TCP_PORT", "0", 1);
        return client;
    }

    // The host starts a new game and joins the Axis; the guest connects through the remote
    // dialog and joins the Allies; both show the first research.
    void joinBothSides()
    {
        m_host = startClient("host");
        ASSERT_TRUE(m_host->clickGadget("Choose Mode", "Host Network Game")) << m_host->errors();
        m_host->waitIdle();
        m_host->key("ctrl+n");
        ASSERT_TRUE(m_host->clickGadget("Choose Nations", "Axis")) << m_host->dump();
        m_host->waitIdle();

        m_guest = startClient("guest", m_server->tcpPort());
        ASSERT_TRUE(m_guest->clickGadget("Choose Mode", "Connect to Network Game")) << m_guest->errors();
        m_guest->waitIdle();
        m_guest->pickMenu(CLIENT_MENU, FIRST_ITEM);
        ASSERT_TRUE(m_guest->waitForGadget("Remote Connection", "0.0.0.0")) << m_guest->dump();
        m_guest->key("End");
        for (int i = 0; i < 7; ++i)
            m_guest->key("BackSpace");
        m_guest->type("127.0.0.1");
        ASSERT_TRUE(m_guest->clickGadget("Remote Connection", "Connect")) << m_guest->dump();
        m_guest->waitIdle();
        ASSERT_FALSE(m_guest->waitForGadget("Remote Connection", "Connect", 1s)) << m_guest->dump();
        m_guest->pickMenu(GAME_MENU, FIRST_ITEM);
        ASSERT_TRUE(m_guest->clickGadget("Choose Nations", "Allies")) << m_guest->dump();
        m_guest->waitIdle();
        ASSERT_TRUE(m_guest->waitForGadget("R&D", "End Action")) << m_guest->dump();
        ASSERT_TRUE(m_host->waitForGadget("", "U.S.S.R.")) << m_host->dump();
    }

    // The guest's chat line appears once in both chat lists.
    void chatHello()
    {
        const auto field = chatField(m_guest->dump());
        ASSERT_TRUE(field) << m_guest->dump();
        m_guest->click(field->left + field->width / 2, field->top + field->height / 2);
        m_guest->type("hello");
        m_guest->key("Return");
        for (DesktopDriver* client : {m_host.get(), m_guest.get()}) {
            EXPECT_TRUE(until([&] { return occurrences(chatList(client->dump()), "hello") > 0; })) << client->dump();
            client->waitIdle();
            const std::string chat = chatList(client->dump());
            EXPECT_EQ(occurrences(chat, "hello"), 1u) << chat;
        }
    }

    // The server ends at once, as in a crash: each client tells it in one notice and, after
    // "Ok", ends with code 0, its display with it.
    void loseTheServer()
    {
        ASSERT_EQ(::kill(m_server->program().pid(), SIGKILL), 0);
        m_server->program().wait();
        for (DesktopDriver* client : {m_guest.get(), m_host.get()}) {
            EXPECT_TRUE(client->waitForText(CONNECTION_LOST)) << client->dump();
            client->waitIdle();
            const std::string shown = client->dump();
            EXPECT_EQ(occurrences(shown, CONNECTION_LOST), 1u) << shown;
            EXPECT_EQ(occurrences(shown, "window \"Important\""), 1u) << shown;
            EXPECT_TRUE(client->clickGadget("Important", "Ok")) << shown;
            EXPECT_EQ(client->waitForEnd(30s), std::optional<int>(0)) << client->errors();
        }
    }

    // The clients' errors hold no sanitizer report.
    void TearDown() override
    {
        for (DesktopDriver* client : {m_host.get(), m_guest.get()}) {
            if (!client)
                continue;
            const std::string errors = client->errors();
            EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
            EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        }
    }

    // Waits until the condition holds; false when it did not within the patience.
    template <typename Condition>
    static bool until(Condition condition, std::chrono::seconds patience = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    std::unique_ptr<DesktopDriver> m_host;
    std::unique_ptr<DesktopDriver> m_guest;
};

TEST_F(NetworkGameOnDesktopsTest, TwoClientsJoinTheSidesAndChat)
{
    joinBothSides();
    if (HasFatalFailure())
        return;
    chatHello();
}

// A server that ends all at once, as in a crash: each client tells it once and ends.
TEST_F(NetworkGameOnDesktopsTest, ALostServerEndsBothClients)
{
    joinBothSides();
    if (HasFatalFailure())
        return;
    loseTheServer();
}

} // namespace
} // namespace test
