/*
 * Sends malformed, misplaced or forbidden input to a real server process and checks that it deals
 * with the sender as expected and goes on serving the others. A table drives one parameterised
 * test: for each row a server with a game is set up, the row's sender is picked or created, its
 * document is sent, and then the answer, the other player, the game and the server process are
 * checked in that order. A separate test writes several hundred requests through a bare socket
 * before it reads a response.
 */
#include "tests/e2e/E2eFixture.h"

#include "platform/Posix.h"
#include "platform/Tcp.h"

#include <filesystem>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>

namespace test {
namespace {

using Id = GameMasterRequestId;

constexpr const char* DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// Who sends the bad input: a new client of that transport, connected or not, or one of the
// sides of the game (the allies play the Soviet Union, whose research is in progress).
enum class Sender { NEW_TCP, NEW_TCP_UNCONNECTED, NEW_PORT, AXIS, ALLIES };
// What becomes of it: answered (refused or accepted), dropped without an answer (the connection
// ends), or passed over without an answer (the connection stays).
enum class Outcome { REFUSED, ACCEPTED, DROPPED, PASSED_OVER };

// One row of the table. The document is sent as it stands, so it may be no XML at all.
struct BadInput {
    const char* name;
    Sender sender;
    std::string document;
    Outcome outcome;
    bool gameWaits = false; // sent while only the axis has joined
    const char* serverSays = nullptr; // the server's line on standard output
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// BadInput. Failures then show the row's name instead of the object's bytes.
void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.name;
}

std::string request(const GameMasterRequestId& id, const std::string& body = "")
{
    return requestDocument(id, body);
}

// The outcome follows how far a document gets. Text that does not parse or lacks a proper envelope
// is dropped, a sound envelope that is no request is passed over, and a request is answered, even
// when its number or body is wrong. In the control character row the escape \x01 ends before z
// only because z is no hexadecimal digit; a letter from a to f there would become part of it.
const std::vector<BadInput> BAD_INPUT{
    {"NotXml", Sender::NEW_TCP, "this is no document", Outcome::DROPPED},
    {"NotXmlThroughThePort", Sender::NEW_PORT, "this is no document", Outcome::DROPPED},
    {"RootOtherThanZel", Sender::NEW_TCP,
     std::string(DECLARATION) + "<Game><Type>GameMasterRequest</Type><Id>63</Id></Game>", Outcome::DROPPED},
    {"NoType", Sender::NEW_TCP, std::string(DECLARATION) + "<Zel><Id>63</Id></Zel>", Outcome::DROPPED},
    {"NoId", Sender::NEW_TCP, std::string(DECLARATION) + "<Zel><Type>GameMasterRequest</Type></Zel>",
     Outcome::DROPPED},
    {"Doctype", Sender::NEW_TCP,
     std::string(DECLARATION) + "<!DOCTYPE Zel [<!ENTITY e \"e\">]><Zel><Type>GameMasterRequest</Type><Id>63</Id>" +
         connectBody() + "</Zel>",
     Outcome::DROPPED},
    {"AViewInsteadOfARequest", Sender::NEW_TCP,
     std::string(DECLARATION) + "<Zel><Type>ViewRequest</Type><Id>1</Id></Zel>", Outcome::PASSED_OVER, false,
     "dropped invalid response"},
    {"AViewThroughThePort", Sender::NEW_PORT,
     std::string(DECLARATION) + "<Zel><Type>ViewRequest</Type><Id>1</Id></Zel>", Outcome::PASSED_OVER},
    {"UnknownRequestNumber", Sender::NEW_TCP, request(GameMasterRequestId(999)), Outcome::REFUSED},
    {"MissingBodyBeforeConnect", Sender::NEW_TCP_UNCONNECTED, request(Id::JOIN_GAME), Outcome::REFUSED},
    {"MisnamedBodyAfterConnect", Sender::NEW_TCP, request(Id::JOIN_GAME, "<NationLis><NationId>1</NationId></NationLis>"),
     Outcome::REFUSED},
    {"MisnamedConnect", Sender::NEW_TCP_UNCONNECTED, request(Id::CONNECT, "<int32>3</int32><uint32>4</uint32>"),
     Outcome::REFUSED},
    {"UnknownIdsInAMove", Sender::ALLIES,
     request(Id::BEGIN_MOVE, "<TerritoryId>9999</TerritoryId><UnitId>9999</UnitId><uint32>1</uint32>"),
     Outcome::REFUSED},
    {"UnknownUnitTypeBought", Sender::ALLIES, request(Id::BUY_UNIT, "<UnitType>99</UnitType><uint32>1</uint32>"),
     Outcome::REFUSED},
    {"LargestDiceCount", Sender::ALLIES, request(Id::SET_INVESTMENT, "<uint32>4294967295</uint32>"), Outcome::REFUSED},
    {"NoDice", Sender::ALLIES, request(Id::SET_INVESTMENT, "<uint32>0</uint32>"), Outcome::ACCEPTED},
    {"NegativeDice", Sender::ALLIES, request(Id::SET_INVESTMENT, "<uint32>-1</uint32>"), Outcome::REFUSED},
    {"JoinWithADuplicate", Sender::NEW_TCP, request(Id::JOIN_GAME, nationList({4, 4})), Outcome::REFUSED, true},
    {"JoinWithTheNeutralNation", Sender::NEW_TCP, request(Id::JOIN_GAME, nationList({3, 4, 5, 6})), Outcome::REFUSED,
     true},
    {"JoinWithAnUnknownNation", Sender::NEW_TCP, request(Id::JOIN_GAME, nationList({99})), Outcome::REFUSED, true},
    {"JoinWithATakenNation", Sender::NEW_TCP, request(Id::JOIN_GAME, nationList({1, 4})), Outcome::REFUSED, true},
    {"SaveOutsideTheSaveFolder", Sender::AXIS, request(Id::SAVE_GAME, saveBody("../x.zel")), Outcome::REFUSED},
    {"SaveOverASystemFile", Sender::AXIS, request(Id::SAVE_GAME, saveBody("/etc/passwd", true)), Outcome::REFUSED},
    {"SaveOntoAFifo", Sender::AXIS, request(Id::SAVE_GAME, saveBody("fifo.zel")), Outcome::REFUSED},
    // The new file takes the name's place; nothing is written into the FIFO.
    {"SaveOverAFifo", Sender::AXIS, request(Id::SAVE_GAME, saveBody("fifo.zel", true)), Outcome::ACCEPTED},
    {"OpenOutsideTheSaveFolder", Sender::AXIS, request(Id::OPEN_GAME, textBody("../x.zel")), Outcome::REFUSED},
    {"OpenASystemFile", Sender::AXIS, request(Id::OPEN_GAME, textBody("/etc/passwd")), Outcome::REFUSED},
    {"OpenAFifo", Sender::AXIS, request(Id::OPEN_GAME, textBody("fifo.zel")), Outcome::REFUSED},
    {"NewGameFromAPeerThatDidNotJoin", Sender::NEW_TCP, request(Id::NEW_GAME), Outcome::REFUSED},
    {"CloseGameFromAPeerThatDidNotJoin", Sender::NEW_TCP, request(Id::CLOSE_GAME), Outcome::REFUSED},
    {"QuitGameFromAPeerThatDidNotJoin", Sender::NEW_TCP, request(Id::QUIT_GAME), Outcome::REFUSED},
    {"QuitGameFromAJoinedPeer", Sender::AXIS, request(Id::QUIT_GAME), Outcome::REFUSED},
    {"ChatWithMarkupAndATab", Sender::AXIS, request(Id::BROADCAST_CHAT, textBody("a]]&gt;b\tc&lt;/Zel&gt;")),
     Outcome::ACCEPTED},
    {"ChatWithAControlCharacter", Sender::AXIS, request(Id::BROADCAST_CHAT, textBody("a\x01z")), Outcome::DROPPED},
    {"ChatWithAForbiddenReference", Sender::AXIS, request(Id::BROADCAST_CHAT, textBody("a&#1;z")), Outcome::DROPPED},
};

class BadInputTest : public E2eTest, public ::testing::WithParamInterface<BadInput> {
protected:
    // The game of the row, its sides and a bystander who watches it.
    void SetUp() override
    {
        // Each row gets a server of its own, so what one input does cannot change the result of
        // the next.
        m_server = startServer();
        axis = client("axis", Transport::TCP);
        allies = client("allies", Transport::PORT);
        ASSERT_TRUE(axis->ask(Id::NEW_GAME).accepted());
        ASSERT_TRUE(axis->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
        // Rows that test a join leave the allies out, so that nations are still to be joined when
        // the bad list arrives.
        if (!GetParam().gameWaits) {
            ASSERT_TRUE(allies->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS)).accepted());
            axis->views();
        }
        std::filesystem::create_directories(savesFolder());
        // Needs the folder created just before. Opening a FIFO normally blocks until its other end
        // is opened, so a server that simply opened this one would hang and the rows naming it
        // would get no answer.
        ASSERT_EQ(::mkfifo((savesFolder() + "/fifo.zel").c_str(), 0600), 0);
    }

    // Call this once per test: for the new clients each call creates another one in newcomer,
    // which destroys the one an earlier reference points to.
    ProbeClient& sender()
    {
        switch (GetParam().sender) {
        case Sender::AXIS:
            return *axis;
        case Sender::ALLIES:
            return *allies;
        case Sender::NEW_PORT:
            newcomer = client("newcomer", Transport::PORT);
            return *newcomer;
        case Sender::NEW_TCP_UNCONNECTED:
            newcomer = client("newcomer", Transport::TCP, false);
            return *newcomer;
        case Sender::NEW_TCP:
            break;
        }
        newcomer = client("newcomer", Transport::TCP);
        return *newcomer;
    }

    std::unique_ptr<ProbeClient> axis;
    std::unique_ptr<ProbeClient> allies;
    // Stays null when the sender is one of the two sides.
    std::unique_ptr<ProbeClient> newcomer;
};

TEST_P(BadInputTest, IsSurvivedAndTheOthersAreStillServed)
{
    const BadInput& input = GetParam();
    ProbeClient& bad = sender();
    // Two seconds beyond the response limit, so that an exchange which runs up to that limit still
    // ends within the wait.
    const auto patience = std::chrono::milliseconds(ProbeClient::RESPONSE_TIMEOUT_MS + 2000);
    const Exchange exchange = bad.ask(input.document, patience);
    switch (input.outcome) {
    case Outcome::REFUSED:
    case Outcome::ACCEPTED:
        // Has to be an ASSERT, because the next line dereferences the response.
        ASSERT_TRUE(exchange.response) << bad.program().errors();
        EXPECT_EQ(exchange.accepted(), input.outcome == Outcome::ACCEPTED) << *exchange.response;
        // After the bad input the same client must still get through. Any response to the second
        // attempt will do, even a refusal.
        EXPECT_TRUE(bad.connect() || bad.ask(Id::CONNECT, connectBody()).response) << "still served";
        break;
    case Outcome::DROPPED:
        EXPECT_FALSE(exchange.response);
        // Must come before the waits below, as a port client that never disconnects would not be
        // let go.
        bad.finish();
        // Over TCP the server ends the connection; a port client is let go once it disconnects.
        if (bad.transport() == Transport::TCP) {
            EXPECT_EQ(bad.program().wait(), 20) << "the connection ended";
        } else {
            // Any failure code will do here, while the TCP branch insists on one exact code.
            EXPECT_NE(bad.program().wait(), 0) << "no answer came";
        }
        break;
    case Outcome::PASSED_OVER:
        EXPECT_FALSE(exchange.response);
        EXPECT_TRUE(bad.ask(Id::CONNECT, connectBody()).response) << "still served";
        break;
    }
    // Picks a side that did not send the input: the allies when the axis did, otherwise the axis,
    // also for newcomers.
    ProbeClient& other = &bad == axis.get() ? *allies : *axis;
    EXPECT_TRUE(other.ask(Id::GET_UNIT_COST, "<UnitType>1</UnitType>").accepted()) << "the game is still there";
    // A side that is dropped takes the game back to waiting for its nations.
    const bool sideDropped = input.outcome == Outcome::DROPPED && (&bad == axis.get() || &bad == allies.get());
    // With the allies missing the game has not started, so a summary would say nothing about the
    // input.
    if (!input.gameWaits) {
        const auto watcher = client("watcher", Transport::TCP);
        // A chat with a control character drops the axis, so the summary must be refused. The row
        // NotXml drops only a newcomer, so it must still be accepted.
        EXPECT_EQ(watcher->ask(Id::SHOW_SUMMARY).accepted(), !sideDropped) << "whether the game still runs";
    }
    if (input.serverSays) {
        // A line that never came turns into an empty text and fails as a plain mismatch.
        EXPECT_EQ(m_server->program().nextLine().value_or(""), input.serverSays);
    }
    // This is where the rows that name ../x.zel would leave their file if the path were followed
    // out of the save folder.
    EXPECT_FALSE(std::filesystem::exists(m_data.path() + "/zel/x.zel"));
    EXPECT_EQ(m_server->program().poll(), -1) << "the server runs on";
}

// The row names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(BAD_INPUT),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// Requests written all at once, none of their responses read before the last is sent.
TEST_F(E2eTest, AFloodOfRequestsIsAnsweredInOrderWhileAnotherPlayerIsServed)
{
    constexpr int FLOOD = 300;
    m_server = startServer();
    // A bare socket is used because ProbeClient's ask waits for each response, which would keep
    // the requests from piling up.
    const int fd = platform::tcpSocket();
    ASSERT_TRUE(platform::tcpConnect(fd, "127.0.0.1", m_server->tcpPort()));
    std::string frames;
    // Runs to FLOOD inclusive, which makes 301 requests: one connect, one new game and 299
    // questions for a unit's cost.
    for (int index = 0; index <= FLOOD; ++index) {
        const std::string document = index == 0   ? requestDocument(Id::CONNECT, connectBody())
                                     : index == 1 ? requestDocument(Id::NEW_GAME)
                                                  : requestDocument(Id::GET_UNIT_COST, "<UnitType>1</UnitType>");
        uint8_t length[platform::FRAME_HEADER_SIZE];
        platform::encodeFrameLength(static_cast<uint32_t>(document.size()), length);
        // A frame is the encoded length followed by the document. All frames go into one buffer,
        // so a single send carries them back to back.
        frames += std::string(reinterpret_cast<char*>(length), sizeof length) + document;
    }
    ASSERT_EQ(platform::sendBytes(fd, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    auto other = client("other", Transport::PORT);
    // Asked while the flood's responses are still unread. Only a response is required, not
    // acceptance, since how much of the flood has been handled by now is not fixed.
    EXPECT_TRUE(other->ask(Id::GET_UNIT_COST, "<UnitType>1</UnitType>").response);
    int accepted = 0;
    for (int index = 0; index <= FLOOD; ++index) {
        uint8_t length[platform::FRAME_HEADER_SIZE];
        // TCP may deliver a frame in pieces; MSG_WAITALL waits for the full header, and below for
        // the full document, so that the next read starts at a frame boundary.
        ASSERT_EQ(platform::receiveBytes(fd, length, sizeof length, MSG_WAITALL), 4);
        std::string document(platform::decodeFrameLength(length), '\0');
        ASSERT_EQ(platform::receiveBytes(fd, document.data(), document.size(), MSG_WAITALL),
                  static_cast<ssize_t>(document.size()));
        accepted += isAccepted(document) ? 1 : 0;
    }
    // Every one of the 301 responses must be an acceptance, those to the connect and the new game
    // included.
    EXPECT_EQ(accepted, FLOOD + 1);
    platform::closeQuietly(fd);
    // Nobody has joined the flood's game, so unlike in the table's row for a peer that did not
    // join, a new game is accepted here.
    EXPECT_TRUE(other->ask(Id::NEW_GAME).accepted());
}

} // namespace
} // namespace test
