// Peers that stall the server's ends on purpose, and saves that fail or meet a trap: each is
// survived, and another player served afterwards.

#include "tests/e2e/E2eFixture.h"

#include "platform/PortChannel.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using Id = GameMasterRequestId;

// A TCP peer of the test's own, on loopback.
class RawPeer {
public:
    explicit RawPeer(uint16_t port, int receiveBuffer = 0)
        : m_fd(platform::tcpSocket())
    {
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        m_connected = platform::tcpConnect(m_fd, "127.0.0.1", port);
    }
    ~RawPeer() { platform::closeQuietly(m_fd); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return m_connected; }
    // Sends the whole frame.
    bool sendFrame(const std::string& document) const
    {
        const std::string bytes = frameOf(document);
        return platform::sendBytes(m_fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Sends what the socket takes now of the frames left from the last call, or of count new
    // ones of the document when none are left; never waits. False once the connection failed.
    bool flood(const std::string& document, int count)
    {
        for (int i = 0; m_unsent.empty() && i < count; ++i)
            m_unsent += frameOf(document);
        while (!m_unsent.empty()) {
            const ssize_t sent = platform::sendBytes(m_fd, m_unsent.data(), m_unsent.size(), MSG_DONTWAIT);
            if (sent < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK;
            m_unsent.erase(0, static_cast<size_t>(sent));
        }
        return true;
    }
    // The next frame's document; none when the connection ended.
    std::optional<std::string> takeFrame() const
    {
        uint8_t header[platform::FRAME_HEADER_SIZE];
        if (platform::receiveBytes(m_fd, header, sizeof header, MSG_WAITALL) != 4)
            return std::nullopt;
        std::string document(platform::decodeFrameLength(header), '\0');
        if (!document.empty()
            && platform::receiveBytes(m_fd, document.data(), document.size(), MSG_WAITALL)
                   != static_cast<ssize_t>(document.size()))
            return std::nullopt;
        return document;
    }

private:
    static std::string frameOf(const std::string& document)
    {
        uint8_t length[platform::FRAME_HEADER_SIZE];
        platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
        return std::string(reinterpret_cast<char*>(length), sizeof length) + document;
    }

    int m_fd;
    bool m_connected = false;
    std::string m_unsent;
};

// The sockets the process holds open.
size_t openSockets(pid_t pid)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:"))
            ++count;
    }
    return count;
}

// Its resident memory in KiB.
size_t residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stoul(line.substr(6));
    return 0;
}

class StallTest : public E2eTest {
protected:
    // Waits, at most the deadline and a little, for the server to hold no more sockets than that.
    bool socketsFallTo(size_t count, std::chrono::seconds patience = 13s)
    {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (openSockets(m_server->program().pid()) > count) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }

    void expectServed(ProbeClient& other)
    {
        EXPECT_TRUE(other.ask(Id::GET_UNIT_COST, "<UnitType>1</UnitType>").response) << "another player is served";
    }
};

// Each peer connects, then asks and asks and never reads an answer, until the server lets it go.
// The test's own sends never wait, so a socket the server no longer reads cannot hold it up.
TEST_F(StallTest, PeersThatNeverReadHoldUpNoOtherPlayerAndAreDropped)
{
    m_server = startServer();
    auto other = client("other", Transport::TCP);
    const size_t before = openSockets(m_server->program().pid());
    std::vector<std::unique_ptr<RawPeer>> deaf;
    for (int i = 0; i < 3; ++i) {
        deaf.push_back(std::make_unique<RawPeer>(m_server->tcpPort(), 4096));
        ASSERT_TRUE(deaf.back()->sendFrame(requestDocument(Id::CONNECT, connectBody())));
    }
    const std::string ask = requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>");
    std::vector<bool> open(deaf.size(), true);
    const auto begun = std::chrono::steady_clock::now();
    auto nextAsk = begun;
    // The deadline runs once the server's queue for a peer stops draining, soon after the start.
    while (std::count(open.begin(), open.end(), true) > 0 && std::chrono::steady_clock::now() - begun < 30s) {
        for (size_t i = 0; i < deaf.size(); ++i)
            if (open[i])
                open[i] = deaf[i]->flood(ask, 200);
        if (std::chrono::steady_clock::now() >= nextAsk) {
            expectServed(*other);
            nextAsk = std::chrono::steady_clock::now() + 500ms;
        }
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(socketsFallTo(before)) << "the peers that never read were dropped";
    expectServed(*other);
}

TEST_F(StallTest, IdleConnectionsHoldingEveryPlaceAreClosedAndANewClientGetsIn)
{
    m_server = startServer();
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(std::make_unique<RawPeer>(m_server->tcpPort()));
    const auto begun = std::chrono::steady_clock::now();
    std::optional<std::string> answer;
    while (!answer && std::chrono::steady_clock::now() - begun < 13s) {
        RawPeer newcomer(m_server->tcpPort());
        if (newcomer.sendFrame(requestDocument(Id::CONNECT, connectBody())))
            answer = newcomer.takeFrame();
        if (!answer)
            std::this_thread::sleep_for(250ms);
    }
    ASSERT_TRUE(answer) << "no place was freed";
    EXPECT_TRUE(isAccepted(*answer));
}

// A local client that sends request after request and reads nothing the server sends back.
TEST_F(StallTest, APortClientThatNeverReadsItsRepliesIsLostWithTheServersMemoryBounded)
{
    m_server = startServer();
    auto other = client("other", Transport::TCP);
    const size_t memoryBefore = residentKib(m_server->program().pid());
    auto deaf = platform::PortChannel::connect("Zel-Server");
    ASSERT_TRUE(deaf);
    const platform::PortPacket connect{platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true};
    ASSERT_TRUE(deaf->send(connect));
    const std::string document = requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>");
    const platform::PortPacket data{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1,
                                    static_cast<uint32_t>(document.size()), true};
    deaf->queueSends();
    for (int i = 0; i < 20000 && deaf->isOpen(); ++i) {
        deaf->send(data, document.data(), static_cast<uint32_t>(document.size()));
        if (i % 1000 == 0)
            expectServed(*other);
    }
    expectServed(*other);
    EXPECT_LT(residentKib(m_server->program().pid()), memoryBefore + 64 * 1024);
}

// Each trap lies in the save folder when the axis saves over "game.zel" or "link.zel".
struct SaveTrap {
    const char* name;
    const char* link;   // a link of this name in the save folder, pointing outside it
    const char* target; // what the axis saves
};

void PrintTo(const SaveTrap& trap, std::ostream* out)
{
    *out << trap.name;
}

class SaveTrapTest : public StallTest, public ::testing::WithParamInterface<SaveTrap> {};

const SaveTrap SAVE_TRAPS[] = {
    {"ADanglingLinkAtTheOldTemporaryName", "game.zel.new", "game.zel"},
    {"ADanglingLinkAtTheTarget", "link.zel", "link.zel"},
};

TEST_P(SaveTrapTest, WritesNothingOutsideTheSaveFolder)
{
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto allies = client("allies", Transport::PORT);
    startGame(*axis, *allies);
    std::filesystem::create_directories(savesFolder());
    const std::string outside = m_data.path() + "/outside.zel";
    std::filesystem::create_symlink(outside, savesFolder() + "/" + GetParam().link);
    EXPECT_TRUE(axis->ask(Id::SAVE_GAME, saveBody(GetParam().target, true)).accepted());
    EXPECT_FALSE(std::filesystem::exists(outside)) << "written through the link";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savesFolder() + "/" + GetParam().target)));
    EXPECT_TRUE(axis->ask(Id::OPEN_GAME, textBody(GetParam().target)).accepted()) << "the saved game opens";
}

INSTANTIATE_TEST_SUITE_P(Traps, SaveTrapTest, ::testing::ValuesIn(SAVE_TRAPS),
                         [](const auto& info) { return std::string(info.param.name); });

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A small file system of its own on the save folder, unmounted at the end.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& path)
        : m_path(path), m_mounted(::mount("zel-test", path.c_str(), "tmpfs", 0, "size=512k,mode=0700") == 0)
    {
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    // Writes a file until the file system is full.
    void fill() const
    {
        std::ofstream filler(m_path + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }

private:
    std::string m_path;
    bool m_mounted;
};

TEST_F(StallTest, ASaveOntoAFullDiskIsRefusedAndLeavesTheOldFileWhole)
{
    std::filesystem::create_directories(savesFolder());
    SmallFileSystem disk(savesFolder());
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the platform test injects the failure instead";
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto allies = client("allies", Transport::PORT);
    startGame(*axis, *allies);
    ASSERT_TRUE(axis->ask(Id::SAVE_GAME, saveBody("game.zel")).accepted());
    const std::string saved = contentsOf(savesFolder() + "/game.zel");
    ASSERT_FALSE(saved.empty());
    disk.fill();
    EXPECT_FALSE(axis->ask(Id::SAVE_GAME, saveBody("game.zel", true)).accepted());
    EXPECT_EQ(contentsOf(savesFolder() + "/game.zel"), saved);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(savesFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "game.zel"})) << "no temporary file is left";
    EXPECT_TRUE(axis->ask(Id::OPEN_GAME, textBody("game.zel")).accepted());
}

// The server's working directory is the test's: the name is the same file for both requests.
TEST_F(StallTest, ALocalClientsRelativeNameIsOneFileForSavingAndOpening)
{
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto allies = client("allies", Transport::PORT);
    startGame(*axis, *allies);
    const std::string name = "relative-" + std::to_string(::getpid()) + ".zel";
    EXPECT_TRUE(allies->ask(Id::SAVE_GAME, saveBody(name)).accepted());
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
    EXPECT_TRUE(allies->ask(Id::OPEN_GAME, textBody(name)).accepted());
    std::filesystem::remove(name);
}

} // namespace
} // namespace test
