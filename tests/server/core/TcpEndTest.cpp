#include "ServerEndsSupport.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace test;

namespace {

enum class Then { STAY, CLOSE, RESET };

// Bad input from one peer; another peer, connected before it, is still served afterwards.
struct BadInput {
    const char* name;
    std::string bytes;
    Then then;
    std::vector<std::string> events; // what the stand-in player sees of the peer
    bool dropped;                     // the server closed the connection
};

// Has to stay above BAD_INPUTS, which uses it while being initialised; objects of one source file
// are initialised from top to bottom.
const std::string DOCUMENT = "<Zel/>";

// The rows with length 6 announce a document as long as "<Zel/>" and then stop early. In
// 0x80000006 the lower bits also say 6 and a true document follows, so code that lost the top bit
// would accept the frame, and code that read the length as signed would see a negative number
// below the limit. A length of zero is valid and gives an empty frame.
const BadInput BAD_INPUTS[] = {
    {"OneLengthByteThenSilence", lengthOnly(6, 1), Then::STAY, {"error:110"}, true},
    {"ThreeLengthBytesThenSilence", lengthOnly(6, 3), Then::STAY, {"error:110"}, true},
    {"FewerBytesThanTheLengthThenSilence", lengthOnly(6) + "<Ze", Then::STAY, {"error:110"}, true},
    {"LengthOfZero", lengthOnly(0), Then::STAY, {"frame:"}, false},
    {"LengthAboveTheLimit", lengthOnly(8193), Then::STAY, {"error:55"}, true},
    {"LengthWithTheTopBitSet", lengthOnly(0x80000006u) + DOCUMENT, Then::STAY, {"error:55"}, true},
    {"CloseBeforeAnything", "", Then::CLOSE, {"error:57"}, true},
    {"CloseInTheLength", lengthOnly(6, 2), Then::CLOSE, {"error:57"}, true},
    {"CloseInTheDocument", lengthOnly(6) + "<Ze", Then::CLOSE, {"error:57"}, true},
    {"ResetInTheDocument", lengthOnly(6) + "<Ze", Then::RESET, {"error:57"}, true},
    {"TwoFramesInOneSegment", frameOf("<a/>") + frameOf("<b/>"), Then::STAY, {"frame:<a/>", "frame:<b/>"}, false},
    {"WholeFrameThenClose", frameOf(DOCUMENT), Then::CLOSE, {"frame:" + DOCUMENT, "error:57"}, true},
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as BadInput.
// It prints the row's name instead of the raw bytes of the object.
void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.name;
}

class TcpBadInputTest : public ServerEndsTest, public ::testing::WithParamInterface<BadInput> {};

} // namespace

TEST_P(TcpBadInputTest, IsSurvivedAndTheOtherPlayerIsStillServed)
{
    const BadInput& input = GetParam();
    listen();
    auto good = connectPeer();
    expectServed(*good, 0, DOCUMENT); // admitted, so that it stays as long as the test needs
    auto bad = connectPeer();
    bad->send(input.bytes);
    if (input.then == Then::CLOSE)
        bad->close();
    else if (input.then == Then::RESET)
        bad->reset();
    // Waits for at least the expected number of events; the comparison of the whole list then also
    // catches one too many.
    runUntil([&] { return m_listener.events[1].size() >= input.events.size(); });
    EXPECT_EQ(m_listener.events[1], input.events);
    // Only a peer that kept its own end open can tell whether the server closed the connection.
    if (input.then == Then::STAY) {
        EXPECT_EQ(input.dropped ? bad->closedByServer() : bad->closedNow(), input.dropped);
    }
    if (input.dropped) {
        EXPECT_FALSE(m_listener.sockets[1]) << "the stand-in player was dropped";
    }
    expectServed(*good, 0, DOCUMENT);
}

INSTANTIATE_TEST_SUITE_P(Frames, TcpBadInputTest, ::testing::ValuesIn(BAD_INPUTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerEndsTest, AFrameOfExactlyTheLimitIsTakenWhole)
{
    listen();
    auto peer = connectPeer();
    // The limit applies to the document alone, as the frame adds its header on top of these bytes.
    const std::string document(platform::SERVER_RECEIVE_LIMIT, 'x');
    expectServed(*peer, 0, document);
}

TEST_F(ServerEndsTest, AFrameThatArrivesInPiecesIsReadWholeWithNothingLostOrRepeated)
{
    listen();
    auto peer = connectPeer();
    const std::string bytes = frameOf("<Zel><Type>x</Type></Zel>");
    // Three bytes don't complete a length, so the first cut falls inside the header and later ones
    // inside the document. The step after each piece makes the server meet the frame unfinished
    // every time.
    for (size_t at = 0; at < bytes.size(); at += 3) {
        peer->send(bytes.substr(at, 3));
        m_process.wait();
    }
    runUntil([&] { return !m_listener.events[0].empty(); });
    EXPECT_EQ(m_listener.events[0], std::vector<std::string>{"frame:<Zel><Type>x</Type></Zel>"});
}

TEST_F(ServerEndsTest, AFloodFromOnePeerDoesNotKeepAnotherWaiting)
{
    listen();
    auto flood = connectPeer();
    auto other = connectPeer();
    constexpr size_t FRAMES = 50;
    std::string bytes;
    for (size_t i = 0; i < FRAMES; ++i)
        bytes += frameOf("<n>" + std::to_string(i) + "</n>");
    // All 50 frames are sent before the other peer's single one. A server that emptied one
    // connection before turning to the next would have all 50 in events[0] by the time the other
    // is served.
    flood->send(bytes);
    other->send(frameOf(DOCUMENT));
    runUntil([&] { return !m_listener.events[1].empty(); });
    EXPECT_LT(m_listener.events[0].size(), FRAMES) << "one frame of each peer per wait step";
    // The rest must still come, in order, although the flooding peer sends nothing more.
    runUntil([&] { return m_listener.events[0].size() == FRAMES; });
    for (size_t i = 0; i < FRAMES; ++i)
        EXPECT_EQ(m_listener.events[0][i], "frame:<n>" + std::to_string(i) + "</n>");
}

// So that a queue forms on loopback, where the system's buffers hold a great deal.
void shrinkSendBuffer(const ClientSocket& socket)
{
    // Linux doubles this value for its own bookkeeping, and once a size is set the system no
    // longer grows the buffer by itself.
    const int size = 4096;
    ::setsockopt(socket.getDescriptor(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

// Sends to the peer until the server gives up on it; the error it gave up with.
int sendUntilGivenUp(ClientSocket& socket)
{
    ByteBuffer document(platform::SERVER_RECEIVE_LIMIT);
    // Moving the position to the limit before flip() makes the whole buffer count as written, so a
    // document of full size goes out without being filled first.
    document.setPosition(document.getLimit());
    document.flip();
    try {
        // Left only by the exception. No wait step runs in between, so the decision to give up has
        // to come from send() itself.
        for (;;)
            socket.send(document);
    } catch (const socket_error& failure) {
        return failure.getError();
    }
}

TEST_F(ServerEndsTest, APeerWhoseQueuePassesItsBoundIsDroppedAtOnceWhileOthersAreServed)
{
    listen();
    auto other = connectPeer();
    Peer deaf(m_port, 4096);
    // Unlike connectPeer(), making a Peer directly runs no wait step, so the server has yet to
    // take the connection.
    runUntil([&] { return m_listener.sockets.size() == 2; });
    // Given up for its bound, not its deadline; a send that waited for the peer would never end.
    EXPECT_EQ(sendUntilGivenUp(*m_listener.sockets[1]), socket_error::NO_BUFFER_SPACE);
    EXPECT_FALSE(m_listener.sockets[1]->isOpen());
    expectServed(*other, 0, DOCUMENT);
}

// The queue holds less than its bound, but the peer takes none of it in time.
TEST_F(ServerEndsTest, APeerThatDoesNotDrainItsQueueInTimeIsDroppedWhileOthersAreServed)
{
    listen();
    auto other = connectPeer();
    auto deaf = std::make_unique<Peer>(m_port, 4096);
    runUntil([&] { return m_listener.sockets.size() == 2; });
    // Admits the peer, so that the time-out below is about its queue and not about a connection
    // that never sent anything. It also leaves one event in the list, which is why the test later
    // waits for more than one.
    expectServed(*deaf, 1, DOCUMENT);
    shrinkSendBuffer(*m_listener.sockets[1]);
    ByteBuffer document(platform::SERVER_RECEIVE_LIMIT);
    document.setPosition(document.getLimit());
    document.flip();
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(m_listener.sockets[1]->send(document));
    // Without a queue there would be nothing to time out, and the wait below would not end.
    ASSERT_GT(m_listener.sockets[1]->queued(), 0u);
    expectServed(*other, 0, DOCUMENT);
    runUntil([&] { return m_listener.events[1].size() > 1; });
    EXPECT_EQ(m_listener.events[1].back(), "error:" + std::to_string(ETIMEDOUT));
    expectServed(*other, 0, DOCUMENT);
}

// Whether the connection has ended on the peer's side within a second, though it reads nothing.
bool endsForThePeer(const Peer& peer)
{
    // Up to 100 looks, 10 ms apart. The state is asked from the system because reading would take
    // bytes from the connection and make room for more. Any state other than established counts as
    // ended, whether it came by a close or by a reset.
    for (int i = 0; i < 100; ++i) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (::getsockopt(peer.descriptor(), IPPROTO_TCP, TCP_INFO, &info, &size) == 0
            && info.tcpi_state != TCP_ESTABLISHED)
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// Nothing shrinks the system's buffers here, and the peer keeps sending, whose acknowledgements
// let the system grow its send buffer: it must not take so much of the queue that a peer that
// never reads escapes the deadline. The peer learns of its drop though bytes it never took were
// still on their way to it.
TEST_F(ServerEndsTest, APeerThatNeverReadsIsDroppedBeforeTheSystemHoldsMuchOfItsQueueAndIsToldAtOnce)
{
    listen();
    auto other = connectPeer();
    expectServed(*other, 0, DOCUMENT);
    Peer deaf(m_port, 4096);
    runUntil([&] { return m_listener.sockets.size() == 2; });
    // A copy of the pointer, because the listener lets go of its own when the connection fails,
    // and isOpen() is asked after that.
    const auto socket = m_listener.sockets[1];
    ByteBuffer document(platform::SERVER_RECEIVE_LIMIT);
    document.setPosition(document.getLimit());
    document.flip();
    size_t sent = 0;
    size_t taken = 0; // by the system, as far as the queue shows
    try {
        // The second condition ends the loop for a peer that is never dropped; the check of
        // isOpen() behind it then fails with the number of bytes sent.
        while (socket->isOpen() && sent < 4 * ClientSocket::QUEUE_LIMIT) {
            socket->send(document);
            deaf.send(frameOf(DOCUMENT));
            sent += 2 * platform::FRAME_HEADER_SIZE + document.getLimit() + DOCUMENT.size();
            m_process.wait();
            // What was counted as sent and is no longer queued has gone to the system. If send()
            // throws, the value of the last full round stands.
            taken = sent - socket->queued();
        }
    } catch (const socket_error&) {
    }
    EXPECT_FALSE(socket->isOpen()) << "still open after " << sent << " bytes";
    EXPECT_LT(taken, ClientSocket::QUEUE_LIMIT / 4);
    // TCP sends the end of a connection behind the data before it, and a peer that reads nothing
    // holds that data back. An orderly close could therefore stay unseen here for as long as the
    // peer does not read.
    EXPECT_TRUE(endsForThePeer(deaf));
    expectServed(*other, 0, DOCUMENT);
}

// A slow reader on a loaded machine must not meet the short deadline: this is about order.
class SlowPeerTest : public ServerEndsTest {
protected:
    SlowPeerTest()
        : ServerEndsTest(std::chrono::seconds(10))
    {
    }
};

TEST_F(SlowPeerTest, AQueueThatASlowPeerReadsGoesOutWholeAndInOrder)
{
    listen();
    Peer slow(m_port, 4096);
    runUntil([&] { return m_listener.sockets.size() == 1; });
    // This peer never sends a frame, so it is admitted by hand; a connection that stays silent
    // without that is closed at the deadline.
    m_listener.sockets[0]->admit(true);
    shrinkSendBuffer(*m_listener.sockets[0]);
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        // The number in front makes every document different, so a swapped or repeated frame
        // changes the result. The 40 texts are 4001 or 4002 bytes long, about 160 KB together.
        const std::string text = std::to_string(i) + std::string(4000, 'x');
        ByteBuffer document(static_cast<uint32_t>(text.size()));
        document.put(text);
        document.flip();
        ASSERT_TRUE(m_listener.sockets[0]->send(document));
        expected += frameOf(text);
    }
    ASSERT_GT(m_listener.sockets[0]->queued(), 0u);
    std::string arrived;
    // Server step and read take turns on one thread. The read must not block, since the bytes it
    // would wait for are sent only by the next step; a result of -1 just means another round.
    while (arrived.size() < expected.size()) {
        m_process.wait();
        char bytes[4096];
        const ssize_t got = platform::receiveBytes(slow.descriptor(), bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0)
            arrived.append(bytes, static_cast<size_t>(got));
    }
    // Compared as a truth value, so a failure does not print both long strings.
    EXPECT_TRUE(arrived == expected);
    EXPECT_EQ(m_listener.sockets[0]->queued(), 0u);
}

TEST_F(ServerEndsTest, AConnectionThatSendsNothingIsClosedAfterTheDeadline)
{
    listen();
    auto other = connectPeer();
    // Served once and then as silent as the idle peer, yet it must outlast the deadline: that
    // deadline is for connections not yet admitted.
    expectServed(*other, 0, DOCUMENT);
    auto idle = connectPeer();
    runUntil([&] { return !m_listener.events[1].empty(); });
    EXPECT_EQ(m_listener.events[1], std::vector<std::string>{"error:" + std::to_string(ETIMEDOUT)});
    EXPECT_TRUE(idle->closedByServer());
    expectServed(*other, 0, DOCUMENT);
}

TEST_F(ServerEndsTest, ConnectionsOverTheCapAreRefusedAndAFreedPlaceIsTakenAgain)
{
    listen();
    std::vector<std::unique_ptr<Peer>> idle;
    for (size_t i = 0; i < ServerSocket::CONNECTION_LIMIT; ++i)
        idle.push_back(connectPeer());
    testing::internal::CaptureStderr();
    Peer over(m_port);
    runUntil([&] { return over.closedNow(); });
    // The message spells out the number while the loop uses CONNECTION_LIMIT, so a new limit needs
    // a new text here.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("64 connections open"), std::string::npos);
    // The refused connection must not have reached the listener.
    EXPECT_EQ(m_listener.sockets.size(), ServerSocket::CONNECTION_LIMIT);

    idle.front()->close();
    // The server has to notice the close first, or the next connection would still be over the
    // cap.
    runUntil([&] { return !m_listener.events[0].empty(); });
    auto late = connectPeer();
    // The place is free again but the index is not reused: the listener appends, so after indices
    // 0 to CONNECTION_LIMIT - 1 the new peer gets CONNECTION_LIMIT.
    expectServed(*late, ServerSocket::CONNECTION_LIMIT, DOCUMENT);
    expectServed(*idle.back(), ServerSocket::CONNECTION_LIMIT - 1, DOCUMENT);
}

TEST_F(ServerEndsTest, AFailureWhileTakingOnAConnectionRefusesItAndTheServerGoesOn)
{
    listen();
    m_listener.refuseNext = true;
    testing::internal::CaptureStderr();
    Peer refused(m_port);
    runUntil([&] { return refused.closedNow(); });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("can't take on connection"), std::string::npos);
    auto peer = connectPeer();
    // Index 0 shows that the refused connection left no entry behind.
    expectServed(*peer, 0, DOCUMENT);
}

// The wait watches any descriptor the process may hold, not the first 256 alone.
TEST_F(ServerEndsTest, AConnectionOnAHighDescriptorIsServed)
{
    constexpr int HIGH = 1000;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // The fillers alone reach number 1000, and the peer and the server's end of it need
    // descriptors above that, hence the margin of 10.
    if (limit.rlim_cur <= HIGH + 10)
        GTEST_SKIP() << "the process may hold " << limit.rlim_cur << " descriptors only";
    listen();
    auto near = connectPeer();
    std::vector<int> fillers;
    // open() returns the lowest free number, so this closes every gap below HIGH and ends with the
    // first descriptor at or above it, or with -1 when no more can be had.
    for (int fd = 0; fd >= 0 && fd < HIGH;) {
        fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            fillers.push_back(fd);
    }
    auto high = connectPeer();
    EXPECT_GE(m_listener.sockets[1]->getDescriptor(), HIGH);
    expectServed(*high, 1, DOCUMENT);
    expectServed(*near, 0, DOCUMENT);
    // With the low numbers free again, the connection must still be served on its high one.
    for (const int fd : fillers)
        ::close(fd);
    expectServed(*high, 1, DOCUMENT);
}

TEST_F(ServerEndsTest, AFrameNoPlayerTakesClosesTheConnectionInsteadOfBeingReportedForEver)
{
    listen();
    auto peer = connectPeer();
    // Keeps the socket alive once the listener's entry is gone, so that the test can see it close.
    const std::shared_ptr<ClientSocket> kept = m_listener.sockets[0];
    m_listener.sockets[0] = nullptr; // the listener finds no player for it
    peer->send(frameOf(DOCUMENT));
    runUntil([&] { return !kept->isOpen(); });
    EXPECT_TRUE(peer->closedByServer());
}

TEST_F(ServerEndsTest, AClosedConnectionIsNeverTheSameAsTheNewOneThatTakesItsNumber)
{
    listen();
    auto first = connectPeer();
    const std::shared_ptr<ClientSocket> closed = m_listener.sockets[0];
    const int number = closed->getDescriptor();
    Peer second(m_port); // its own descriptor taken before the number is freed
    closed->close();
    // The server's end of the second connection takes the lowest free number, the one just
    // released. The old object still lives through closed, so two sockets with the same number can
    // be compared, and equality must rest on something other than the number.
    runUntil([&] { return m_listener.sockets.size() == 2; });
    ASSERT_EQ(m_listener.sockets[1]->getDescriptor(), number) << "the number is taken again";
    EXPECT_FALSE(*closed == *m_listener.sockets[1]);
    EXPECT_TRUE(*m_listener.sockets[1] == *m_listener.sockets[1]);
}

TEST_F(ServerEndsTest, TheAddressIsNotAvailableBeforeListeningAndNamesThePortAfterwards)
{
    EXPECT_EQ(m_process.getAddress(), "N/A");
    listen();
    const std::string address = m_process.getAddress();
    // A bare "?" is accepted as an answer without a port; any other address has to end in the port
    // that was really opened.
    if (address != "?") {
        EXPECT_TRUE(address.ends_with(":" + std::to_string(m_port))) << address;
    }
}
