/*
 * Delivers raw documents to the server and checks how it treats their envelope, what it echoes to
 * standard output and which saved game names count as plain. A broken envelope costs the player
 * its connection, whereas a complete one with a foreign type or an unknown number does not.
 * Logging is static state of GameMaster, so the tests that switch it on share a fixture that
 * switches it off again.
 */
#include "tests/server/core/CoreFixture.h"

#include "foundation/xml/XmlFormatter.h"
#include "server/core/SavedGameFile.h"
#include "server/views/BodilessViews.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using Id = GameMasterRequestId;

namespace {

const std::string DECLARATION(XmlFormatter::XML_DECLARATION);

// Logging is a switch of the whole program: each test leaves it off.
class LoggingTest : public CoreTest {
protected:
    // Runs after a failed assertion as well, so a test that stops early can't leave its echo to
    // the next one.
    void TearDown() override
    {
        GameMaster::setServerLogging(false);
        GameMaster::setViewLogging(false);
    }
};

// One malformed document; what also serves as the test's name, so it must be unique and made of
// letters, digits or underscores.
struct Envelope {
    const char* what;
    std::string document;
};

class BrokenEnvelopeTest : public CoreTest, public ::testing::WithParamInterface<Envelope> {};

void PrintTo(const Envelope& envelope, std::ostream* out)
{
    *out << envelope.what;
}

} // namespace

TEST_P(BrokenEnvelopeTest, DropsThePlayerWithoutAnAnswerAndFreesItsNations)
{
    auto player = client("A");
    auto other = client("B");
    ASSERT_TRUE(player->ask(id(Id::NEW_GAME)).accepted);
    ASSERT_TRUE(player->ask(id(Id::JOIN_GAME), nationList({1})).accepted);

    EXPECT_FALSE(player->deliver(GetParam().document).answered);
    EXPECT_FALSE(player->isConnected());
    // The test's own shared pointer keeps the client object alive, so its address can still be
    // looked up after the server has dropped it.
    EXPECT_FALSE(gameMaster.hasPlayer(player.get()));
    EXPECT_FALSE(session()->isNationTaken(NationId::GERMANY));
    // The other player takes nation 1, the one just held by the dropped player, which proves that
    // it was really released.
    EXPECT_TRUE(other->ask(id(Id::JOIN_GAME), nationList({1})).accepted);
}

// The first two are no XML documents at all. The other four are well formed and each spoils one
// part: the root, the type, the id or the id's number.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenEnvelopeTest,
    ::testing::Values(Envelope{"NotXml", "\x01\x02 not xml"}, Envelope{"Empty", ""},
                      Envelope{"OtherRoot", DECLARATION + "<Game><Type>GameMasterRequest</Type><Id>23</Id></Game>"},
                      Envelope{"NoType", DECLARATION + "<Zel><Id>23</Id></Zel>"},
                      Envelope{"NoId", DECLARATION + "<Zel><Type>GameMasterRequest</Type></Zel>"},
                      Envelope{"IdNotANumber", DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>x</Id></Zel>"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CoreTest, ADocumentOfAnotherTypeIsNotAnsweredAndThePlayerStays)
{
    auto player = client("A");
    // Root, type and id are all present, so this differs from the broken envelopes only in the
    // type's value.
    const auto reply = player->deliver(DECLARATION + "<Zel><Type>ViewRequest</Type><Id>1</Id></Zel>");
    EXPECT_FALSE(reply.answered);
    EXPECT_TRUE(player->isConnected());
    EXPECT_TRUE(player->ask(id(Id::NEW_GAME)).accepted);
}

TEST_F(CoreTest, AnUnknownRequestNumberIsAnsweredWithTheBareEnvelope)
{
    auto player = client("A");
    const auto reply = player->ask(5);
    EXPECT_TRUE(reply.answered);
    // No Id and no ReasonId: the reply says only that it is a response.
    EXPECT_EQ(reply.document, DECLARATION + "<Zel><Type>GameMasterResponse</Type></Zel>");
    EXPECT_TRUE(player->isConnected());
}

TEST_F(LoggingTest, ServerLoggingEchoesTheRequestThenTheResponseAndViewLoggingTheViewsBetween)
{
    auto player = client("A");
    // Spelled out by hand, not built by a helper, because the echo is compared byte for byte.
    const std::string request = DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>23</Id></Zel>";
    const std::string response =
        DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>23</Id><ReasonId>1</ReasonId><boolean>1</boolean></Zel>";
    const std::string join =
        DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>61</Id>" + nationList({1}) + "</Zel>";

    GameMaster::setServerLogging(true);
    ::testing::internal::CaptureStdout();
    player->deliver(request);
    // With view logging off just two lines appear, the request before its response, each ended by
    // a newline.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), request + "\n" + response + "\n");

    // Server logging is still on, so the views now appear among the request and response lines.
    GameMaster::setViewLogging(true);
    ::testing::internal::CaptureStdout();
    player->deliver(join);
    const std::string lines = ::testing::internal::GetCapturedStdout();
    // The extra character is the newline, so the request must be the first line in full.
    EXPECT_EQ(lines.substr(0, join.size() + 1), join + "\n");
    // The leading newline makes sure that the document begins a line of its own.
    EXPECT_NE(lines.find("\n" + DECLARATION + "<Zel><Type>ViewRequest</Type><Id>128</Id>"), std::string::npos);
    EXPECT_NE(lines.find("\n" + DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>46</Id>"), std::string::npos);
    // Compares first occurrences; the two checks above have already ruled out npos, which would
    // make the comparison meaningless.
    EXPECT_LT(lines.find("<Type>ViewRequest</Type>"), lines.find("<Type>GameMasterResponse</Type>"));

    GameMaster::setServerLogging(false);
    GameMaster::setViewLogging(false);
    ::testing::internal::CaptureStdout();
    // The same request as before, now with both switches off, must print nothing.
    player->deliver(request);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

// One document goes to every player a view reaches, and each send of it is echoed.
TEST_F(LoggingTest, AViewForAllIsEchoedOnceForEachPlayerItReaches)
{
    auto first = client("A");
    auto second = client("B");
    GameMaster::setViewLogging(true);
    ::testing::internal::CaptureStdout();
    // Server logging is off here, so the output holds the views alone: two players, two identical
    // lines.
    gameMaster.broadcastViewRequest(RefreshRequest());
    const std::string view = DECLARATION + "<Zel><Type>ViewRequest</Type><Id>1</Id></Zel>\n";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), view + view);
}

TEST(SavedGameName, OnlyPlainZelNamesArePlain)
{
    // The cases fix the rule: something other than a dot comes first, the ending is exactly .zel
    // in lower case, and neither a slash nor a control character such as newline or 0x7f appears.
    // A bare .zel therefore fails as a hidden name, and a space is allowed.
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {{"week 3.zel", true}, {"a.zel", true},    {".zel", false},       {".a.zel", false},
                 {"a.ZEL", false},     {"a.zelx", false},  {"../a.zel", false},   {"/etc/a.zel", false},
                 {"a/b.zel", false},   {"a\nb.zel", false}, {"a\x7f.zel", false}, {"", false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SavedGameFile::isPlainName(each.name), each.plain);
    }
}
