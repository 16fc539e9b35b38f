/*
 * Builds client requests and compares the bytes from format() with expected XML, byte for byte.
 * Expected documents are put together from one shared head, a number and a body string, so a table
 * row needs to give only what differs between kinds. Requests that carry text are also parsed back
 * through the XML reader, which shows that escaping and unescaping cancel out. The last test works
 * at the size limit, where the request's constructor throws and no document is ever formatted. No
 * connection is opened, and the tests share nothing but constants.
 */
#include "client/requests/BattleRequests.h"
#include "client/requests/GameRequests.h"
#include "client/requests/MoveRequests.h"
#include "client/requests/chat_too_long.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace client;

namespace {

const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// The buffer's limit is taken as the length of the document, so trailing bytes inside that limit
// would show up as a mismatch. The length is passed explicitly because the data is not treated as
// a C string.
std::string bytesOf(const GameMasterRequest& request)
{
    const auto buffer = request.format();
    return std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getLimit());
}

// Puts the fixed head and tail around a body. For example, id "7" with a TerritoryId element gives
// the complete BeginBattle document. An empty body leaves nothing between the closing Id tag and
// the closing Zel tag.
std::string document(const std::string& id, const std::string& body)
{
    return DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>" + id + "</Id>" + body + "</Zel>";
}

// What a server reads as the one text of a request: the "string" right after "Id".
std::string textReadBack(const GameMasterRequest& request)
{
    // The fields must be read in document order: Type and Id are taken first only to bring the
    // reader to the text. Elements after the text, such as the flag of a SaveGameRequest, are left
    // unread.
    const auto root = XmlParser::parse(*request.format());
    XmlReader reader(*root);
    reader.enter("Zel");
    std::string type, text;
    uint32_t id = 0;
    reader.read("Type", type);
    reader.read("Id", id);
    reader.read(text);
    return text;
}

// One row of the table below. The request is held through its base class so that different kinds
// fit into one array, and kind is only a label for failure messages.
struct RequestCase {
    const char* kind;
    std::shared_ptr<const GameMasterRequest> request;
    const char* id;
    const char* body;
};

// Ids of the same type have different values, so a request that writes its two arguments in the
// wrong order produces a different document. RemoveWithdrawals, for instance, must give 34 and
// then 35.
const TerritoryId SITE{34};
const TerritoryId RETREAT{35};
const UnitId STACK{1207};
const UnitMoveId MOVE{88};
const UnitMoveId OTHER_MOVE{89};

// Builds the request by repeated addNation calls, since the nations are not constructor arguments.
// An empty vector makes no call at all, which is the case that must still write an empty
// NationList element.
std::shared_ptr<const GameMasterRequest> joinOf(const std::vector<NationId>& nations)
{
    auto request = std::make_shared<JoinGameRequest>();
    for (const NationId& nation : nations)
        request->addNation(nation);
    return request;
}

} // namespace

// The document is spelled out here instead of being built by document(), so a mistake in that
// helper or in DECLARATION cannot cancel itself out. The other tests lean on both.
TEST(RequestTest, ConnectRequestIsExactlyTheHandshakeDocument)
{
    EXPECT_EQ(bytesOf(ConnectRequest(3, 4)),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"
              "<Zel><Type>GameMasterRequest</Type><Id>63</Id><uint32>3</uint32><uint32>4</uint32></Zel>");
}

// The numbers have gaps and must not be renumbered or derived from the position in the table. Body
// elements are named after the type of the value, not its role, so order alone tells apart two
// values of one type, as in LadeToMove with 88 and then 89.
TEST(RequestTest, EveryKindWritesItsNumberAndBodyInOrder)
{
    // Flags are written as 0 or 1 and enumerators as their numbers, so ARMOR becomes 2.
    // ChangeMoveSize is the one row with a signed int32 element, because its step can be -1. The
    // last row uses 0 and 4294967295, the ends of the unsigned 32-bit range, which would come out
    // wrong if a value passed through a signed type.
    const RequestCase cases[] = {
        {"BeginMove", std::make_shared<BeginMoveRequest>(STACK), "1", "<UnitId>1207</UnitId>"},
        {"EndMove", std::make_shared<EndMoveRequest>(MOVE), "3", "<UnitMoveId>88</UnitMoveId>"},
        {"AbortMove", std::make_shared<AbortMoveRequest>(MOVE), "4", "<UnitMoveId>88</UnitMoveId>"},
        {"ShowSummary", std::make_shared<ShowSummaryRequest>(), "6", ""},
        {"BeginBattle", std::make_shared<BeginBattleRequest>(SITE), "7", "<TerritoryId>34</TerritoryId>"},
        {"EndBattle", std::make_shared<EndBattleRequest>(SITE), "8", "<TerritoryId>34</TerritoryId>"},
        {"FireAttacker", std::make_shared<FireAttackerRequest>(SITE), "9", "<TerritoryId>34</TerritoryId>"},
        {"KillAttacker", std::make_shared<KillAttackerRequest>(SITE, STACK, 1), "10",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>1</uint32>"},
        {"ResurrectAttacker", std::make_shared<ResurrectAttackerRequest>(SITE, STACK, 2), "11",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>2</uint32>"},
        {"FireDefender", std::make_shared<FireDefenderRequest>(SITE), "12", "<TerritoryId>34</TerritoryId>"},
        {"KillDefender", std::make_shared<KillDefenderRequest>(SITE, STACK, 3), "13",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>3</uint32>"},
        {"ResurrectDefender", std::make_shared<ResurrectDefenderRequest>(SITE, STACK, 4), "14",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>4</uint32>"},
        {"RemoveCasualties", std::make_shared<RemoveCasualtiesRequest>(SITE), "16", "<TerritoryId>34</TerritoryId>"},
        {"Surrender", std::make_shared<SurrenderRequest>(), "17", ""},
        {"EndAction", std::make_shared<EndActionRequest>(), "22", ""},
        {"NewGame", std::make_shared<NewGameRequest>(), "23", ""},
        {"OpenGame", std::make_shared<OpenGameRequest>("war.zel"), "24", "<string>war.zel</string>"},
        {"SaveGame, keeping a file", std::make_shared<SaveGameRequest>("war.zel", false), "25",
         "<string>war.zel</string><boolean>0</boolean>"},
        {"SaveGame, overwriting", std::make_shared<SaveGameRequest>("war.zel", true), "25",
         "<string>war.zel</string><boolean>1</boolean>"},
        {"CloseGame", std::make_shared<CloseGameRequest>(), "26", ""},
        {"QuitGame", std::make_shared<QuitGameRequest>(), "27", ""},
        {"GetPurchasedUnits", std::make_shared<GetPurchasedUnitsRequest>(), "31", ""},
        {"WithdrawUnit", std::make_shared<WithdrawUnitRequest>(SITE, STACK, 1), "37",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>1</uint32>"},
        {"ReinstateUnit", std::make_shared<ReinstateUnitRequest>(SITE, STACK, 1), "38",
         "<TerritoryId>34</TerritoryId><UnitId>1207</UnitId><uint32>1</uint32>"},
        {"RemoveWithdrawals: site, then retreat", std::make_shared<RemoveWithdrawalsRequest>(SITE, RETREAT), "39",
         "<TerritoryId>34</TerritoryId><TerritoryId>35</TerritoryId>"},
        {"BeginWithdraw", std::make_shared<BeginWithdrawRequest>(SITE), "40", "<TerritoryId>34</TerritoryId>"},
        {"EndWithdraw", std::make_shared<EndWithdrawRequest>(SITE), "41", "<TerritoryId>34</TerritoryId>"},
        {"LadeToUnit", std::make_shared<LadeToUnitRequest>(MOVE, STACK), "48",
         "<UnitMoveId>88</UnitMoveId><UnitId>1207</UnitId>"},
        {"LadeToMove: the move, then the other", std::make_shared<LadeToMoveRequest>(MOVE, OTHER_MOVE), "49",
         "<UnitMoveId>88</UnitMoveId><UnitMoveId>89</UnitMoveId>"},
        {"GetMoveableState", std::make_shared<GetMoveableStateRequest>(STACK), "50", "<UnitId>1207</UnitId>"},
        {"MoveToTerritory", std::make_shared<MoveToTerritoryRequest>(MOVE, SITE), "51",
         "<UnitMoveId>88</UnitMoveId><TerritoryId>34</TerritoryId>"},
        {"MoveToUnit", std::make_shared<MoveToUnitRequest>(MOVE, STACK), "52",
         "<UnitMoveId>88</UnitMoveId><UnitId>1207</UnitId>"},
        {"BuyUnit", std::make_shared<BuyUnitRequest>(UnitType::ARMOR, 1), "53",
         "<UnitType>2</UnitType><uint32>1</uint32>"},
        {"SellUnit", std::make_shared<SellUnitRequest>(UnitType::BOMBER, 1), "54",
         "<UnitType>7</UnitType><uint32>1</uint32>"},
        {"DeployUnit", std::make_shared<DeployUnitRequest>(UnitType::INFANTRY, 1, SITE), "55",
         "<UnitType>1</UnitType><uint32>1</uint32><TerritoryId>34</TerritoryId>"},
        {"RecallUnit", std::make_shared<RecallUnitRequest>(UnitType::CARRIER, 1, SITE), "56",
         "<UnitType>11</UnitType><uint32>1</uint32><TerritoryId>34</TerritoryId>"},
        {"LadeUnitFrom", std::make_shared<LadeUnitFromRequest>(MOVE, STACK, 1), "58",
         "<UnitMoveId>88</UnitMoveId><UnitId>1207</UnitId><uint32>1</uint32>"},
        {"UnladeToTerritory", std::make_shared<UnladeToTerritoryRequest>(MOVE, SITE), "59",
         "<UnitMoveId>88</UnitMoveId><TerritoryId>34</TerritoryId>"},
        {"JoinGame without nations", joinOf({}), "61", "<NationList></NationList>"},
        {"JoinGame in the order added", joinOf({NationId::GERMANY, NationId::UNITED_KINGDOM}), "61",
         "<NationList><NationId>1</NationId><NationId>4</NationId></NationList>"},
        {"LeaveGame", std::make_shared<LeaveGameRequest>(), "62", ""},
        {"Connect", std::make_shared<ConnectRequest>(3, 4), "63", "<uint32>3</uint32><uint32>4</uint32>"},
        {"Disconnect", std::make_shared<DisconnectRequest>(), "64", ""},
        {"GetBattleState", std::make_shared<GetBattleStateRequest>(SITE), "65", "<TerritoryId>34</TerritoryId>"},
        {"SetInvestment", std::make_shared<SetInvestmentRequest>(3), "68", "<uint32>3</uint32>"},
        {"BroadcastChat", std::make_shared<BroadcastChatRequest>("Hello"), "70", "<string>Hello</string>"},
        {"ChangeMoveSize, one more", std::make_shared<ChangeMoveSizeRequest>(MOVE, 1), "71",
         "<UnitMoveId>88</UnitMoveId><int32>1</int32>"},
        {"ChangeMoveSize, one less", std::make_shared<ChangeMoveSizeRequest>(MOVE, -1), "71",
         "<UnitMoveId>88</UnitMoveId><int32>-1</int32>"},
        {"values at their limits", std::make_shared<KillAttackerRequest>(TerritoryId(0), UnitId(4294967295u), 4294967295u),
         "10", "<TerritoryId>0</TerritoryId><UnitId>4294967295</UnitId><uint32>4294967295</uint32>"},
    };
    // Whole documents are compared, so an extra, missing or reordered element fails the row just
    // as a wrong value does.
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(bytesOf(*c.request), document(c.id, c.body));
    }
}

// Every text a request carries goes out so that the server reads back what the user typed, or
// as near as XML allows: the control characters it forbids have no written form.
TEST(RequestTest, TextsAreEscapedSoTheServerReadsThemBackUnchanged)
{
    // Each row gives the typed text, its escaped form and the text a reader gets from that form.
    // "Tom & Jerry" is written with an amp entity and read back as typed.
    const struct {
        const char* what;
        std::string text;
        // A greater-than sign is escaped only after two closing brackets, where XML does not allow
        // it bare in text. A carriage return needs a character reference, because an XML parser
        // turns a raw one into a line feed. Bytes from 0x7f upwards go out unchanged, matching the
        // declared iso-8859-1.
        std::string written;
        // Differs from the typed text in one row only, the forbidden control characters. That
        // row's string is given an explicit length of 7 because it contains a zero byte, which
        // would otherwise end it early.
        std::string readBack;
    } cases[] = {
        {"plain", "Save 1.zel", "Save 1.zel", "Save 1.zel"},
        {"ampersand", "Tom & Jerry", "Tom &amp; Jerry", "Tom & Jerry"},
        {"less-than", "a<b", "a&lt;b", "a<b"},
        {"an entity typed as text", "&lt;", "&amp;lt;", "&lt;"},
        {"markup typed as text", "</string><uint32>1</uint32>", "&lt;/string>&lt;uint32>1&lt;/uint32>",
         "</string><uint32>1</uint32>"},
        {"the end of a section", "x]]>y", "x]]&gt;y", "x]]>y"},
        {"greater-than alone", "a>b", "a>b", "a>b"},
        {"carriage return", "a\rb", "a&#13;b", "a\rb"},
        {"tab and line feed", "a\tb\nc", "a\tb\nc", "a\tb\nc"},
        {"forbidden control characters", std::string("a\x01" "b\x1b" "c\0d", 7), "abcd", "abcd"},
        {"Latin-1 letters", "K\xf6nigsberg \xe9t\xe9", "K\xf6nigsberg \xe9t\xe9", "K\xf6nigsberg \xe9t\xe9"},
        {"delete and the C1 range", "a\x7f\x85\x9f" "b", "a\x7f\x85\x9f" "b", "a\x7f\x85\x9f" "b"},
        {"empty", "", "", ""},
    };
    // The same text goes through three request kinds, so a kind that skipped the escaping would
    // fail even if the other two were right.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string element = "<string>" + c.written + "</string>";
        const OpenGameRequest open(c.text);
        const SaveGameRequest save(c.text, true);
        const BroadcastChatRequest chat(c.text);
        EXPECT_EQ(bytesOf(open), document("24", element));
        // The flag follows the text, so this also shows that the text's element is closed properly
        // before the next one starts.
        EXPECT_EQ(bytesOf(save), document("25", element + "<boolean>1</boolean>"));
        EXPECT_EQ(bytesOf(chat), document("70", element));
        EXPECT_EQ(textReadBack(open), c.readBack);
        EXPECT_EQ(textReadBack(save), c.readBack);
        EXPECT_EQ(textReadBack(chat), c.readBack);
    }

    // Covers the byte values the table leaves out. Of the 256 bytes, the 29 control characters
    // below 0x20 other than tab, line feed and carriage return are dropped, which leaves 227 in
    // kept.
    std::string everyByte, kept;
    // The counter is an int because a counter one byte wide could never reach 256 and the loop
    // would not end.
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
        if (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r')
            kept += static_cast<char>(byte);
    }
    EXPECT_EQ(textReadBack(BroadcastChatRequest(everyByte)), kept);
}

// The server drops a peer whose frame is longer than 8,192 bytes; the client refuses such a chat
// line itself. The escaped text counts, not the typed one.
TEST(RequestTest, ChatTooLongForTheServersFrameIsRefusedBeforeSending)
{
    // The size of a chat document with no text in it, 112 bytes. Taking it from document() keeps
    // it in step with the head and the tags.
    const size_t envelope = document("70", "<string></string>").size();
    // What remains for the escaped text: 8192 - 112 = 8080 bytes.
    const size_t room = GameMasterRequest::MAX_DOCUMENT_BYTES - envelope;
    // The sizes below are written as plain numbers, so a changed limit stops the test here instead
    // of causing confusing failures further down.
    ASSERT_EQ(GameMasterRequest::MAX_DOCUMENT_BYTES, 8192u);

    // Fills the limit exactly and must be accepted, which pins the check to "more than 8192" and
    // not "8192 or more".
    const BroadcastChatRequest longest(std::string(room, 'x'));
    EXPECT_EQ(longest.format()->getLimit(), 8192u);

    const struct {
        const char* what;
        std::string text;
        // The size of the whole document, envelope included. In the second row 8076 letters and
        // one ampersand make only 8077 typed bytes, but the ampersand is written as five, giving
        // 8081 and a total of 8193. In the third, each less-than sign takes four bytes, giving 112
        // + 400000 = 400112.
        uint32_t size;
    } tooLong[] = {
        {"one byte over", std::string(room + 1, 'x'), 8193},
        {"short text, long once escaped", std::string(room - 4, 'x') + "&", 8193},
        {"far over", std::string(100000, '<'), static_cast<uint32_t>(envelope + 400000)},
    };
    for (const auto& c : tooLong) {
        SCOPED_TRACE(c.what);
        // Caught by hand because the numbers carried by the exception are checked too.
        try {
            // Constructing the request is enough to trigger the refusal; format() is not called.
            // Reaching the next line means the text was accepted.
            BroadcastChatRequest request(c.text);
            ADD_FAILURE() << "accepted a chat text of " << c.text.size() << " bytes";
        } catch (const chat_too_long& error) {
            EXPECT_EQ(error.size(), c.size);
            EXPECT_EQ(error.limit(), 8192u);
        }
    }
}
