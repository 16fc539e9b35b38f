/*
 * Exercises named ports and the packet channels made from them, partly between real processes and
 * partly over socket pairs inside one process. A PublicPort claims a name as a socket file, a
 * client reaches it with PortChannel::connect, and accept gives the server its end; from then on
 * both sides use send and receive. The later tests cover what happens around that path: malformed
 * packets, several packets bundled into one, replies held back for the next send, a peer that ends
 * and a peer of another user.
 */
#include "platform/PortChannel.h"
#include "platform/PortDirectory.h"
#include "platform/Posix.h"
#include "platform/Signals.h"
#include "platform/Wait.h"
#include "platform/PublicPort.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivatePortDirectory.h"

#include <cstdio>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <vector>

using platform::PortChannel;
using platform::PortPacket;
using platform::PublicPort;

namespace {

const char* const NAME = "Zel-Test";

class PortChannelTest : public ::testing::Test {
protected:
    // The next connection of the port, waiting up to five seconds for one.
    static std::unique_ptr<PortChannel> acceptNext(PublicPort& port)
    {
        // Poll gives 0 after five seconds and -1 on failure. Both become null, so a client that
        // never connects fails the caller's assertion instead of blocking it.
        pollfd entry{port.getDescriptor(), POLLIN, 0};
        if (::poll(&entry, 1, 5000) != 1)
            return nullptr;
        return port.accept();
    }

    // Builds the header alone, with the size in its value field. The document goes to send as a
    // separate argument, and callers pass the same size there.
    static PortPacket dataPacket(uint32_t size)
    {
        return PortPacket{platform::PORT_MESSAGE, platform::PORT_DATA_FOR_SERVER, 0, 1, size, true};
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
};

} // namespace

TEST_F(PortChannelTest, UnknownNameIsNotFound)
{
    EXPECT_FALSE(PublicPort::exists(NAME));
    EXPECT_EQ(PortChannel::connect(NAME), nullptr);
}

TEST_F(PortChannelTest, ClaimedNameIsFoundOnceAndFreedAtDestruction)
{
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(PublicPort::exists(NAME));
    EXPECT_EQ(PublicPort::claim(NAME), nullptr) << "a live port keeps its name";
    // Destroying the port must both end the listening and remove the file; the two checks below
    // look at one each.
    port.reset();
    EXPECT_FALSE(PublicPort::exists(NAME));
    struct stat status{};
    EXPECT_NE(::lstat(platform::portPath(NAME).c_str(), &status), 0) << "socket file removed";
}

TEST_F(PortChannelTest, StaleSocketOfADeadProgramIsReplaced)
{
    // _exit runs no destructors, so the port's cleanup is skipped and its file stays behind as
    // after a crash. Exit code 0 tells the parent that the claim itself worked.
    test::ChildProcess child([]() -> int {
        auto port = PublicPort::claim(NAME);
        ::_exit(port ? 0 : 1); // dies without removing its socket
    });
    ASSERT_EQ(child.wait(), 0);
    struct stat status{};
    // Makes sure that the file is really left over; otherwise the claim below would merely take a
    // free name.
    ASSERT_EQ(::lstat(platform::portPath(NAME).c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));

    // A name counts as existing when somebody listens on it, not when its file is there.
    EXPECT_FALSE(PublicPort::exists(NAME));
    EXPECT_EQ(PortChannel::connect(NAME), nullptr);
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(PublicPort::exists(NAME));
}

TEST_F(PortChannelTest, NameHeldByAnotherKindOfFileIsNotTaken)
{
    const std::string path = platform::portPath(NAME);
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // Throws instead of giving null, because null means that a live port holds the name, and here
    // there is none.
    EXPECT_THROW(PublicPort::claim(NAME), std::system_error);
    struct stat status{};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << "left as it was";
}

TEST_F(PortChannelTest, PacketsAndRepliesCrossBetweenProcesses)
{
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    // The client runs in its own process, where assertions would not reach this test. It reports
    // by exit code instead: 0 for success, 1 to 4 for the step that failed.
    test::ChildProcess client([] {
        auto channel = PortChannel::connect(NAME);
        if (!channel)
            return 1;
        const std::vector<uint8_t> largest(platform::PORT_DOCUMENT_LIMIT, 'z');
        // A document above the limit must be refused without closing the channel, so that the next
        // send, exactly at the limit, still goes through.
        if (channel->send(dataPacket(6), "hello!", 6) != true
            || channel->send(dataPacket(platform::PORT_DOCUMENT_LIMIT + 1), largest.data(), platform::PORT_DOCUMENT_LIMIT + 1)
            || !channel->isOpen() || !channel->send(dataPacket(platform::PORT_DOCUMENT_LIMIT), largest.data(), platform::PORT_DOCUMENT_LIMIT))
            return 2;
        PortPacket reply;
        // Blocks until the server has checked both packets and replies, which keeps the client's
        // end open while the server expects NOTHING.
        if (channel->receive(reply, true) != PortChannel::Received::PACKET)
            return 3;
        return reply.kind == platform::PORT_REPLY && reply.result == 1 && reply.value == 6 ? 0 : 4;
    });
    auto channel = acceptNext(*port);
    ASSERT_NE(channel, nullptr);

    PortPacket packet;
    ASSERT_EQ(channel->receive(packet, true), PortChannel::Received::PACKET);
    EXPECT_EQ(packet.command, platform::PORT_DATA_FOR_SERVER);
    EXPECT_EQ(packet.value, 6u);
    ASSERT_EQ(channel->getDocumentSize(), 6u);
    EXPECT_EQ(0, std::memcmp(channel->getDocument(), "hello!", 6));

    ASSERT_EQ(channel->receive(packet, true), PortChannel::Received::PACKET) << "the oversize one was never sent";
    EXPECT_EQ(channel->getDocumentSize(), platform::PORT_DOCUMENT_LIMIT);
    EXPECT_EQ(channel->getDocument()[platform::PORT_DOCUMENT_LIMIT - 1], 'z');
    // The two packets are used up but the peer is still connected, so a receive that doesn't wait
    // gives NOTHING and not CLOSED.
    EXPECT_EQ(channel->receive(packet, false), PortChannel::Received::NOTHING);

    PortPacket reply{platform::PORT_REPLY, platform::PORT_DATA_FOR_SERVER, 1, 1, 6, true};
    ASSERT_TRUE(channel->send(reply));
    // Waits for the client to exit before the next receive, whose CLOSED depends on the client's
    // end being gone.
    EXPECT_EQ(client.wait(), 0);
    EXPECT_EQ(channel->receive(packet, true), PortChannel::Received::CLOSED) << "the client has ended";
    EXPECT_FALSE(channel->isOpen());
    // Once the end has been seen, a send reports false.
    EXPECT_FALSE(channel->send(reply));
}

namespace {

// A packet of size bytes, zero but for its kind at the front.
std::vector<uint8_t> packetOf(size_t size, uint32_t kind)
{
    std::vector<uint8_t> bytes(size, 0);
    // The smaller of the two sizes keeps the copy inside a buffer shorter than the kind itself.
    std::memcpy(bytes.data(), &kind, std::min(sizeof kind, size));
    return bytes;
}

// Writes the bundle kind, then for each part its length as four bytes in the machine's own order
// and its bytes. One part of 5 bytes gives 4 + 4 + 5 = 13 bytes. Nothing is checked, since the
// callers want broken bundles as well.
std::vector<uint8_t> bundleOf(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> bytes = packetOf(4, platform::PORT_BUNDLE);
    for (const auto& part : parts) {
        const auto length = static_cast<uint32_t>(part.size());
        const auto* at = reinterpret_cast<const uint8_t*>(&length);
        bytes.insert(bytes.end(), at, at + sizeof length);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// Makes the bytes longer or shorter without touching the lengths inside: -1 cuts off the last
// byte, 3 appends three zeros. The sum is done in signed numbers so that a negative change
// subtracts.
std::vector<uint8_t> withBytes(std::vector<uint8_t> bytes, int change)
{
    bytes.resize(static_cast<size_t>(static_cast<long>(bytes.size()) + change), 0);
    return bytes;
}

} // namespace

TEST_F(PortChannelTest, BrokenPacketsDropThePeer)
{
    // A complete, valid message. Placed in front of a bad part it shows that one bad part condemns
    // the whole bundle, because the first receive must already give CLOSED and not this message.
    const auto message = packetOf(platform::PORT_HEADER_SIZE, platform::PORT_MESSAGE);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"shorter than a header", packetOf(platform::PORT_SHORT_HEADER_SIZE - 1, platform::PORT_MESSAGE)},
        {"unknown kind", packetOf(platform::PORT_HEADER_SIZE, 7)},
        {"longer than the largest packet", packetOf(platform::PORT_HEADER_SIZE + platform::PORT_DOCUMENT_LIMIT + 1, platform::PORT_MESSAGE)},
        {"a bundle without parts", bundleOf({})},
        {"a bundle's part shorter than a header", bundleOf({message, packetOf(platform::PORT_SHORT_HEADER_SIZE - 1, platform::PORT_REPLY)})},
        {"a bundle's part of an unknown kind", bundleOf({message, packetOf(platform::PORT_HEADER_SIZE, 7)})},
        {"a bundle within a bundle", bundleOf({bundleOf({message})})},
        {"a bundle's last part cut short", withBytes(bundleOf({message, message}), -1)},
        {"bytes after a bundle's last part", withBytes(bundleOf({message}), 3)},
        {"a bundle of more parts than one carries",
         bundleOf(std::vector<std::vector<uint8_t>>(platform::PORT_BUNDLE_PARTS + 1, message))},
        {"a bundle longer than the largest packet", bundleOf({message, packetOf(platform::PORT_PACKET_LIMIT, platform::PORT_MESSAGE)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int pair[2];
        // SOCK_SEQPACKET keeps packet borders, so the bytes of one raw send reach the channel as
        // one packet. Sending them directly avoids PortChannel::send, which would not produce such
        // packets.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
        // Asks for 4 MiB, because a packet has to fit into the send buffer as a whole; a larger
        // one makes send fail with EMSGSIZE.
        const int size = 4 << 20;
        ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        ASSERT_EQ(::send(pair[0], c.bytes.data(), c.bytes.size(), 0), static_cast<ssize_t>(c.bytes.size()));
        // The channel takes over pair[1] and closes it itself, so the test closes just pair[0].
        PortChannel channel(pair[1]);
        PortPacket packet;
        EXPECT_EQ(channel.receive(packet, true), PortChannel::Received::CLOSED);
        // The sender's end is still open here, so it is the receiver that gave up the connection.
        EXPECT_FALSE(channel.isOpen());
        ::close(pair[0]);
    }
}

// What one wake-up sends goes in one packet: a channel's deferred queue when flushed, or packets
// sent together. The receiver hands them out one a receive, its bit raised in the wait while parts
// are held.
TEST_F(PortChannelTest, PacketsSentTogetherComeOutOneByOneInOrder)
{
    // Three different shapes: a full header without document, one with a document, and a short
    // header without fields. Mixing up the borders between parts would show in at least one of
    // them.
    const std::vector<PortChannel::Outgoing> packets = {
        {PortPacket{platform::PORT_REPLY, platform::PORT_DATA_FOR_SERVER, 1, 1, 6, true}},
        {dataPacket(6), "hello!", 6},
        {PortPacket{platform::PORT_MESSAGE, platform::PORT_DISCONNECT, 0, 0, 0, false}},
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and get
        // the channel and packets as arguments.
        bool (*send)(PortChannel&, const std::vector<PortChannel::Outgoing>&);
    };
    const Case cases[] = {
        {"deferred, then flushed",
         [](PortChannel& sender, const std::vector<PortChannel::Outgoing>& all) {
             // From here on send queues instead of writing, and flush puts the queue out in one
             // go. The queue must be empty afterwards.
             sender.deferSends();
             for (const auto& out : all)
                 if (!sender.send(out.packet, out.document, out.size))
                     return false;
             return sender.flush() && sender.queuedBytes() == 0;
         }},
        {"sent together",
         [](PortChannel& sender, const std::vector<PortChannel::Outgoing>& all) { return sender.sendTogether(all); }},
    };
    const int bit = platform::allocSignal();
    // Must hold before the shift below, since shifting by a negative number is undefined.
    ASSERT_GE(bit, 0);
    const uint32_t mask = uint32_t{1} << bit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
        PortChannel sender(pair[0]);
        PortChannel receiver(pair[1]);
        receiver.bindSignal(bit);
        ASSERT_TRUE(c.send(sender, packets));
        for (size_t i = 0; i < packets.size(); ++i) {
            // Clears what an earlier round left raised, so a bit seen after the wait below comes
            // from the parts still held.
            platform::takeSignals(mask);
            PortPacket packet;
            ASSERT_EQ(receiver.receive(packet, false), PortChannel::Received::PACKET);
            EXPECT_EQ(packet.kind, packets[i].packet.kind);
            EXPECT_EQ(packet.command, packets[i].packet.command);
            EXPECT_EQ(packet.hasFields, packets[i].packet.hasFields);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(receiver.getDocument()), receiver.getDocumentSize()),
                      std::string(static_cast<const char*>(packets[i].document), packets[i].size));
            // With three packets this is true, true, false: parts are held after the first two
            // receives and none after the last.
            const bool more = i + 1 < packets.size();
            EXPECT_EQ(receiver.hasHeld(), more);
            EXPECT_EQ(receiver.isPending(), more);
            // Goes into the wait as the bits of interest and comes back as those that were raised,
            // so it has to be set anew in every round.
            uint32_t signals = mask;
            platform::DescriptorSet none;
            // No descriptors and a zero timeout: the wait can report nothing but the signal bit
            // and returns at once.
            platform::waitSelect(none, std::chrono::milliseconds(0), signals);
            EXPECT_EQ(signals != 0, more) << "held parts raise the bit in the wait";
            // Looks at the socket itself. It is already empty after the first receive, so the
            // later parts come out of the channel's memory.
            EXPECT_FALSE(platform::isReadable(pair[1])) << "all came in one packet";
        }
        PortPacket none;
        EXPECT_EQ(receiver.receive(none, false), PortChannel::Received::NOTHING);
        receiver.close();
    }
    // Takes the bit out of the pending signals before giving it back, so that its next holder
    // doesn't find it raised.
    platform::takeSignals(mask);
    platform::freeSignal(bit);
}

// Replies given to ride wait for the next send and go in one packet with it, or go together
// before the thread's wait sleeps, whichever comes first.
TEST_F(PortChannelTest, RidingRepliesGoWithTheNextSendOrBeforeTheWaitSleeps)
{
    // The two replies differ in result and value, 1 and 3 against 0 and 4, so a swapped order
    // would be noticed.
    const PortPacket first{platform::PORT_REPLY, platform::PORT_DATA_FOR_CLIENT, 1, 1, 3, true};
    const PortPacket second{platform::PORT_REPLY, platform::PORT_DATA_FOR_CLIENT, 0, 1, 4, true};
    struct Case {
        const char* what;
        bool withSend; // else a wait that sleeps sends them
    };
    const Case cases[] = {{"with the next send", true}, {"before the wait sleeps", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
        PortChannel sender(pair[0]);
        PortChannel receiver(pair[1]);
        sender.sendWithNext(first);
        sender.sendWithNext(second);
        EXPECT_FALSE(platform::isReadable(pair[1])) << "nothing goes at once";
        // The riding replies come first, in the order given, and the packet that took them along
        // comes last.
        std::vector<PortPacket> expected{first, second};
        if (c.withSend) {
            ASSERT_TRUE(sender.send(dataPacket(2), "hi", 2));
            expected.push_back(dataPacket(2));
        } else {
            platform::DescriptorSet none;
            uint32_t signals = 0;
            // The timeout is one millisecond and not zero because the replies go out when the wait
            // is about to sleep.
            platform::waitSelect(none, std::chrono::milliseconds(1), signals);
        }
        EXPECT_FALSE(sender.hasRiding());
        for (const PortPacket& sent : expected) {
            PortPacket packet;
            ASSERT_EQ(receiver.receive(packet, false), PortChannel::Received::PACKET);
            EXPECT_EQ(packet.kind, sent.kind);
            EXPECT_EQ(packet.result, sent.result);
            EXPECT_EQ(packet.value, sent.value);
            EXPECT_FALSE(platform::isReadable(pair[1])) << "all came in one packet";
        }
        // The document belongs to the packet received last: "hi" after the data packet, and empty
        // after a reply.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(receiver.getDocument()), receiver.getDocumentSize()),
                  c.withSend ? "hi" : "");
    }
}

// The peer's last packet, sent before it closed with one of ours unread, is still read; the end
// comes after it.
TEST_F(PortChannelTest, APeerGoneWithOurPacketUnreadStillDeliversWhatItSentBefore)
{
    // Both ways of receiving are tried, since each has to read the waiting packet before it
    // reports the end.
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair), 0);
        PortChannel receiver(pair[1]);
        {
            // The inner block destroys the sender, and with it pair[0], while "reply" is still
            // unread there. Linux reports such a close to the other end as a connection reset,
            // which must not hide the packet "last" that is already queued.
            PortChannel sender(pair[0]);
            ASSERT_TRUE(sender.send(dataPacket(4), "last", 4));
            ASSERT_TRUE(receiver.send(dataPacket(5), "reply", 5));
        }
        PortPacket packet;
        ASSERT_EQ(receiver.receive(packet, wait), PortChannel::Received::PACKET);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(receiver.getDocument()), receiver.getDocumentSize()),
                  "last");
        EXPECT_EQ(receiver.receive(packet, wait), PortChannel::Received::CLOSED);
    }
}

TEST_F(PortChannelTest, DeadPeerEndsAWaitingReceive)
{
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    // Ends by SIGKILL, so no destructor or farewell packet runs in the client. The kernel closes
    // its socket, and that alone must wake the receive below.
    test::ChildProcess client([] {
        auto channel = PortChannel::connect(NAME);
        ::pause(); // killed by the test while the other side waits
        return channel ? 0 : 1;
    });
    auto channel = acceptNext(*port);
    // The connection has to be accepted before the kill; the test is about a peer lost in the
    // middle, not one gone before the accept.
    ASSERT_NE(channel, nullptr);
    ::kill(client.pid(), SIGKILL);
    PortPacket packet;
    EXPECT_EQ(channel->receive(packet, true), PortChannel::Received::CLOSED);
}

// Root here: the child drops to nobody. The port directory already shuts others out; to show that
// a peer which reaches the socket anyway is still refused, it connects through a descriptor of
// the socket file opened before it dropped its rights.
TEST_F(PortChannelTest, PeerOfAnotherUserIsNotServed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a child as another user";
    auto port = PublicPort::claim(NAME);
    ASSERT_NE(port, nullptr);
    const std::string path = platform::portPath(NAME);
    ::chmod(path.c_str(), 0777);
    // O_PATH gives a handle on the file without opening the socket for use. The child inherits it,
    // because O_CLOEXEC takes effect at exec and not at fork.
    const int socketFile = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    ASSERT_GE(socketFile, 0);

    test::ChildProcess stranger([socketFile, path] {
        // The group has to change first: after setuid the process is no longer root and could not
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 10;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        // The file itself was opened to everybody above, so EACCES can come from the directory in
        // its path alone.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno != EACCES)
            return 11; // the directory must keep the stranger out
        // This path leads through the inherited handle straight to the socket file, so the port
        // directory's permissions no longer stand in the way.
        std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d", socketFile);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return 12;
        PortChannel channel(fd);
        PortPacket connect{platform::PORT_MESSAGE, platform::PORT_CONNECT, 0, 1, 0, true};
        // The result is ignored, because the server may or may not have dropped the connection by
        // now. What counts is that the receive ends with CLOSED.
        channel.send(connect);
        PortPacket reply;
        return channel.receive(reply, true) == PortChannel::Received::CLOSED ? 0 : 13;
    });
    // Polls here instead of using acceptNext, whose null could also mean that nobody came. With
    // the arrival asserted first, a null from accept means that the peer was refused.
    pollfd entry{port->getDescriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&entry, 1, 5000), 1);
    EXPECT_EQ(port->accept(), nullptr);
    // Must come after the accept, as the child waits in receive until the server has dropped it.
    EXPECT_EQ(stranger.wait(), 0);
    ::close(socketFile);
}
