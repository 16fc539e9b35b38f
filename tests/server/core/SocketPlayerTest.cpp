/*
 * Runs the real GameMaster behind a real TCP port and checks how a remote player is answered, and
 * what happens to one that sends something other than a request. Test and server share one thread:
 * a peer's bytes wait in the system until runUntil() lets m_process.wait() serve them. Each peer
 * that connects becomes a player of m_gameMaster, so the size of its player list tells when a
 * connection was taken or dropped.
 */
#include "ServerEndsSupport.h"

#include "foundation/xml/XmlFormatter.h"
#include "server/core/GameMaster.h"
#include "server/core/GamePlayer.h"
#include "server/core/SocketGamePlayer.h"

using namespace test;

namespace {

// Builds the document without its frame; answerTo() and the tests put frameOf() around it.
std::string request(uint32_t id, const std::string& body = "")
{
    return std::string(XmlFormatter::XML_DECLARATION) + "<Zel><Type>GameMasterRequest</Type><Id>" +
           std::to_string(id) + "</Id>" + body + "</Zel>";
}

const std::string CONNECT = request(63, "<uint32>3</uint32><uint32>4</uint32>");

// The GameMaster as the listener of a listening server process: every peer becomes its player.
class SocketPlayerTest : public ::testing::Test {
protected:
    SocketPlayerTest()
    {
        ::setenv("ZEL_TCP_PORT", "0", 1);
        // Port 0 lets the system choose a free port, so the real number can be read only after
        // listen().
        m_process.listen(&m_gameMaster);
        m_port = m_process.getServerSocket()->getPort();
    }
    ~SocketPlayerTest() override { ::unsetenv("ZEL_TCP_PORT"); }

    std::unique_ptr<Peer> connectPeer()
    {
        auto peer = std::make_unique<Peer>(m_port);
        // Counting after the Peer is made is early enough: its connection becomes a player only in
        // a wait step, and none has run yet.
        const size_t before = m_gameMaster.getPlayers().size();
        runUntil([&] { return m_gameMaster.getPlayers().size() > before; });
        return peer;
    }
    void runUntil(const std::function<bool()>& done)
    {
        // Has no limit of its own, so the condition must be one that a wait step can bring about.
        while (!done())
            m_process.wait();
    }
    // The peer's next frame, served until it has come.
    std::string answerTo(Peer& peer, const std::string& document)
    {
        peer.send(frameOf(document));
        runUntil([&] { return peer.hasData(); });
        return peer.takeFrame();
    }

    Watchdog m_watchdog{20};
    PrivatePortDirectory m_directory;
    ServerProcess m_process{20ms, SHORT_DEADLINE};
    GameMaster m_gameMaster;
    uint16_t m_port = 0;
};

TEST_F(SocketPlayerTest, ATcpPlayerIsAnsweredFrameByFrameAndIsNoLocalClient)
{
    auto peer = connectPeer();
    const auto player = std::dynamic_pointer_cast<SocketGamePlayer>(m_gameMaster.getPlayers().front());
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->isLocal());
    // The player has to be found again by its socket.
    EXPECT_EQ(m_gameMaster.findSocketPlayer(player->getSocket()), player);
    const std::string connected = answerTo(*peer, CONNECT);
    EXPECT_NE(connected.find("<Id>65</Id><ReasonId>1</ReasonId><boolean>1</boolean>"), std::string::npos) << connected;
    EXPECT_TRUE(player->isConnected());
    EXPECT_NE(answerTo(*peer, request(27)).find("<boolean>0</boolean>"), std::string::npos)
        << "QuitGame only from a local client";
    EXPECT_FALSE(m_gameMaster.isQuitting());
}

// One bad frame and its outcome: the exact text on standard output, and whether the player is
// dropped for it.
struct Trouble {
    const char* name;
    std::string frame;
    std::string said;
    bool dropped;
};

class SocketPlayerTroubleTest : public SocketPlayerTest, public ::testing::WithParamInterface<Trouble> {};

TEST_P(SocketPlayerTroubleTest, IsToldOnStandardOutputOrDropsThePlayer)
{
    const Trouble& trouble = GetParam();
    // Connected first and left alone until the end, to show that the other player's trouble does
    // not reach it.
    auto good = connectPeer();
    auto bad = connectPeer();
    ::testing::internal::CaptureStdout();
    bad->send(frameOf(trouble.frame));
    // Frames are answered in order: the next one's answer comes after the trouble was met.
    if (trouble.dropped)
        runUntil([&] { return m_gameMaster.getPlayers().size() == 1; });
    else
        EXPECT_NE(answerTo(*bad, CONNECT).find("<boolean>1</boolean>"), std::string::npos) << "the player stays";
    // Compared whole, so a row with an empty text also demands that a dropped player causes no
    // output here.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), trouble.said);
    if (trouble.dropped) {
        EXPECT_TRUE(bad->closedByServer());
    }
    EXPECT_NE(answerTo(*good, CONNECT).find("<boolean>1</boolean>"), std::string::npos) << "still served";
}

// The rows fall into two kinds. An empty frame or a document of another type is reported and
// skipped, and the player stays; what can't be read as a typed document costs the player its
// connection.
const Trouble TROUBLES[] = {
    {"EmptyFrame", "", "dropped empty request\n", false},
    {"AViewInsteadOfARequest", std::string(XmlFormatter::XML_DECLARATION) + "<Zel><Type>ViewRequest</Type><Id>1</Id></Zel>",
     "dropped invalid response\n", false},
    {"NotXml", "no document", "", true},
    {"NoType", std::string(XmlFormatter::XML_DECLARATION) + "<Zel><Id>63</Id></Zel>", "", true},
};

INSTANTIATE_TEST_SUITE_P(Players, SocketPlayerTroubleTest, ::testing::ValuesIn(TROUBLES),
                         [](const ::testing::TestParamInfo<Trouble>& info) { return std::string(info.param.name); });

} // namespace
