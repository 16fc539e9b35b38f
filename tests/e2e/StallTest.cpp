// Peers that stall the server's ends on purpose, and saves that fail or meet a trap: each is
// survived, and another player served afterwards.

#include "tests/e2e/E2eFixture.h"

#include "platform/PortChannel.h"
#include "platform/Posix.h"
#include "platform/Tcp.h"
#include "tests/support/BusyDisk.h"
#include "tests/support/PortExchange.h"
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <atomic>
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
    // patience: how long a read waits at most (none: as long as it takes).
    explicit RawPeer(uint16_t port, int receiveBuffer = 0, std::chrono::seconds patience = {})
        : m_fd(platform::tcpSocket())
    {
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (patience.count() > 0) {
            const timeval limit{static_cast<time_t>(patience.count()), 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        }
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

    // Another player is answered within SERVED_WITHIN, well inside the deadline a stalling peer
    // is given.
    static void expectServed(ProbeClient& other)
    {
        EXPECT_TRUE(other.ask(requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>"), SERVED_WITHIN).response)
            << "another player is served";
    }

    static constexpr std::chrono::seconds SERVED_WITHIN{1};
    // How long the server gives a peer to answer or to read.
    static constexpr std::chrono::seconds DEADLINE{10};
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

// A newcomer over TCP tries and tries again, for at most the deadline and a little: the answer
// to its Connect, none when no place was freed.
std::optional<std::string> newcomerAnswer(uint16_t port, std::chrono::seconds patience = 13s)
{
    const auto begun = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begun < patience) {
        RawPeer newcomer(port);
        if (newcomer.sendFrame(requestDocument(Id::CONNECT, connectBody())))
            if (auto answer = newcomer.takeFrame())
                return answer;
        std::this_thread::sleep_for(250ms);
    }
    return std::nullopt;
}

TEST_F(StallTest, IdleConnectionsHoldingEveryPlaceAreClosedAndANewClientGetsIn)
{
    m_server = startServer();
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 64; ++i)
        idle.push_back(std::make_unique<RawPeer>(m_server->tcpPort()));
    const auto answer = newcomerAnswer(m_server->tcpPort());
    ASSERT_TRUE(answer) << "no place was freed";
    EXPECT_TRUE(isAccepted(*answer));
}

// Players in no game hold every place and ask something every five seconds: what they ask does
// not keep them, and the one in no game the longest makes room once the deadline after its
// Connect has passed.
TEST_F(StallTest, ChattyPlayersInNoGameGiveTheirPlacesToANewcomerAfterTheDeadline)
{
    m_server = startServer();
    std::vector<std::unique_ptr<RawPeer>> chatty;
    for (size_t i = 0; i < 64; ++i) {
        chatty.push_back(std::make_unique<RawPeer>(m_server->tcpPort(), 0, 10s));
        ASSERT_TRUE(chatty.back()->sendFrame(requestDocument(Id::CONNECT, connectBody())));
        ASSERT_TRUE(chatty.back()->takeFrame());
    }
    std::atomic<bool> done = false;
    std::thread asking([&] {
        const std::string ask = requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>");
        for (auto next = std::chrono::steady_clock::now(); !done; std::this_thread::sleep_for(50ms)) {
            if (std::chrono::steady_clock::now() < next)
                continue;
            next += 5s;
            for (const auto& peer : chatty) // one closed meanwhile fails its ask and is let be
                if (peer->sendFrame(ask))
                    peer->takeFrame();
        }
    });
    const auto answer = newcomerAnswer(m_server->tcpPort(), 11s);
    done = true;
    asking.join();
    ASSERT_TRUE(answer) << "no place was freed";
    EXPECT_TRUE(isAccepted(*answer));
}

// Players that connect and then say nothing, in no game, fill every place beside the axis of a
// game; the axis thinks as long as they idle and is never let go for it.
TEST_F(StallTest, ConnectedIdlersGiveTheirPlacesToANewcomerAndAPlayerInAGameStays)
{
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto allies = client("allies", Transport::PORT);
    startGame(*axis, *allies);
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 63; ++i) {
        idle.push_back(std::make_unique<RawPeer>(m_server->tcpPort()));
        ASSERT_TRUE(idle.back()->sendFrame(requestDocument(Id::CONNECT, connectBody())));
        ASSERT_TRUE(idle.back()->takeFrame());
    }
    const auto answer = newcomerAnswer(m_server->tcpPort());
    ASSERT_TRUE(answer) << "no place was freed";
    EXPECT_TRUE(isAccepted(*answer));
    expectServed(*axis);
    EXPECT_TRUE(axis->ask(Id::SHOW_SUMMARY).accepted()) << "the game goes on";
}

// Sixty peers connect at once, each sending its Connect as soon as it is through.
TEST_F(StallTest, ABurstOfConnectsIsAnsweredEveryOne)
{
    constexpr int BURST = 60;
    m_server = startServer();
    std::vector<std::thread> peers;
    std::vector<int> answered(BURST, 0);
    for (int i = 0; i < BURST; ++i)
        peers.emplace_back([&, i] {
            RawPeer peer(m_server->tcpPort(), 0, std::chrono::seconds(10));
            answered[static_cast<size_t>(i)] = peer.connected()
                && peer.sendFrame(requestDocument(Id::CONNECT, connectBody())) && peer.takeFrame();
        });
    for (std::thread& peer : peers)
        peer.join();
    EXPECT_EQ(std::count(answered.begin(), answered.end(), 1), BURST);
    auto other = client("other", Transport::TCP);
    expectServed(*other);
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

// How a local client seated as the allies stalls the server's documents for it, once its side
// has joined and it has asked one more question.
enum class PortStall { NEVER_REPLIES, REPLIES_LATE };

struct PortStallCase {
    const char* name;
    PortStall stall;
    int chats; // the axis chats this often meanwhile, each a view for the staller
};

void PrintTo(const PortStallCase& stall, std::ostream* out)
{
    *out << stall.name;
}

const PortStallCase PORT_STALLS[] = {
    {"NeverRepliesToItsOwnResponse", PortStall::NEVER_REPLIES, 0},
    {"RepliesThreeSecondsLate", PortStall::REPLIES_LATE, 100},
    {"LeavesMoreViewsUnrepliedThanMayBeOutstanding", PortStall::NEVER_REPLIES, 300},
};

// One exchange of a local client: whether the response came accepted.
bool askedAndAccepted(platform::PortChannel& channel, const std::string& document)
{
    const auto response = askThroughThePort(channel, document);
    return response && isAccepted(*response);
}

// The staller, in a process of its own: joins the allies, asks once more and then stalls.
int stallAsTheAllies(PortStall stall)
{
    auto channel = platform::PortChannel::connect("Zel-Server");
    if (!channel || !channel->send({platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true}))
        return 1;
    platform::PortPacket arrived;
    if (channel->receive(arrived, true) != platform::PortChannel::Received::PACKET || arrived.result != 1)
        return 2;
    if (!askedAndAccepted(*channel, requestDocument(Id::CONNECT, connectBody()))
        || !askedAndAccepted(*channel, requestDocument(Id::JOIN_GAME, nationList(ALLIED_NATIONS))))
        return 3;
    const std::string ask = requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>");
    if (!channel->send({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1,
                        static_cast<uint32_t>(ask.size()), true},
                       ask.data(), static_cast<uint32_t>(ask.size())))
        return 4;
    while (stall == PortStall::REPLIES_LATE && channel->receive(arrived, true) == platform::PortChannel::Received::PACKET) {
        if (arrived.kind != platform::PORT_MESSAGE)
            continue;
        std::this_thread::sleep_for(3s);
        arrived.kind = platform::PORT_REPLY;
        arrived.result = 1;
        channel->send(arrived);
    }
    ::pause();
    return 0;
}

class PortStallTest : public StallTest, public ::testing::WithParamInterface<PortStallCase> {};

// The others are served all the while, and the staller is lost alone once its deadline passes:
// its game goes back to waiting for its nations.
TEST_P(PortStallTest, HoldsUpNoOtherPlayerAndIsLostAlone)
{
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto watcher = client("watcher", Transport::TCP);
    ASSERT_TRUE(axis->ask(Id::NEW_GAME).accepted());
    ASSERT_TRUE(axis->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    const PortStall stall = GetParam().stall;
    // Its watchdog outlasts the test's wait for the loss: only the server ends its connection.
    ChildProcess staller([stall] { return stallAsTheAllies(stall); }, 60);
    const auto begun = std::chrono::steady_clock::now();
    while (!watcher->ask(Id::SHOW_SUMMARY).accepted() && std::chrono::steady_clock::now() - begun < 10s)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(watcher->ask(Id::SHOW_SUMMARY).accepted()) << "the staller's join started the game";
    // Its stall began with the join: it is lost by the deadline and the quarter of it the
    // server's watch may take, with room for a busy machine.
    const auto lostBy = std::chrono::steady_clock::now() + DEADLINE * 3 / 2;
    for (int chat = 0; chat < GetParam().chats; ++chat)
        ASSERT_TRUE(axis->ask(requestDocument(Id::BROADCAST_CHAT, textBody("chat")), SERVED_WITHIN).accepted());
    for (int ask = 0; ask < 10; ++ask) {
        expectServed(*axis);
        expectServed(*watcher);
        std::this_thread::sleep_for(100ms);
    }
    while (watcher->ask(Id::SHOW_SUMMARY).accepted() && std::chrono::steady_clock::now() < lostBy) {
        expectServed(*axis);
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_FALSE(watcher->ask(Id::SHOW_SUMMARY).accepted()) << "the staller was lost by the deadline";
    expectServed(*axis);
    EXPECT_EQ(m_server->program().poll(), -1) << "the server runs on";
}

INSTANTIATE_TEST_SUITE_P(Stalls, PortStallTest, ::testing::ValuesIn(PORT_STALLS),
                         [](const auto& info) { return std::string(info.param.name); });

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

// Files an interrupted save left behind, and files of the save folder that are no such thing.
TEST_F(StallTest, TheTemporaryFilesOfInterruptedSavesAreRemovedAtTheStart)
{
    std::filesystem::create_directories(savesFolder());
    const auto write = [&](const std::string& name, std::chrono::minutes age) {
        const std::string path = savesFolder() + "/" + name;
        std::ofstream(path) << "half a game";
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    };
    write(".game.zel.0123abcd.new", 5min);   // interrupted long ago
    write(".game.zel.89abcdef.new", 0min);   // another program may be writing it now
    write(".notes.zel.new", 5min);           // not of the server's naming
    write("game.zel", 5min);
    m_server = startServer();
    auto other = client("other", Transport::TCP);
    expectServed(*other);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(savesFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".game.zel.89abcdef.new", ".notes.zel.new", "game.zel"}));
}

// Saves go on while the disk is busy; the other side is served meanwhile, and each save is told
// truly: written, refused over an existing file, and written whole.
TEST_F(StallTest, SavesOnABusyDiskHoldUpNoOtherPlayerAndAreToldTruly)
{
    m_server = startServer();
    auto axis = client("axis", Transport::TCP);
    auto allies = client("allies", Transport::PORT);
    startGame(*axis, *allies);
    BusyDisk disk(m_data.path() + "/busy", 256, 1);
    for (int save = 0; save < 5; ++save) {
        EXPECT_TRUE(axis->ask(Id::SAVE_GAME, saveBody("game.zel", true)).accepted());
        expectServed(*allies);
    }
    const Exchange refused = axis->ask(Id::SAVE_GAME, saveBody("game.zel"));
    ASSERT_TRUE(refused.response);
    EXPECT_FALSE(refused.accepted());
    EXPECT_EQ(reasonOf(*refused.response), 8u) << "the file exists";
    EXPECT_TRUE(axis->ask(Id::OPEN_GAME, textBody("game.zel")).accepted()) << "the saved game opens";
}

// A seated player's requests, sent without waiting for the answers, and the responses read
// meanwhile: how many responses came.
size_t pipelineOverTcp(RawPeer& peer, const std::vector<std::string>& documents)
{
    for (const std::string& document : documents)
        if (!peer.sendFrame(document))
            return 0;
    size_t responses = 0;
    while (responses < documents.size())
        if (const auto frame = peer.takeFrame(); !frame)
            break;
        else if (isResponse(*frame))
            ++responses;
    return responses;
}

size_t pipelineThroughThePort(platform::PortChannel& channel, const std::vector<std::string>& documents)
{
    channel.queueSends();
    for (const std::string& document : documents)
        if (!channel.send({platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1,
                           static_cast<uint32_t>(document.size()), true},
                          document.data(), static_cast<uint32_t>(document.size())))
            return 0;
    size_t responses = 0;
    platform::PortPacket arrived;
    while (responses < documents.size() && channel.awaitPending(30s)
           && channel.receive(arrived, false) == platform::PortChannel::Received::PACKET) {
        if (arrived.kind != platform::PORT_MESSAGE)
            continue;
        const std::string document(reinterpret_cast<const char*>(channel.getDocument()), channel.getDocumentSize());
        arrived.kind = platform::PORT_REPLY;
        arrived.result = 1;
        channel.send(arrived);
        responses += isResponse(document) ? 1 : 0;
    }
    return responses;
}

// The descriptors the process holds open, of any kind.
size_t openDescriptors(pid_t pid)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        ++count;
    return count;
}

// Both sides of a game save again and again without waiting, on a busy disk: the saves waiting
// for their turn hold no descriptor each, and every newcomer meanwhile is served.
TEST_F(StallTest, PipelinedSavesOfTwoPlayersHoldFewDescriptorsAndNewcomersAreServed)
{
    constexpr int SAVES = 250;
    m_server = startServer();
    std::filesystem::create_directories(savesFolder());
    RawPeer axis(m_server->tcpPort(), 0, 30s);
    const auto askAxis = [&](const std::string& document) { return pipelineOverTcp(axis, {document}) == 1; };
    ASSERT_TRUE(askAxis(requestDocument(Id::CONNECT, connectBody())));
    ASSERT_TRUE(askAxis(requestDocument(Id::NEW_GAME)));
    ASSERT_TRUE(askAxis(requestDocument(Id::JOIN_GAME, nationList(AXIS_NATIONS))));
    auto allies = platform::PortChannel::connect("Zel-Server");
    ASSERT_TRUE(allies && allies->send({platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true}));
    platform::PortPacket connected;
    ASSERT_EQ(allies->receive(connected, true), platform::PortChannel::Received::PACKET);
    ASSERT_TRUE(askedAndAccepted(*allies, requestDocument(Id::CONNECT, connectBody())));
    ASSERT_TRUE(askedAndAccepted(*allies, requestDocument(Id::JOIN_GAME, nationList(ALLIED_NATIONS))));

    BusyDisk disk(m_data.path() + "/busy", 256, 1);
    std::vector<std::string> axisSaves, alliedSaves;
    for (int save = 0; save < SAVES; ++save) {
        axisSaves.push_back(requestDocument(Id::SAVE_GAME, saveBody("axis.zel", true)));
        alliedSaves.push_back(requestDocument(Id::SAVE_GAME, saveBody(savesFolder() + "/allies.zel", true)));
    }
    size_t axisAnswered = 0, alliesAnswered = 0;
    std::atomic<int> saving = 2;
    std::thread axisSaving([&] {
        axisAnswered = pipelineOverTcp(axis, axisSaves);
        --saving;
    });
    std::thread alliedSaving([&] {
        alliesAnswered = pipelineThroughThePort(*allies, alliedSaves);
        --saving;
    });
    const pid_t server = m_server->program().pid();
    size_t most = openDescriptors(server);
    int newcomers = 0, served = 0;
    for (; saving > 0; ++newcomers) {
        RawPeer newcomer(m_server->tcpPort(), 0, 10s);
        served += newcomer.sendFrame(requestDocument(Id::CONNECT, connectBody())) && newcomer.takeFrame() ? 1 : 0;
        most = std::max(most, openDescriptors(server));
        std::this_thread::sleep_for(20ms);
    }
    axisSaving.join();
    alliedSaving.join();
    EXPECT_EQ(axisAnswered, static_cast<size_t>(SAVES));
    EXPECT_EQ(alliesAnswered, static_cast<size_t>(SAVES));
    EXPECT_LT(most, 300u) << "descriptors the server held at most";
    EXPECT_EQ(served, newcomers) << "newcomers served";
    EXPECT_TRUE(askAxis(requestDocument(Id::SHOW_SUMMARY))) << "the game goes on";
}

} // namespace
} // namespace test
