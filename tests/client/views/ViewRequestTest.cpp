/*
 * Checks the view records by themselves: the number each carries, the body it writes and what it
 * reads back. Most tests go through two helpers: one posts a record as document text, the other
 * reads such text into a record, so a comparison of texts or getters covers both directions. The
 * last tests drive an XmlReader by hand to see where reading stops, what an absent body leaves in
 * a record, and that the cleanup after an end view runs even when reading it fails.
 */
#include "ViewTestSupport.h"
#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/ChangeScreenModeRequest.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/ShutdownRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/StopLandBattleRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopRaidBattleRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/StopSeaBattleRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "client/views/UpdateResearchRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace client;

namespace {

// Gives all record types one function signature, so that a table row can hold its type as a plain
// function pointer. Record needs a default constructor.
template <class Record>
std::unique_ptr<ViewRequest> make()
{
    return std::make_unique<Record>();
}

} // namespace

TEST(ViewRequestIdTest, OrdersByUnsignedValue)
{
    EXPECT_FALSE(ViewRequestId(145) < ViewRequestId(1));
    EXPECT_TRUE(ViewRequestId(1) < ViewRequestId(145));
    // Compared as signed numbers 0xFFFFFFFF would be -1 and so less than 0; the expected false
    // holds only for an unsigned comparison.
    EXPECT_FALSE(ViewRequestId(0xFFFFFFFF) < ViewRequestId(0));
    // The larger number, 145, is entered first, so REFRESH with 1 can come out in front only
    // through the ordering of the keys.
    std::map<ViewRequestId, int> handlers{{ViewRequestId::UPDATE_COMBAT, 2}, {ViewRequestId::REFRESH, 1}};
    EXPECT_EQ(handlers.begin()->first, ViewRequestId::REFRESH);
}

// Each kind posted to itself carries its own number and writes no body; the few that write
// one are in the next test.
TEST(ViewRequestTest, EveryKindCarriesItsNumberAndMostWriteNoBody)
{
    const struct {
        uint32_t id;
        // Returns the base type, as postedDocument needs no more than a ViewRequest to write the
        // number and the body.
        std::unique_ptr<ViewRequest> (*make)();
    } kinds[] = {
        {27, make<CloseViewRequest>},
        {30, make<StopCombatMovementRequest>},
        {31, make<StartNonCombatMovementRequest>},
        {32, make<StopNonCombatMovementRequest>},
        {33, make<StartGameRequest>},
        {37, make<StopCombatRequest>},
        {42, make<ShutdownRequest>},
        {61, make<StopRaidBattleRequest>},
        {71, make<AddUnitRequest>},
        {73, make<StartPurchasingRequest>},
        {74, make<UpdatePurchasedRequest>},
        {75, make<StartLandBattleRequest>},
        {76, make<UpdateLandBattleAttackerRequest>},
        {77, make<UpdateLandBattleDefenderRequest>},
        {80, make<UpdateSeaBattleDefenderRequest>},
        {81, make<UpdateDeployedUnitsRequest>},
        {83, make<StartUnitDeploymentRequest>},
        {85, make<UpdateRaidBattleRequest>},
        {86, make<UpdateDeployableUnitsRequest>},
        {103, make<UpdateUnitRequest>},
        {105, make<RemoveUnitRequest>},
        {106, make<StopUnitDeploymentRequest>},
        {116, make<UpdateNonCombatMoveRequest>},
        {117, make<AddNonCombatMoveRequest>},
        {118, make<AddCombatMoveRequest>},
        {123, make<StartSeaBattleRequest>},
        {124, make<UpdateSeaBattleAttackerRequest>},
        {125, make<UpdateCombatMoveRequest>},
        {126, make<StartCombatMovementRequest>},
        {127, make<UpdateCombatMovementRequest>},
        {128, make<OpenViewRequest>},
        {129, make<UpdateTerritoryRequest>},
        {130, make<UpdateLandBattleRequest>},
        {131, make<UpdateSeaBattleRequest>},
        {136, make<StartResearchRequest>},
        {137, make<UpdateResearchRequest>},
        {138, make<StopResearchRequest>},
        {139, make<NotifySummaryRequest>},
        {140, make<UpdateNationRequest>},
        {142, make<AddChatTextRequest>},
        {143, make<StartRaidBattleRequest>},
        {144, make<StartCombatRequest>},
        {145, make<UpdateCombatRequest>},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.id);
        // One comparison covers number and body. For 27 the text must end in <Id>27</Id></Zel>, so
        // a wrong number or any element written after the Id fails the row.
        EXPECT_EQ(postedDocument(*kind.make()), viewDocument(kind.id, ""));
    }
    // These two numbers have no row in this test or the next, so their constants are compared
    // directly.
    EXPECT_EQ(ViewRequestId::STOP_PURCHASING.value(), 24u);
    EXPECT_EQ(ViewRequestId::REFRESH.value(), 1u);
}

// Read and written back, each of these gives the document it was read from.
TEST(ViewRequestTest, WritingKindsWriteTheBodyTheyRead)
{
    const struct {
        uint32_t id;
        std::string body;
        // The record type is a template argument and must be fixed at compile time; each lambda
        // names its own, while the table sees one common signature from text to text.
        std::function<std::string(const std::string&)> roundTrip;
    } cases[] = {
        {35, "<int32>-120</int32><int32>64</int32><int32>-1</int32>",
         [](const std::string& d) { return postedDocument(readView<UpdateViewRequest>(d)); }},
        {25, "<ActionId>6</ActionId><NationId>5</NationId>",
         [](const std::string& d) { return postedDocument(readView<UpdateTurnRequest>(d)); }},
        {34, "<TeamId>1</TeamId><VerdictId>2</VerdictId>",
         [](const std::string& d) { return postedDocument(readView<StopGameRequest>(d)); }},
        {39, "<UnitMoveId>4711</UnitMoveId>",
         [](const std::string& d) { return postedDocument(readView<RemoveUnitMoveRequest>(d)); }},
        {47, "<TerritoryId>30</TerritoryId>",
         [](const std::string& d) { return postedDocument(readView<StopLandBattleRequest>(d)); }},
        {52, "<TerritoryId>90</TerritoryId>",
         [](const std::string& d) { return postedDocument(readView<StopSeaBattleRequest>(d)); }},
        {28, "<uint32>268484184</uint32><uint32>1024</uint32><uint32>768</uint32><uint32>24</uint32><boolean>1</boolean>",
         [](const std::string& d) { return postedDocument(readView<ChangeScreenModeRequest>(d)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string document = viewDocument(c.id, c.body);
        // Compares whole texts, so order, element names and number formats must all survive. A row
        // whose number is not the record's own fails as well, because readView compares the Id it
        // read with the record's.
        EXPECT_EQ(c.roundTrip(document), document);
    }
}

// Completes the round trip above, which compares only text and would not notice two getters that
// are swapped. Here the values start in a constructor and end in the getters, and within each
// record they differ, so a mix-up shows.
TEST(ViewRequestTest, ValueKindsReadWhatTheirConstructorsWrite)
{
    // Two of the three values are negative, since scrolling and zoom change go both ways and the
    // sign must survive the text.
    const auto scroll = readView<UpdateViewRequest>(postedDocument(UpdateViewRequest(-3, 7, -2)));
    EXPECT_EQ(scroll.getScrollX(), -3);
    EXPECT_EQ(scroll.getScrollY(), 7);
    EXPECT_EQ(scroll.getZoomChange(), -2);

    const auto turn = readView<UpdateTurnRequest>(postedDocument(UpdateTurnRequest(ActionId(4), NationId(2))));
    EXPECT_EQ(turn.getActionId().value(), 4u);
    EXPECT_EQ(turn.getNationId().value(), 2u);

    const auto end = readView<StopGameRequest>(postedDocument(StopGameRequest(TeamId(2), VerdictId(1))));
    EXPECT_EQ(end.getTeamId().value(), 2u);
    EXPECT_EQ(end.getVerdictId().value(), 1u);
}

TEST(ChangeScreenModeRequestTest, PostedDocumentIsExactAndReadsBackTheSameFiveValues)
{
    const ChangeScreenModeRequest mode(0x10032580, 800, 600, 24, true);
    const std::string document = postedDocument(mode);
    // The display id is given in hexadecimal but written in decimal: 0x10032580 is 268435456 +
    // 206208 = 268641664. The boolean is written as 1, not as a word.
    EXPECT_EQ(document, DECLARATION + "<Zel><Type>ViewRequest</Type><Id>28</Id><uint32>268641664</uint32>"
                                      "<uint32>800</uint32><uint32>600</uint32><uint32>24</uint32>"
                                      "<boolean>1</boolean></Zel>");

    const auto back = readView<ChangeScreenModeRequest>(document);
    EXPECT_EQ(back.getDisplayId(), 0x10032580u);
    EXPECT_EQ(back.getWidth(), 800u);
    EXPECT_EQ(back.getHeight(), 600u);
    EXPECT_EQ(back.getDepth(), 24u);
    EXPECT_TRUE(back.getAutoScroll());

    // A record built without arguments has to hold defined values, as they are written out and
    // read back like any others.
    const auto unset = readView<ChangeScreenModeRequest>(postedDocument(ChangeScreenModeRequest()));
    EXPECT_EQ(unset.getDisplayId(), 0u);
    EXPECT_FALSE(unset.getAutoScroll());
}

// These kinds must not touch the reader. Each read starts inside Zel, right before a surplus
// element, and that element must still be there to enter afterwards.
TEST(ViewReadingTest, KindsWithoutBodyLeaveWhatFollowsUnread)
{
    const std::string surplus = "<TerritoryId>5</TerritoryId>";
    const std::function<void(XmlReader&)> reads[] = {
        [](XmlReader& r) { CloseViewRequest v; v.read(r); },
        [](XmlReader& r) { StartGameRequest v; v.read(r); },
        [](XmlReader& r) { ShutdownRequest v; v.read(r); },
        [](XmlReader& r) { StopCombatMovementRequest v; v.read(r); },
        [](XmlReader& r) { StartNonCombatMovementRequest v; v.read(r); },
        [](XmlReader& r) { StopNonCombatMovementRequest v; v.read(r); },
        [](XmlReader& r) { StopUnitDeploymentRequest v; v.read(r); },
        [](XmlReader& r) { StopCombatRequest v; v.read(r); },
    };
    for (size_t index = 0; index < std::size(reads); ++index) {
        // The lambdas carry no name, so a failure is reported by the position in the list, counted
        // from 0.
        SCOPED_TRACE(index);
        // Parsed anew for each kind, so that the position one read leaves behind cannot affect the
        // next check.
        const auto root = parseText(DECLARATION + "<Zel>" + surplus + "</Zel>");
        XmlReader reader(*root);
        reader.enter("Zel");
        reads[index](reader);
        EXPECT_TRUE(reader.tryEnter("TerritoryId"));
    }
}

TEST(ViewReadingTest, RecordIsReadOnlyWhenSomethingFollowsTheId)
{
    // The Id is the last element, so there is no UnitMoveId to read. The Type is left out because
    // this test goes straight to the Id.
    const auto root = parseText(DECLARATION + "<Zel><Id>39</Id></Zel>");
    XmlReader reader(*root);
    reader.enter("Zel");
    ViewRequestId id;
    reader.read(id);
    RemoveUnitMoveRequest record;
    readViewRecord(reader, record);
    // The record keeps the 0 it was constructed with, and the absent body is not reported as an
    // error.
    EXPECT_EQ(record.getUnitMoveId().value(), 0u);
}

// The end of a battle or phase undoes what its start set up even when its record is broken; the
// read comes first and its failure reaches the caller afterwards.
TEST(ViewReadingTest, RestoreRunsWhetherOrNotTheEndViewReads)
{
    const struct {
        const char* what;
        std::string body;
        Outcome outcome;
        // The id the record must hold afterwards. It is 0 where nothing was read, so a failed read
        // has to leave the record at its initial value.
        uint32_t territory;
    } cases[] = {
        {"whole", "<TerritoryId>30</TerritoryId>", Outcome::READS, 30},
        {"empty", "", Outcome::READS, 0},
        {"misnamed", "<NationId>30</NationId>", Outcome::READ_ERROR, 0},
        {"not a number", "<TerritoryId>x</TerritoryId>", Outcome::BAD_CAST, 0},
    };
    // The two failing rows end in different exception types: a wrong element name gives
    // xml_read_error, a text that is no number gives boost::bad_lexical_cast. The restore step has
    // to run for both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = parseText(viewDocument(47, c.body));
        XmlReader reader(*root);
        reader.enter("Zel");
        std::string type;
        // Type and Id are consumed first, so that the reader stands where a handler would get it,
        // right before the body.
        reader.read("Type", type);
        ViewRequestId id;
        reader.read(id);

        StopLandBattleRequest record;
        // A list instead of a single flag, so that the number of calls is checked along with the
        // value passed.
        std::vector<bool> restored;
        expectOutcome([&] { readThenRestore(reader, record, [&](bool read) { restored.push_back(read); }); }, c.outcome);
        // Exactly one call is expected, told whether the read succeeded. The row "whole" gives
        // {true} and "misnamed" gives {false}; "empty" also gives {true}, since an absent body
        // counts as read.
        EXPECT_EQ(restored, std::vector<bool>{c.outcome == Outcome::READS});
        EXPECT_EQ(record.getTerritoryId().value(), c.territory);
    }
}
