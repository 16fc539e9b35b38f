/*
 * Feeds response documents to the client's reader and factory and checks what comes out. Text is
 * parsed into an element tree, the reader is taken past the envelope, and the factory picks a
 * response kind by number and lets it read the rest. The fixture keeps the tree and the reader
 * after each call, so a test can look at where reading stopped, even after an exception. Tests
 * about partly read responses go around the factory, because a failed create returns no object to
 * inspect.
 */
#include "client/requests/BattleResponses.h"
#include "client/requests/GameMasterResponseFactory.h"
#include "client/requests/GameResponses.h"
#include "client/requests/MoveResponses.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/ids/bad_id.h"
#include "foundation/xml/xml_read_error.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>

using namespace client;

namespace {

const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// A response document as the server writes it: the head, then what follows "Id".
std::unique_ptr<XmlElement> parseResponse(const std::string& id, const std::string& afterId)
{
    // The document is well formed as long as afterId is, so the failure tests exercise missing or
    // wrong fields and not broken XML.
    const std::string text = DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + id + "</Id>" + afterId + "</Zel>";
    // This buffer is gone when the function returns, while callers go on reading the tree, so the
    // parser's result must not depend on it.
    ByteBuffer buffer(static_cast<uint32_t>(text.size()));
    buffer.put(text);
    return XmlParser::parse(buffer);
}

// Takes a response document the way a connection does: the envelope, then the factory.
class ResponseTest : public ::testing::Test {
protected:
    // Reads Type and Id itself and leaves the reader in front of ReasonId, which is where the
    // factory expects to start. Exceptions from the factory or from a field pass straight through
    // to the test.
    std::unique_ptr<GameMasterResponse> create(const std::string& id, const std::string& afterId)
    {
        // Tree and reader are kept in members because tests query the reader after this call has
        // returned or thrown. Each call replaces both, so the reader always belongs to the latest
        // document.
        m_root = parseResponse(id, afterId);
        m_reader = std::make_unique<XmlReader>(*m_root);
        m_reader->enter("Zel");
        std::string type;
        m_reader->read("Type", type);
        // A wrong type is recorded as a failure, but the read carries on.
        EXPECT_EQ(type, GameMasterResponse::TYPE);
        GameMasterResponseId number;
        m_reader->read(number);
        return m_factory.create(number, *m_reader);
    }

    // Creates a response and hands it over as its concrete type. For another kind it records a
    // failure and returns null without ending the test, so callers assert on the pointer before
    // using it.
    template <typename Response>
    std::unique_ptr<Response> createAs(const std::string& id, const std::string& afterId)
    {
        auto response = create(id, afterId);
        // Only looks at the object; response still owns it. That is why the early return below
        // frees a response of the wrong kind by itself.
        auto* typed = dynamic_cast<Response*>(response.get());
        EXPECT_NE(typed, nullptr) << "made " << typeid(*response).name();
        if (!typed)
            return nullptr;
        // Ownership must be given up before the new pointer takes it, otherwise both would delete
        // the same object.
        response.release();
        return std::unique_ptr<Response>(typed);
    }

    // Reads a response kind directly, to see what a failed read left behind.
    template <typename Response>
    void readInto(Response& response, const std::string& id, const std::string& afterId)
    {
        // The number is read only to get past it and is not compared with the kind of the
        // response, so the caller has to pass a matching pair.
        m_root = parseResponse(id, afterId);
        XmlReader reader(*m_root);
        reader.enter("Zel");
        std::string type;
        reader.read("Type", type);
        GameMasterResponseId number;
        reader.read(number);
        // The response belongs to the caller, so whatever was assigned before an exception can
        // still be examined afterwards.
        reader.read(response);
    }

    // One factory serves all calls within a test, which is what lets a test notice state carried
    // over from one create to the next. The test framework builds a new fixture for each test.
    GameMasterResponseFactory m_factory;
    // Declared before the reader so that it is destroyed after it; the reader walks this tree.
    std::unique_ptr<XmlElement> m_root;
    std::unique_ptr<XmlReader> m_reader;
};

// The two fields that stand at the head of every response, in this order: the reason and then the
// accepted flag. Reason 8 is FILE_EXISTS.
const std::string REFUSED_FOR_FILE = "<ReasonId>8</ReasonId><boolean>0</boolean>";
const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";

} // namespace

// Runs each kind with three different heads. The kinds with a body get zeros or empty text for it,
// since only the choice of kind and the common head are in question here.
TEST_F(ResponseTest, EveryNumberMakesItsKindWithItsReasonAndFlag)
{
    const struct {
        const char* number;
        // A type_index can be stored in the table and compared by value, which a type_info cannot
        // because it is not copyable.
        std::type_index kind;
        const char* body; // the least the server writes after the flag
    } cases[] = {
        {"1", typeid(BeginMoveResponse), "<UnitMoveId>0</UnitMoveId>"},
        {"3", typeid(EndMoveResponse), ""},
        {"4", typeid(AbortMoveResponse), ""},
        {"6", typeid(ShowSummaryResponse), ""},
        {"7", typeid(BeginBattleResponse), ""},
        {"8", typeid(EndBattleResponse), ""},
        {"9", typeid(FireAttackerResponse), ""},
        {"10", typeid(KillAttackerResponse), ""},
        {"11", typeid(ResurrectAttackerResponse), ""},
        {"12", typeid(FireDefenderResponse), ""},
        {"13", typeid(KillDefenderResponse), ""},
        {"14", typeid(ResurrectDefenderResponse), ""},
        {"16", typeid(RemoveCasualtiesResponse), ""},
        {"17", typeid(SurrenderResponse), ""},
        {"22", typeid(EndActionResponse), ""},
        {"23", typeid(NewGameResponse), ""},
        {"24", typeid(OpenGameResponse), ""},
        {"25", typeid(SaveGameResponse), ""},
        {"26", typeid(CloseGameResponse), ""},
        {"27", typeid(QuitGameResponse), ""},
        {"37", typeid(WithdrawUnitResponse), ""},
        {"38", typeid(ReinstateUnitResponse), ""},
        {"39", typeid(RemoveWithdrawalsResponse), ""},
        {"40", typeid(BeginWithdrawResponse), ""},
        {"41", typeid(EndWithdrawResponse), ""},
        {"46", typeid(JoinGameResponse), ""},
        {"49", typeid(LadeToUnitResponse), ""},
        {"50", typeid(LadeToMoveResponse), ""},
        {"52", typeid(MoveToTerritoryResponse), ""},
        {"53", typeid(MoveToUnitResponse), ""},
        {"54", typeid(BuyUnitResponse), ""},
        {"55", typeid(SellUnitResponse), ""},
        {"56", typeid(DeployUnitResponse), ""},
        {"57", typeid(RecallUnitResponse), ""},
        {"59", typeid(GetMoveableStateResponse), "<boolean>0</boolean><boolean>0</boolean>"},
        {"60", typeid(LadeUnitFromResponse), ""},
        {"61", typeid(UnladeToTerritoryResponse), ""},
        {"62", typeid(LeaveGameResponse), ""},
        {"64", typeid(DisconnectResponse), ""},
        {"65", typeid(ConnectResponse), "<uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><string></string>"},
        {"66", typeid(GetBattleStateResponse), "<BattlePhase>0</BattlePhase><boolean>0</boolean>"},
        {"69", typeid(SetInvestmentResponse), ""},
        {"70", typeid(GetPurchasedUnitsResponse), "<NationId>0</NationId>"},
        {"72", typeid(BroadcastChatResponse), ""},
        {"73", typeid(ChangeMoveSizeResponse), ""},
    };
    // The third row pairs a reason other than 1 with an accepted flag of 1. It fails if acceptance
    // is worked out from the reason and not read from the document.
    const struct {
        const char* head;
        uint32_t reason;
        bool accepted;
    } heads[] = {
        {"<ReasonId>1</ReasonId><boolean>1</boolean>", 1, true},
        {"<ReasonId>8</ReasonId><boolean>0</boolean>", 8, false},
        {"<ReasonId>6</ReasonId><boolean>1</boolean>", 6, true},
    };
    for (const auto& c : cases) {
        for (const auto& head : heads) {
            SCOPED_TRACE(std::string("response ") + c.number + " " + head.head);
            // The body is made a std::string first, because two character pointers cannot be
            // added.
            const auto response = create(c.number, head.head + std::string(c.body));
            // Stops the test on null, since the lines below dereference the response.
            ASSERT_NE(response, nullptr);
            // Compares the exact dynamic type, so a class derived from the expected one would not
            // pass.
            EXPECT_EQ(std::type_index(typeid(*response)), c.kind);
            EXPECT_EQ(response->getReasonId(), ReasonId(head.reason));
            EXPECT_EQ(response->isAccepted(), head.accepted);
            // Nothing may be left unread. This holds for the refused head as well, so a kind has
            // to read its body even when the server said no.
            EXPECT_FALSE(m_reader->hasNext());
        }
    }
}

// Request numbers that differ from their response's are no response numbers: 31 asks for the
// purchased units (answered by 70), 63 connects (answered by 65).
TEST_F(ResponseTest, NumberWithoutKindIsRefusedAndNothingIsRead)
{
    // The list takes in zero, gaps between known numbers, numbers just past the highest one, 73,
    // and the largest unsigned 32-bit value. That last one converts without trouble and must be
    // turned down by the factory, not by the number parser.
    for (const char* number : {"0", "2", "5", "15", "28", "31", "42", "48", "58", "63", "71", "74", "75", "4294967295"}) {
        SCOPED_TRACE(number);
        try {
            create(number, ACCEPTED);
            ADD_FAILURE() << "made a response";
        } catch (const bad_id& error) {
            // The exception names the kind of id that was refused, which sets it apart from a bad
            // id of another type.
            EXPECT_STREQ(error.name(), "GameMasterResponseId");
        }
        // Succeeds only if the reader still stands right after Id. The factory therefore has to
        // reject the number before it touches ReasonId.
        EXPECT_TRUE(m_reader->tryEnter("ReasonId"));
    }
}

// These values matter beyond unused objects: they are what remains in the fields that a failed
// read never reached.
TEST_F(ResponseTest, NeverReadResponseHoldsTheDefaults)
{
    const EndMoveResponse bare;
    EXPECT_EQ(bare.getReasonId(), ReasonId::UNSPECIFIED);
    EXPECT_FALSE(bare.isAccepted());
    const ConnectResponse connect;
    // The fields are compared as unsigned numbers, so one sum checks all four: zero defaults add
    // up to 0, and a single stray value makes the total differ.
    EXPECT_EQ(connect.getReleaseMajor() + connect.getReleaseMinor() + connect.getVersionMajor() + connect.getVersionMinor(), 0u);
    EXPECT_EQ(connect.getAddress(), "");
    const GetBattleStateResponse state;
    // Compared with a value-initialised phase, so the test does not depend on a name for that
    // value.
    EXPECT_EQ(state.getBattlePhase(), BattlePhase());
    EXPECT_FALSE(state.isRetreatPending());
    const GetMoveableStateResponse moveable;
    EXPECT_FALSE(moveable.isMoveable());
    EXPECT_EQ(moveable.getCargoUnitCount(), 0u);
    const GetPurchasedUnitsResponse purchased;
    EXPECT_EQ(purchased.getNationId(), NationId());
    EXPECT_EQ(purchased.getUnitCount(), 0u);
    EXPECT_EQ(BeginMoveResponse().getUnitMoveId(), UnitMoveId());
}

TEST_F(ResponseTest, BodiesAreReadIntoTheirFields)
{
    // Four different numbers, 3, 4, 7 and 15, so that two fields read in the wrong order are
    // noticed.
    const auto connect = createAs<ConnectResponse>(
        "65", ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>192.168.1.20</string>");
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->getReleaseMajor(), 3u);
    EXPECT_EQ(connect->getReleaseMinor(), 4u);
    EXPECT_EQ(connect->getVersionMajor(), 7u);
    EXPECT_EQ(connect->getVersionMinor(), 15u);
    EXPECT_EQ(connect->getAddress(), "192.168.1.20");

    // The entities must arrive decoded: the ampersand and the less-than sign are single characters
    // in the address.
    const auto escaped = createAs<ConnectResponse>(
        "65", ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32><string>a&amp;b&lt;c</string>");
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(escaped->getAddress(), "a&b<c");

    const auto begun = createAs<BeginMoveResponse>("1", ACCEPTED + "<UnitMoveId>4711</UnitMoveId>");
    ASSERT_NE(begun, nullptr);
    EXPECT_EQ(begun->getUnitMoveId(), UnitMoveId(4711));

    // Phase 11 has to come out as REMOVE_WITHDRAWALS, which ties the number on the wire to the
    // enumerator.
    const auto battle = createAs<GetBattleStateResponse>("66", ACCEPTED + "<BattlePhase>11</BattlePhase><boolean>1</boolean>");
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isAccepted());
    EXPECT_EQ(battle->getBattlePhase(), BattlePhase::REMOVE_WITHDRAWALS);
    EXPECT_TRUE(battle->isRetreatPending());

    // The flags are 1 and 0, so isMoveable() is true only if it comes from the first of them. No
    // cargo list follows, and that is not an error.
    const auto moveable = createAs<GetMoveableStateResponse>("59", ACCEPTED + "<boolean>1</boolean><boolean>0</boolean>");
    ASSERT_NE(moveable, nullptr);
    EXPECT_TRUE(moveable->isMoveable());
}

// A list element may be missing altogether, unlike the fields before it, whose absence fails the
// read. Missing and empty lists give the same count of 0.
TEST_F(ResponseTest, ListsLeftOutOrEmptyAreEmptyAndItemsKeepDocumentOrder)
{
    struct ListCase {
        const char* what;
        std::string list;
        size_t count;
    };
    const std::string moveableHead = ACCEPTED + "<boolean>0</boolean><boolean>1</boolean>";
    // An item's fields come in a fixed order, and the two items differ in each of them, so swapped
    // or repeated items are noticed.
    const std::string cargo = "<CargoUnit><UnitId>301</UnitId><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></CargoUnit>"
                              "<CargoUnit><UnitId>302</UnitId><UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32></CargoUnit>";
    const ListCase cargoLists[] = {
        {"left out", "", 0},
        {"empty", "<CargoUnitList></CargoUnitList>", 0},
        {"two items", "<CargoUnitList>" + cargo + "</CargoUnitList>", 2},
    };
    for (const ListCase& c : cargoLists) {
        SCOPED_TRACE(c.what);
        const auto response = createAs<GetMoveableStateResponse>("59", moveableHead + c.list);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->getCargoUnitCount(), c.count);
    }
    const auto moveable = createAs<GetMoveableStateResponse>("59", moveableHead + "<CargoUnitList>" + cargo + "</CargoUnitList>");
    ASSERT_NE(moveable, nullptr);
    // Has to hold before items are fetched by index, so a short list ends the test here.
    ASSERT_EQ(moveable->getCargoUnitCount(), 2u);
    const auto& first = moveable->getCargoUnit(0);
    EXPECT_EQ(first.getUnitId(), UnitId(301));
    EXPECT_EQ(first.getUnitType(), UnitType::INFANTRY);
    // Nation 4 on the wire is UNITED_KINGDOM, and unit type 1 above is INFANTRY.
    EXPECT_EQ(first.getNationId(), NationId::UNITED_KINGDOM);
    EXPECT_EQ(first.getCount(), 2u);
    EXPECT_EQ(moveable->getCargoUnit(1).getUnitId(), UnitId(302));
    EXPECT_EQ(moveable->getCargoUnit(1).getCount(), 1u);

    const std::string purchasedHead = ACCEPTED + "<NationId>2</NationId>";
    // Type 1 appears twice, with counts 3 and 2. The response must keep three separate entries in
    // this order and not merge them into one entry of 5.
    const std::string units = "<Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
                              "<Unit><UnitType>8</UnitType><uint32>1</uint32></Unit>"
                              "<Unit><UnitType>1</UnitType><uint32>2</uint32></Unit>";
    const ListCase purchasedLists[] = {
        {"left out", "", 0},
        {"empty", "<PurchasedList></PurchasedList>", 0},
        {"three items", "<PurchasedList>" + units + "</PurchasedList>", 3},
    };
    for (const ListCase& c : purchasedLists) {
        SCOPED_TRACE(c.what);
        const auto response = createAs<GetPurchasedUnitsResponse>("70", purchasedHead + c.list);
        ASSERT_NE(response, nullptr);
        // The nation stands before the list, so it must be read correctly whether or not a list
        // follows.
        EXPECT_EQ(response->getNationId(), NationId::JAPAN);
        EXPECT_EQ(response->getUnitCount(), c.count);
    }
    const auto purchased = createAs<GetPurchasedUnitsResponse>("70", purchasedHead + "<PurchasedList>" + units + "</PurchasedList>");
    ASSERT_NE(purchased, nullptr);
    ASSERT_EQ(purchased->getUnitCount(), 3u);
    EXPECT_EQ(purchased->getUnit(0).getUnitType(), UnitType::INFANTRY);
    EXPECT_EQ(purchased->getUnit(0).getCount(), 3u);
    EXPECT_EQ(purchased->getUnit(1).getUnitType(), UnitType::BATTLESHIP);
    // The second infantry entry keeps its own count of 2 in third place.
    EXPECT_EQ(purchased->getUnit(2).getCount(), 2u);
}

// What the server writes after the last field is not looked at.
TEST_F(ResponseTest, ElementsAfterTheLastFieldAreIgnored)
{
    // The extra elements use names that also occur as real fields, so a reader that searched for a
    // name further on, and not at its current position, could pick up a wrong value.
    const std::string trailer = "<uint32>9</uint32><Extra><NationId>3</NationId></Extra>";
    // This kind has no body, so the trailer comes directly after the flag.
    const auto bare = create("3", REFUSED_FOR_FILE + trailer);
    EXPECT_EQ(bare->getReasonId(), ReasonId::FILE_EXISTS);
    EXPECT_FALSE(bare->isAccepted());
    // Here the trailer follows a body. Phase 12 must still be the one that was read, and the
    // additional number 9 must not disturb it.
    const auto battle = createAs<GetBattleStateResponse>("66", ACCEPTED + "<BattlePhase>12</BattlePhase><boolean>0</boolean>" + trailer);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getBattlePhase(), BattlePhase::ATTACKER_SUBMARINES_WITHDRAW);
}

TEST_F(ResponseTest, MissingMisnamedOrUnconvertibleFieldsFailTheRead)
{
    // READ_ERROR stands for an element that is missing or has another name, CONVERSION for one
    // that is present but whose text does not fit the type. The two arrive as different exception
    // types, so code that handles failed reads has to deal with both.
    enum Failure { READ_ERROR, CONVERSION };
    // Each document goes wrong at one point, and the read stops there: the Connect rows with bad
    // numbers also lack later fields, yet must report the conversion. The row with -3 needs care,
    // because a plain boost::lexical_cast to an unsigned type accepts a minus sign and wraps to
    // 4294967293.
    const struct {
        const char* what;
        const char* number;
        std::string afterId;
        Failure failure;
    } cases[] = {
        {"document ends after Id", "3", "", READ_ERROR},
        {"no ReasonId, though the kind has no body", "3", "<boolean>1</boolean>", READ_ERROR},
        {"no flag", "22", "<ReasonId>1</ReasonId>", READ_ERROR},
        {"flag neither 0 nor 1", "22", "<ReasonId>1</ReasonId><boolean>true</boolean>", CONVERSION},
        {"reason not a number", "22", "<ReasonId>x</ReasonId><boolean>1</boolean>", CONVERSION},
        {"BeginMove without its move", "1", ACCEPTED, READ_ERROR},
        {"GetMoveableState with one flag only", "59", ACCEPTED + "<boolean>1</boolean>", READ_ERROR},
        {"GetMoveableState with an item misnamed", "59",
         ACCEPTED + "<boolean>1</boolean><boolean>0</boolean><CargoUnitList><Unit><UnitId>3</UnitId></Unit></CargoUnitList>", READ_ERROR},
        {"GetMoveableState with an item cut short", "59",
         ACCEPTED + "<boolean>1</boolean><boolean>0</boolean><CargoUnitList><CargoUnit><UnitId>3</UnitId><UnitType>1</UnitType></CargoUnit></CargoUnitList>",
         READ_ERROR},
        {"GetBattleState without its flag", "66", ACCEPTED + "<BattlePhase>11</BattlePhase>", READ_ERROR},
        {"Connect with letters in a number", "65", ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>seven</uint32>", CONVERSION},
        {"Connect with a negative number", "65", ACCEPTED + "<uint32>-3</uint32>", CONVERSION},
        {"Connect without its address", "65", ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>7</uint32><uint32>15</uint32>", READ_ERROR},
        {"GetPurchasedUnits without its nation", "70", ACCEPTED + "<PurchasedList></PurchasedList>", READ_ERROR},
        {"GetPurchasedUnits with an item misnamed", "70",
         ACCEPTED + "<NationId>1</NationId><PurchasedList><CargoUnit><UnitType>1</UnitType><uint32>1</uint32></CargoUnit></PurchasedList>", READ_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The exception type has to match the row; any other type fails the test as well.
        if (c.failure == READ_ERROR)
            EXPECT_THROW(create(c.number, c.afterId), xml_read_error);
        else
            EXPECT_THROW(create(c.number, c.afterId), boost::bad_lexical_cast);
    }
}

// Reading assigns field by field with no rollback. After an exception a response is a mixture of
// new values and defaults, so it must not be taken for a complete one.
TEST_F(ResponseTest, FieldsReadBeforeAFailureKeepTheirValues)
{
    ConnectResponse connect;
    EXPECT_THROW(readInto(connect, "65", ACCEPTED + "<uint32>3</uint32><uint32>4</uint32><uint32>seven</uint32>"), boost::bad_lexical_cast);
    // The common head is read before the body, so a response can report itself accepted although
    // its body failed.
    EXPECT_TRUE(connect.isAccepted());
    EXPECT_EQ(connect.getReleaseMajor(), 3u);
    EXPECT_EQ(connect.getReleaseMinor(), 4u);
    // The text "seven" fails to convert, so this field still has its default of 0 while the two
    // before it hold 3 and 4.
    EXPECT_EQ(connect.getVersionMajor(), 0u);

    // The phase is present but the flag after it is missing, so the read fails one field later and
    // phase 13 stays in place.
    GetBattleStateResponse battle;
    EXPECT_THROW(readInto(battle, "66", ACCEPTED + "<BattlePhase>13</BattlePhase>"), xml_read_error);
    EXPECT_EQ(battle.getBattlePhase(), BattlePhase::DEFENDER_SUBMARINES_WITHDRAW);
}

// A failed read leaves nothing behind in the factory: the next response is fresh, and every
// response is the caller's own.
TEST_F(ResponseTest, EachCreateHandsOverAFreshResponse)
{
    // Fails after the phase was read, the point at which a response reused by the factory would
    // already hold phase 11.
    EXPECT_THROW(create("66", ACCEPTED + "<BattlePhase>11</BattlePhase>"), xml_read_error);
    const auto first = createAs<GetBattleStateResponse>("66", REFUSED_FOR_FILE + "<BattlePhase>2</BattlePhase><boolean>0</boolean>");
    // Created while the first response is still alive and with different values in every field, so
    // sharing between the two would become visible.
    const auto second = createAs<GetBattleStateResponse>("66", ACCEPTED + "<BattlePhase>7</BattlePhase><boolean>1</boolean>");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both objects exist at this moment, so different addresses really mean different objects and
    // not reused memory.
    EXPECT_NE(first.get(), second.get());
    // Checked after the second create, which must not have changed the first response: it keeps
    // phase 2 and its refusal.
    EXPECT_EQ(first->getBattlePhase(), BattlePhase(2));
    EXPECT_FALSE(first->isAccepted());
    EXPECT_EQ(second->getBattlePhase(), BattlePhase(7));
    EXPECT_TRUE(second->isRetreatPending());
}
