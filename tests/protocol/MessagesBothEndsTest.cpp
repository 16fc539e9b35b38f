// Every request kind the client and the robot send, written by their request class and read by
// the server's dispatcher, whose GameMaster writes down the values its getters give; and the
// response the server writes back, read by the factory of the side that asked, every field a
// value of its own.

#include "client/requests/BattleRequests.h"
#include "client/requests/BattleResponses.h"
#include "client/requests/BeginMoveResponse.h"
#include "client/requests/ConnectResponse.h"
#include "client/requests/DocumentType.h"
#include "client/requests/GameMasterResponseFactory.h"
#include "client/requests/GameMasterResponseId.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/requests/GetBattleStateResponse.h"
#include "client/requests/GetMoveableStateResponse.h"
#include "client/requests/GetPurchasedUnitsResponse.h"
#include "client/requests/MoveRequests.h"
#include "client/requests/MoveResponses.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlReader.h"
#include "robot/link/GameMasterResponseFactory.h"
#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "tests/protocol/BothEnds.h"
#include "tests/server/requests/DispatchFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using both_ends::Fields;
using both_ends::item;
using both_ends::list;

// Which side asks, and so whose factory reads the response.
enum class Asker { CLIENT, ROBOT };

// One row of the table: a request to send, the line the server's GameMaster must write down for
// it, and the text the response must give once the asking side has read it.
struct Message {
    const char* name;
    // A maker and not a finished request, since the row is copied into the test's parameters and a
    // unique_ptr could not be.
    std::function<std::unique_ptr<client::GameMasterRequest>()> request;
    std::string call; // as the recording GameMaster writes it down
    // Turns the response, known here only by its base class, into text; the function made by
    // reads() casts it to the class the row expects.
    std::function<std::string(const client::GameMasterResponse&)> describeResponse;
    std::string response;
    // Chooses the factory that reads the answer; a kind known to the robot's factory is read there
    // and not by the client's.
    Asker asker;
};

// The two fields read from every response whatever its class. They come first in each expected
// text, as ACCEPTED does.
std::string head(const client::GameMasterResponse& r)
{
    return Fields()("accepted", r.isAccepted())("reason", r.getReasonId());
}

// What the recording GameMaster fills in (the reason 4 set here), as the asker reads it.
const std::string ACCEPTED = "accepted=yes reason=4";

// Gives a function that builds a Request from the values each time it is called. The types of the
// values are deduced from the row, so a row spells them out, as in uint32_t(4) or
// std::string("Second.zel").
template <typename Request, typename... Values>
std::function<std::unique_ptr<client::GameMasterRequest>()> sends(Values... values)
{
    // The values are captured by copy because the function runs long after the row's arguments are
    // gone.
    return [=] { return std::make_unique<Request>(values...); };
}

// A response read as the class Response, described by describe after its head.
template <typename Response, typename Describe>
std::function<std::string(const client::GameMasterResponse&)> reads(Describe describe)
{
    // Only describe is captured; the response is handed in by the test after the factory has made
    // it.
    return [describe](const client::GameMasterResponse& r) {
        // The cast to a reference throws std::bad_cast when the factory made another class, so a
        // row also checks the class of its response and not just the text.
        const std::string body = describe(dynamic_cast<const Response&>(r));
        // The space is added only when there is a body, so that a response without fields gives
        // exactly ACCEPTED with nothing trailing.
        return head(r) + (body.empty() ? "" : " " + body);
    };
}

// For a response with nothing beyond the head. The unused parameter still matters: reads() casts
// to Response before it calls the lambda.
template <typename Response>
std::function<std::string(const client::GameMasterResponse&)> bare()
{
    return reads<Response>([](const Response&) { return std::string(); });
}

// A row for the common case: the client asks and the response has only its head. The values after
// the call text go to the request's constructor in that order, so BuyUnit with UnitType(6) and
// uint32_t(4) must be written down as "buyUnit 6 4".
template <typename Request, typename Response, typename... Values>
Message plain(const char* name, std::string call, Values... values)
{
    return Message{name, sends<Request>(values...), std::move(call), bare<Response>(), ACCEPTED, Asker::CLIENT};
}

// Short makers for the ids, so that the rows below read as their numbers. The ranges are kept
// apart, such as 301 and up for units and 402 and up for moves, so that a swapped argument changes
// the call text.
TerritoryId T(uint32_t v) { return TerritoryId(v); }
UnitId U(uint32_t v) { return UnitId(v); }
UnitMoveId M(uint32_t v) { return UnitMoveId(v); }

// The call text comes from the request's values, but the text after ACCEPTED comes from what the
// recording GameMaster fills in: BeginMove asks for unit 301 and reads back move 77. Texts with <,
// > and & are there to show that they come through the XML unchanged.
const Message MESSAGES[] = {
    plain<client::ShowSummaryRequest, client::ShowSummaryResponse>("ShowSummary", "showSummary"),
    plain<client::SurrenderRequest, client::SurrenderResponse>("Surrender", "surrender"),
    plain<client::EndActionRequest, client::EndActionResponse>("EndAction", "endAction"),
    plain<client::NewGameRequest, client::NewGameResponse>("NewGame", "newGame"),
    plain<client::OpenGameRequest, client::OpenGameResponse>("OpenGame", "openGame \"Games/a <b> & c.zel\"",
                                             std::string("Games/a <b> & c.zel")),
    plain<client::SaveGameRequest, client::SaveGameResponse>("SaveGame", "saveGame \"Second.zel\" 1", std::string("Second.zel"), true),
    plain<client::CloseGameRequest, client::CloseGameResponse>("CloseGame", "closeGame"),
    plain<client::QuitGameRequest, client::QuitGameResponse>("QuitGame", "quitGame"),
    Message{"GetPurchasedUnits", sends<client::GetPurchasedUnitsRequest>(), "getPurchasedUnits",
            reads<client::GetPurchasedUnitsResponse>([](const client::GetPurchasedUnitsResponse& r) {
                // Each unit is written as type/count, so [1/3 7/1] is three of type 1 and one of
                // type 7.
                return Fields()("nation", r.getNationId())("units", list(r.getUnitCount(), [&](size_t i) {
                    return item(r.getUnit(i).getUnitType(), r.getUnit(i).getCount());
                }));
            }),
            ACCEPTED + " nation=2 units=[1/3 7/1]", Asker::CLIENT},
    plain<client::BuyUnitRequest, client::BuyUnitResponse>("BuyUnit", "buyUnit 6 4", UnitType(6), uint32_t(4)),
    plain<client::SellUnitRequest, client::SellUnitResponse>("SellUnit", "sellUnit 7 2", UnitType(7), uint32_t(2)),
    plain<client::DeployUnitRequest, client::DeployUnitResponse>("DeployUnit", "deployUnit 2 3 49", UnitType(2), uint32_t(3), T(49)),
    plain<client::RecallUnitRequest, client::RecallUnitResponse>("RecallUnit", "recallUnit 8 5 61", UnitType(8), uint32_t(5), T(61)),
    plain<client::LeaveGameRequest, client::LeaveGameResponse>("LeaveGame", "leaveGame"),
    Message{"Connect", sends<client::ConnectRequest>(uint32_t(5), uint32_t(9)), "connect 5 9",
            reads<client::ConnectResponse>([](const client::ConnectResponse& r) {
                // Major and minor are joined to one item, so release=3/4 is major 3 and minor 4.
                // The 5 and 9 of the request appear only in the call text.
                return Fields()("release", item(r.getReleaseMajor(), r.getReleaseMinor()))(
                    "version", item(r.getVersionMajor(), r.getVersionMinor()))("address", r.getAddress());
            }),
            ACCEPTED + " release=3/4 version=7/15 address=N/A", Asker::CLIENT},
    plain<client::DisconnectRequest, client::DisconnectResponse>("Disconnect", "disconnect"),
    plain<client::SetInvestmentRequest, client::SetInvestmentResponse>("SetInvestment", "setInvestment 3", uint32_t(3)),
    Message{"JoinGame",
            [] {
                // The nations are added one at a time and not given to the constructor, so sends()
                // cannot build this request and the row brings its own maker.
                auto request = std::make_unique<client::JoinGameRequest>();
                request->addNation(NationId::UNITED_STATES);
                request->addNation(NationId::JAPAN);
                return request;
            },
            "joinGame 5 2", bare<client::JoinGameResponse>(), ACCEPTED, Asker::CLIENT},
    plain<client::BroadcastChatRequest, client::BroadcastChatResponse>("BroadcastChat", "broadcastChat \"All <units> & go\"",
                                                       std::string("All <units> & go")),
    Message{"BeginMove", sends<client::BeginMoveRequest>(U(301)), "beginMove 301",
            reads<client::BeginMoveResponse>([](const client::BeginMoveResponse& r) { return Fields()("move", r.getUnitMoveId()); }),
            ACCEPTED + " move=77", Asker::CLIENT},
    plain<client::EndMoveRequest, client::EndMoveResponse>("EndMove", "endMove 402", M(402)),
    plain<client::AbortMoveRequest, client::AbortMoveResponse>("AbortMove", "abortMove 403", M(403)),
    plain<client::LadeToUnitRequest, client::LadeToUnitResponse>("LadeToUnit", "ladeToUnit 404 305", M(404), U(305)),
    plain<client::LadeToMoveRequest, client::LadeToMoveResponse>("LadeToMove", "ladeToMove 405 406", M(405), M(406)),
    Message{"GetMoveableState", sends<client::GetMoveableStateRequest>(U(306)), "getMoveableState 306",
            reads<client::GetMoveableStateResponse>([](const client::GetMoveableStateResponse& r) {
                // The flag and the cargo are read from the same response. Two cargo units are
                // expected so that the order and the separation of list entries are checked as
                // well.
                return Fields()("moveable", r.isMoveable())("cargo", list(r.getCargoUnitCount(), [&](size_t i) {
                    const auto& c = r.getCargoUnit(i);
                    // Unit id, type, nation and count: 23/1/4/2 is unit 23 of type 1 and nation 4,
                    // two of them.
                    return item(c.getUnitId(), c.getUnitType(), c.getNationId(), c.getCount());
                }));
            }),
            ACCEPTED + " moveable=yes cargo=[23/1/4/2 24/2/4/1]", Asker::CLIENT},
    plain<client::MoveToTerritoryRequest, client::MoveToTerritoryResponse>("MoveToTerritory", "moveToTerritory 407 62", M(407), T(62)),
    plain<client::MoveToUnitRequest, client::MoveToUnitResponse>("MoveToUnit", "moveToUnit 408 307", M(408), U(307)),
    plain<client::LadeUnitFromRequest, client::LadeUnitFromResponse>("LadeUnitFrom", "ladeUnitFrom 409 308 2", M(409), U(308),
                                                     uint32_t(2)),
    plain<client::UnladeToTerritoryRequest, client::UnladeToTerritoryResponse>("UnladeToTerritory", "unladeToTerritory 410 63", M(410),
                                                               T(63)),
    plain<client::ChangeMoveSizeRequest, client::ChangeMoveSizeResponse>("ChangeMoveSize", "changeMoveSize 411 -3", M(411), int32_t(-3)),
    plain<client::BeginBattleRequest, client::BeginBattleResponse>("BeginBattle", "beginBattle 71", T(71)),
    plain<client::EndBattleRequest, client::EndBattleResponse>("EndBattle", "endBattle 72", T(72)),
    plain<client::FireAttackerRequest, client::FireAttackerResponse>("FireAttacker", "fireAttacker 73", T(73)),
    plain<client::KillAttackerRequest, client::KillAttackerResponse>("KillAttacker", "killAttacker 74 311 3", T(74), U(311), uint32_t(3)),
    plain<client::ResurrectAttackerRequest, client::ResurrectAttackerResponse>("ResurrectAttacker", "resurrectAttacker 75 312 4", T(75),
                                                               U(312), uint32_t(4)),
    plain<client::FireDefenderRequest, client::FireDefenderResponse>("FireDefender", "fireDefender 76", T(76)),
    plain<client::KillDefenderRequest, client::KillDefenderResponse>("KillDefender", "killDefender 77 313 5", T(77), U(313), uint32_t(5)),
    plain<client::ResurrectDefenderRequest, client::ResurrectDefenderResponse>("ResurrectDefender", "resurrectDefender 78 314 6", T(78),
                                                               U(314), uint32_t(6)),
    plain<client::RemoveCasualtiesRequest, client::RemoveCasualtiesResponse>("RemoveCasualties", "removeCasualties 79", T(79)),
    plain<client::WithdrawUnitRequest, client::WithdrawUnitResponse>("WithdrawUnit", "withdrawUnit 80 315 7", T(80), U(315), uint32_t(7)),
    plain<client::ReinstateUnitRequest, client::ReinstateUnitResponse>("ReinstateUnit", "reinstateUnit 81 316 8", T(81), U(316),
                                                       uint32_t(8)),
    plain<client::RemoveWithdrawalsRequest, client::RemoveWithdrawalsResponse>("RemoveWithdrawals", "removeWithdrawals 82 83", T(82),
                                                               T(83)),
    plain<client::BeginWithdrawRequest, client::BeginWithdrawResponse>("BeginWithdraw", "beginWithdraw 84", T(84)),
    plain<client::EndWithdrawRequest, client::EndWithdrawResponse>("EndWithdraw", "endWithdraw 85", T(85)),
    Message{"GetBattleState", sends<client::GetBattleStateRequest>(T(86)), "getBattleState 86",
            reads<client::GetBattleStateResponse>([](const client::GetBattleStateResponse& r) {
                // The phase is compared as its number, through value() or to_string in
                // both_ends::text, and the flag as yes or no.
                return Fields()("phase", r.getBattlePhase())("retreatPending", r.isRetreatPending());
            }),
            ACCEPTED + " phase=11 retreatPending=yes", Asker::CLIENT},
    Message{"GetUnitCost", sends<robot::GetUnitCostRequest>(UnitType(9)), "getUnitCost 9",
            reads<robot::GetUnitCostResponse>([](const robot::GetUnitCostResponse& r) {
                // The first of the rows read by the robot's factory; such rows use Message
                // directly because plain() always sets Asker::CLIENT.
                return Fields()("cost", r.getCost());
            }),
            ACCEPTED + " cost=12", Asker::ROBOT},
    Message{"GetMoveableUnits", sends<robot::GetMoveableUnitsRequest>(), "getMoveableUnits",
            reads<robot::GetMoveableUnitsResponse>([](const robot::GetMoveableUnitsResponse& r) {
                // A generic lambda, so that one description serves the units and the cargo
                // whatever their record types are. 25/2/1/2/64 is unit 25 of type 2, size 1, range
                // 2, in territory 64.
                const auto stack = [](const auto& s) {
                    return item(s.getUnitId(), s.getUnitType(), s.getSize(), s.getRange(), s.getTerritoryId());
                };
                // Units and cargo are two separate lists in the response, and the different ids,
                // 25 and 26 against 27, show when an entry lands in the wrong one.
                return Fields()("units", list(r.getUnitCount(), [&](size_t i) { return stack(r.getUnit(i)); }))(
                    "cargo", list(r.getCargoUnitCount(), [&](size_t i) { return stack(r.getCargoUnit(i)); }));
            }),
            ACCEPTED + " units=[25/2/1/2/64 26/6/2/4/65] cargo=[27/1/2/1/66]", Asker::ROBOT},
    Message{"GetGameMap", sends<robot::GetGameMapRequest>(), "getGameMap",
            reads<robot::GetGameMapResponse>([](const robot::GetGameMapResponse& r) {
                // The map is nested four deep: territories, their neighbors, their units and the
                // cargo of each unit. An inner list follows its owner without a space, while
                // entries of the same list are parted by one.
                return list(r.getTerritoryCount(), [&](size_t i) {
                    const auto& t = r.getTerritory(i);
                    // The first territory reads 1/1/1/8[2 3][31/1/1/3[]]: id 1, type 1, nation 1,
                    // value 8, neighbors 2 and 3, and one unit without cargo. The third has both
                    // lists empty and ends in [][].
                    return item(t.getTerritoryId(), t.getTerritoryType(), t.getNationId(), t.getValue()) +
                           list(t.getNeighborCount(), [&](size_t j) { return both_ends::text(t.getNeighbor(j)); }) +
                           list(t.getUnitCount(), [&](size_t j) {
                               // In the second territory unit 32 carries two cargo entries and
                               // unit 35, alike in type, nation and size, carries none, so cargo
                               // given to the wrong unit shows.
                               const auto& u = t.getUnit(j);
                               return item(u.getUnitId(), u.getUnitType(), u.getNationId(), u.getSize()) +
                                      list(u.getCargoCount(), [&](size_t k) {
                                          // Cargo entries have the same four fields as a unit but
                                          // no list of their own, so the nesting ends here.
                                          const auto& c = u.getCargo(k);
                                          return item(c.getUnitId(), c.getUnitType(), c.getNationId(), c.getSize());
                                      });
                           });
                });
            }),
            ACCEPTED + " [1/1/1/8[2 3][31/1/1/3[]] 2/2/3/0[1][32/10/4/1[33/1/4/2 34/2/4/1] 35/10/4/1[]] 3/1/2/0[][]]",
            Asker::ROBOT},
};

// A failure names the kind, not the bytes of its row.
void PrintTo(const Message& row, std::ostream* out) { *out << row.name; }

// Joins the server's dispatch fixture, which supplies gameMaster and answer(), with a row of the
// table as parameter.
class MessagesBothEnds : public DispatchTest, public ::testing::WithParamInterface<Message> {
protected:
    // Runs before each row's test, so the recording GameMaster is set up by the time the request
    // is dispatched.
    MessagesBothEnds()
    {
        // FILL is the mode whose answers the expected responses are written for; with another one
        // the rows' response texts need not hold.
        gameMaster.answer = RecordingGameMaster::Answer::FILL;
        // The same 4 stands in ACCEPTED; change both together.
        gameMaster.reason = ReasonId(4);
    }
};

// Takes a row through the whole round: the request is formatted, dispatched by the server,
// recorded, and the answer is parsed and read by the asker's factory. The steps after the dispatch
// read one document in sequence, so their order cannot be changed.
TEST_P(MessagesBothEnds, TheServerReadsTheRequestAndTheAskerItsResponse)
{
    const std::unique_ptr<ByteBuffer> sent = GetParam().request()->format();
    // The length is passed along with the pointer, so the text is exactly the buffer's content up
    // to its limit and does not depend on a terminating zero.
    const std::string answered = answer(std::string(reinterpret_cast<const char*>(sent->getData()), sent->getLimit()));
    // Comparing the whole vector also fails if the server made a second call or none.
    EXPECT_EQ(gameMaster.calls, std::vector<std::string>{GetParam().call});

    // Sized to the answer, which is then put in whole.
    ByteBuffer bytes(static_cast<uint32_t>(answered.size()));
    bytes.put(answered);
    // Kept in a variable because the reader below works on this document and must not outlive it.
    const std::unique_ptr<XmlElement> document = both_ends::parse(bytes);
    XmlReader reader(*document);
    // The type is read first and the id next; both have to be consumed before the factory, which
    // goes on from where the reader stands.
    EXPECT_EQ(client::readDocumentType(reader), std::string(client::GameMasterResponse::TYPE));
    client::GameMasterResponseId id;
    reader.read(id);
    // The id picks the class within a factory and the row's asker picks the factory. The result is
    // the common base class in both cases, so the checks below are the same for client and robot.
    const std::unique_ptr<client::GameMasterResponse> response = GetParam().asker == Asker::CLIENT
        ? client::GameMasterResponseFactory().create(id, reader)
        : robot::GameMasterResponseFactory().create(id, reader);
    // Stops the test here, since the response is dereferenced below.
    ASSERT_NE(response, nullptr);
    // A field the server writes and the response class does not read would be left over here, even
    // if all the fields compared below were right.
    EXPECT_FALSE(reader.hasNext()) << "elements left unread";
    EXPECT_EQ(GetParam().describeResponse(*response), GetParam().response);
}

// The row's name becomes part of the test's name, so names must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(EveryKind, MessagesBothEnds, ::testing::ValuesIn(MESSAGES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
