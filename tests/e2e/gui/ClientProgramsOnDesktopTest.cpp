// The programs the built Zel-GUI starts itself, on displays of their own (xvfb-run -a): the
// server of a hosted game that a second client joins over TCP, the server and robot of a game
// against the robot that one Ctrl-C ends with the client, and the start from the desktop's menu
// entry. No server runs before a client starts one.

#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/gui/DesktopDriver.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using namespace std::chrono_literals;

// The chooser's list drops below it; its rows are the font's height and their padding.
constexpr int CHOOSER_ROW = 18;

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A TCP port nobody listens on now.
uint16_t freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t size = sizeof address;
    uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

// The local addresses on which some process listens on the TCP port ("00000000" is every
// interface), as /proc/net/tcp gives them.
std::vector<std::string> listeners(uint16_t port)
{
    std::istringstream lines(fileText("/proc/net/tcp"));
    std::string line;
    std::vector<std::string> found;
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, "%04X", port);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const auto colon = local.find(':');
        if (state == "0A" && colon != std::string::npos && local.substr(colon + 1) == wanted)
            found.push_back(local.substr(0, colon));
    }
    return found;
}

bool running(pid_t pid)
{
    const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
    const auto end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z' && stat[end + 2] != 'X';
}

// Waits until the process has gone; false when it still runs after the patience.
bool gone(pid_t pid, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (running(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    return !running(pid);
}

class ClientProgramsOnDesktopTest : public E2eTest {
protected:
    ClientProgramsOnDesktopTest() { ::alarm(8 * 60); }
    ~ClientProgramsOnDesktopTest() override
    {
        // whatever a client started and left goes too
        for (const pid_t pid : m_started)
            if (pid > 0 && running(pid))
                ::kill(pid, SIGKILL);
        ::setenv("ZEL_TCP_PORT", "0", 1);
    }

    // A client in a folder of its own under the logs.
    std::unique_ptr<DesktopDriver> startClient(const std::string& name, const std::string& program = ZEL_GUI,
                                               const std::vector<std::string>& arguments = {})
    {
        const std::string folder = m_logs.path() + "/" + name;
        std::filesystem::create_directories(folder);
        return std::make_unique<DesktopDriver>(folder, program, DesktopDriver::Display::OWN, arguments);
    }
    // The client's child of that program, kept to be stopped at the end; -1 when none came.
    pid_t startedBy(DesktopDriver& client, const std::string& program)
    {
        pid_t pid = -1;
        for (int look = 0; look < 250 && pid < 0; ++look) {
            pid = client.childOfClient(program);
            if (pid < 0)
                std::this_thread::sleep_for(20ms);
        }
        m_started.push_back(pid);
        return pid;
    }

    // Waits until the client that chose a local game is connected: its menus are the local ones.
    static void awaitConnection(DesktopDriver& client)
    {
        ASSERT_TRUE(client.waitForText("item \"New\"", 30s)) << client.dump() << client.errors();
        client.waitIdle();
    }

    // A single-player game whose Germany and Japan the reference robot plays, to the Soviet
    // research: the client, the server and the robot it started.
    void startRobotGame()
    {
        m_client = startClient("client");
        ASSERT_TRUE(m_client->clickGadget("Choose Mode", "Single Player Game")) << m_client->errors();
        m_server = startedBy(*m_client, "Zel-Server");
        ASSERT_GT(m_server, 0) << m_client->errors();
        ASSERT_NO_FATAL_FAILURE(awaitConnection(*m_client));
        m_client->key("ctrl+n");
        ASSERT_TRUE(m_client->waitForGadget("Configure Players", "Play")) << m_client->dump();
        m_client->waitIdle();
        // Germany and Japan (the dialog's gadgets 3 and 4) are the robot's, with the script of the
        // file gadget 5.
        const auto gadget = [&](int id) {
            const std::string mark = " id=" + std::to_string(id) + " ";
            return findLineInDump(m_client->dump(), "Configure Players", [&](const std::string& line) {
                return line.find("gadget ") != std::string::npos && line.find(mark) != std::string::npos;
            });
        };
        for (const int id : {3, 4}) {
            const auto chooser = gadget(id);
            ASSERT_TRUE(chooser) << m_client->dump();
            m_client->click(chooser->left + chooser->width / 2, chooser->top + chooser->height / 2);
            m_client->waitIdle();
            m_client->click(chooser->left + chooser->width / 2,
                            chooser->top + chooser->height + 1 + CHOOSER_ROW + CHOOSER_ROW / 2);
            m_client->waitIdle();
        }
        const auto script = gadget(5);
        ASSERT_TRUE(script) << m_client->dump();
        m_client->click(script->left + script->width - 13, script->top + script->height / 2);
        ASSERT_TRUE(m_client->waitForGadget("Select a file", "OK")) << m_client->dump();
        m_client->type("Scripts/Reference.lua");
        ASSERT_TRUE(m_client->clickGadget("Select a file", "OK"));
        ASSERT_TRUE(m_client->clickGadget("Configure Players", "Play"));
        m_robot = startedBy(*m_client, "Zel-Lua");
        ASSERT_GT(m_robot, 0) << m_client->errors();
        ASSERT_TRUE(m_client->waitForGadget("R&D", "End Action", 60s)) << m_client->dump();
    }
    // The client ends with code 0 within 20 s, and the robot and the server go too.
    void expectAllEnd()
    {
        EXPECT_EQ(m_client->waitForEnd(20s), std::optional<int>(0)) << m_client->errors();
        EXPECT_TRUE(gone(m_robot, 20s)) << "the robot";
        EXPECT_TRUE(gone(m_server, 20s)) << "the server";
    }

    std::vector<pid_t> m_started;
    std::unique_ptr<DesktopDriver> m_client;
    pid_t m_server = -1;
    pid_t m_robot = -1;
};

std::optional<std::string> fieldAfter(const std::string& dump, const std::string& title, const std::string& caption)
{
    std::istringstream lines(dump);
    std::string line;
    bool inside = false, next = false;
    while (std::getline(lines, line)) {
        if (line.rfind(' ', 0) != 0)
            inside = line.rfind("window \"" + title + "\"", 0) == 0;
        else if (inside && line.find("text=\"" + caption + "\"") != std::string::npos)
            next = true;
        else if (inside && next && line.find(" text=\"") != std::string::npos) {
            const auto at = line.find(" text=\"") + 7;
            return line.substr(at, line.find('"', at) - at);
        }
    }
    return std::nullopt;
}

} // namespace

// "Host Network Game" starts the server on the game's TCP port on every interface; the Waiting
// dialog gives the address another machine uses, and a second client joins the game through it
// from the Remote Connection dialog.
TEST_F(ClientProgramsOnDesktopTest, AHostedGameListensOnTheGamePortAndASecondClientJoinsIt)
{
    const uint16_t port = freePort();
    ASSERT_NE(port, 0);
    ::setenv("ZEL_TCP_PORT", std::to_string(port).c_str(), 1);
    auto host = startClient("host");
    ASSERT_TRUE(host->clickGadget("Choose Mode", "Host Network Game")) << host->errors();
    const pid_t server = startedBy(*host, "Zel-Server");
    ASSERT_GT(server, 0) << host->errors();
    ASSERT_NO_FATAL_FAILURE(awaitConnection(*host));
    EXPECT_EQ(listeners(port), std::vector<std::string>{"00000000"}) << "every interface";

    // Ctrl+? (Ctrl, Shift and the key of "/") is "About..."; its Ok closes it.
    host->key("ctrl+shift+slash");
    ASSERT_TRUE(host->clickGadget("About", "Ok")) << host->dump();
    host->waitIdle();

    host->key("ctrl+n");
    ASSERT_TRUE(host->clickGadget("Choose Nations", "Axis")) << host->dump();
    ASSERT_TRUE(host->waitForGadget("Waiting for Players", "Stop Game")) << host->dump();
    const auto address = fieldAfter(host->dump(), "Waiting for Players", "Server Address:");
    ASSERT_TRUE(address) << host->dump();
    const std::string suffix = ":" + std::to_string(port);
    ASSERT_GT(address->size(), suffix.size()) << *address;
    EXPECT_EQ(address->substr(address->size() - suffix.size()), suffix) << *address;
    const std::string ip = address->substr(0, address->size() - suffix.size());
    EXPECT_NE(ip, "127.0.0.1");
    in_addr parsed{};
    ASSERT_EQ(::inet_pton(AF_INET, ip.c_str(), &parsed), 1) << *address;

    // The guest types the address the host shows; the port is its own default, the game's.
    auto guest = startClient("guest");
    ASSERT_TRUE(guest->clickGadget("Choose Mode", "Connect to Network Game")) << guest->errors();
    guest->waitIdle();
    ASSERT_TRUE(guest->pickMenuItem("Client", "Connect...")) << guest->dump();
    ASSERT_TRUE(guest->waitForGadget("Remote Connection", "0.0.0.0")) << guest->dump();
    guest->retype(7, ip);
    ASSERT_TRUE(guest->clickGadget("Remote Connection", "Connect")) << guest->dump();
    guest->waitIdle();
    ASSERT_FALSE(guest->waitForGadget("Remote Connection", "Connect", 1s)) << guest->dump();
    ASSERT_TRUE(guest->pickMenuItem("Game", "Join")) << guest->dump();
    ASSERT_TRUE(guest->clickGadget("Choose Nations", "Allies")) << guest->dump();
    EXPECT_TRUE(guest->waitForGadget("R&D", "End Action", 60s)) << guest->dump();
    EXPECT_TRUE(host->waitForGadget("", "U.S.S.R.")) << host->dump();

    // The host's end ends the server it started.
    guest.reset();
    host.reset();
    EXPECT_TRUE(gone(server, 20s));
}

// In a game against the robot, one Ctrl-C in the robot's turn ends the client with code 0, and
// the robot and the server it started go with it.
TEST_F(ClientProgramsOnDesktopTest, OneCtrlCEndsTheClientItsRobotAndItsServer)
{
    ASSERT_NO_FATAL_FAILURE(startRobotGame());
    // The Soviet Union's turn ends phase by phase; the Ctrl-C comes in Germany's, the robot's.
    ASSERT_TRUE(m_client->clickGadget("R&D", "End Action")) << m_client->dump();
    ASSERT_TRUE(m_client->clickGadget("Purchase Units", "End Action")) << m_client->dump();
    m_client->waitIdle();
    for (int phase = 0; phase < 5 && !m_client->waitForGadget("", "Germany", 1s); ++phase) {
        ASSERT_TRUE(m_client->clickGadget("", "End Action")) << m_client->dump();
        m_client->waitIdle();
    }
    ASSERT_TRUE(m_client->waitForGadget("", "Germany")) << m_client->dump();
    std::this_thread::sleep_for(1500ms);

    // What a terminal's Ctrl-C does: each program of the client's group gets one SIGINT.
    for (const pid_t pid : {m_client->clientPid(), m_robot, m_server})
        ::kill(pid, SIGINT);
    expectAllEnd();
}

// A SIGINT to the client alone, while the robot waits for the human's research, ends the client
// with code 0; the server it started goes with it, and the robot with the server.
TEST_F(ClientProgramsOnDesktopTest, ACtrlCToTheClientAloneEndsItsRobotAndItsServerToo)
{
    ASSERT_NO_FATAL_FAILURE(startRobotGame());
    m_client->waitIdle();
    std::this_thread::sleep_for(1500ms);
    ::kill(m_client->clientPid(), SIGINT);
    expectAllEnd();
}

// The desktop entry the build puts beside the program starts it as from Workbench: the tool
// types beside the program give its language.
TEST_F(ClientProgramsOnDesktopTest, TheDesktopEntryStartsTheClientWithTheToolTypesBesideIt)
{
    const std::filesystem::path bin = std::filesystem::path(ZEL_GUI).parent_path();
    const std::string entry = fileText(bin / "zel.desktop");
    ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nName=Zel\n"), std::string::npos) << entry;
    const std::string exec = "\nExec=\"" + std::string(ZEL_GUI) + "\" --desktop\n";
    EXPECT_NE(entry.find(exec), std::string::npos) << entry;
    const std::string icon = (bin / "zel.png").string();
    EXPECT_NE(entry.find("\nIcon=" + icon + "\n"), std::string::npos) << entry;
    EXPECT_EQ(fileText(icon).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << icon;

    // A program folder of the test's own: the program linked in, its data, a catalog and the
    // tool types.
    const std::filesystem::path folder = m_logs.path() + "/program";
    std::filesystem::create_directories(folder / "Catalogs/deutsch");
    std::error_code linked;
    std::filesystem::create_hard_link(ZEL_GUI, folder / "Zel-GUI", linked);
    if (linked)
        std::filesystem::copy_file(ZEL_GUI, folder / "Zel-GUI");
    std::filesystem::create_directory_symlink(std::filesystem::canonical(bin / "Data"), folder / "Data");
    std::ofstream(folder / "Catalogs/deutsch/Zel.catalog", std::ios::binary)
        << "270\tEinzelspieler\n272\tSpielart w\xe4hlen\n";
    std::ofstream(folder / "Zel-GUI.tooltypes", std::ios::binary) << "LANGUAGE=deutsch\n";

    auto client = startClient("desktop", (folder / "Zel-GUI").string(), {"--desktop"});
    EXPECT_TRUE(client->waitForGadget("Spielart w\xe4hlen", "Einzelspieler")) << client->dump();
    EXPECT_TRUE(client->waitForGadget("Spielart w\xe4hlen", "Host Network Game")) << "ids it lacks stay English";
}

} // namespace test
