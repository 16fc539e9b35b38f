// The turn sequence of a standard game, started at any phase and driven by any sequence of the
// turn's requests from a player of every nation: nothing crashes, every response and view
// writes, and a refused request (or one naming an id the game does not know) leaves the board
// and the phase as they were.
//
// The input: a seed byte for the dice, the phase to start at, then requests, each a byte that
// picks the kind and a byte or two per field: a territory or a count as the byte, a unit type
// modulo the types, a stack or a move picked from those the game has shown (a byte of 0xFF then
// the number itself).

#include "fuzz/FuzzSupport.h"

#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/ids/bad_id.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/StandardGameData.h"
#include "server/requests/BodilessRequest.h"
#include "server/requests/FieldRequest.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/BeginWithdrawRequest.h"
#include "server/requests/BeginWithdrawResponse.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/DeployUnitRequest.h"
#include "server/requests/DeployUnitResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndBattleRequest.h"
#include "server/requests/EndBattleResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/EndWithdrawRequest.h"
#include "server/requests/EndWithdrawResponse.h"
#include "server/requests/FireAttackerRequest.h"
#include "server/requests/FireAttackerResponse.h"
#include "server/requests/FireDefenderRequest.h"
#include "server/requests/FireDefenderResponse.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "server/requests/GetBattleStateRequest.h"
#include "server/requests/GetBattleStateResponse.h"
#include "server/requests/GetDefendersRequest.h"
#include "server/requests/GetDefendersResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsResponse.h"
#include "server/requests/KillAttackerRequest.h"
#include "server/requests/KillAttackerResponse.h"
#include "server/requests/KillDefenderRequest.h"
#include "server/requests/KillDefenderResponse.h"
#include "server/requests/LadeToMoveRequest.h"
#include "server/requests/LadeToMoveResponse.h"
#include "server/requests/LadeToUnitRequest.h"
#include "server/requests/LadeToUnitResponse.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/LadeUnitFromResponse.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToTerritoryResponse.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/MoveToUnitResponse.h"
#include "server/requests/RecallUnitRequest.h"
#include "server/requests/RecallUnitResponse.h"
#include "server/requests/ReinstateUnitRequest.h"
#include "server/requests/ReinstateUnitResponse.h"
#include "server/requests/RemoveCasualtiesRequest.h"
#include "server/requests/RemoveCasualtiesResponse.h"
#include "server/requests/RemoveWithdrawalsRequest.h"
#include "server/requests/RemoveWithdrawalsResponse.h"
#include "server/requests/ResurrectAttackerRequest.h"
#include "server/requests/ResurrectAttackerResponse.h"
#include "server/requests/ResurrectDefenderRequest.h"
#include "server/requests/ResurrectDefenderResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/requests/SetInvestmentRequest.h"
#include "server/requests/SetInvestmentResponse.h"
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "server/requests/WithdrawUnitRequest.h"
#include "server/requests/WithdrawUnitResponse.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "server/views/GuiBridge.h"
#include "server/views/ViewDelivery.h"
#include "server/views/ViewRequest.h"
#include "tests/support/SeatedPlayer.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace {

// Bounds the work of one input: bytes left after 48 requests are never read.
constexpr size_t MOST_REQUESTS = 48;
// As the first byte of a stack, move or unsigned count, this leaves the usual choice: an id is
// then taken from the next byte as it stands, a count becomes 0xFFFFFFFF.
constexpr uint8_t RAW = 0xFF;
constexpr uint32_t UNIT_TYPES = 13;

// Writes every view it is given, as the connections would, and keeps none.
class WritingDelivery : public ViewDelivery {
public:
    void sendViewRequest(GamePlayer&, const ViewRequest& view) override { formatViewRequest(view); }
    void broadcastViewRequest(const ViewRequest& view) override { formatViewRequest(view); }
};

// Hands out the input a byte at a time and never reads past its end. A request cut short by the
// end is completed with zeros and still carried out; only the loop over requests asks empty(),
// before each new one.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at == m_size; }
    uint8_t next() { return empty() ? 0 : m_data[m_at++]; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The object as the bytes of a formatted document under a "Zel" root. Building it is itself part
// of the test, since every response has to write without failing.
std::string documentOf(const XmlWritable& object)
{
    XmlWriter writer("Zel");
    writer.write(object);
    return fuzz::bytesOf(*XmlFormatter::format(*writer.getRoot()));
}

// The numbers of the elements of that name in a document.
std::vector<uint32_t> numbersIn(const std::string& document, const std::string& name)
{
    std::vector<uint32_t> numbers;
    // The closing bracket is part of the search, so "UnitId" finds neither "UnitMoveId" nor a
    // longer name that starts the same way.
    const std::string open = "<" + name + ">";
    // strtoul stops at the first character that is no digit, here the "<" of the closing tag:
    // "<UnitId>17</UnitId>" gives 17. An element without digits gives 0.
    for (size_t at = document.find(open); at != std::string::npos; at = document.find(open, at + 1))
        numbers.push_back(static_cast<uint32_t>(std::strtoul(document.c_str() + at + open.size(), nullptr, 10)));
    return numbers;
}

// A game at a phase, with the stacks and moves it has shown so far.
class Game {
public:
    explicit Game(uint32_t seed)
        : m_dice(seed)
    {
        // The referee was built around m_model before this body runs; the board is filled here,
        // before start() is called on it.
        m_model.newGame(StandardGameData());
    }

    // An id the referee does not know is no failure of the test. Whether a phase can be driven is
    // decided afterwards by currentAction() alone: if it throws bad_cast there is none, and the
    // input ends without a request.
    bool start(const ActionId& phase)
    {
        try {
            m_referee.start(phase);
        } catch (const bad_id&) {
        }
        try {
            m_referee.currentAction();
            return true;
        } catch (const std::bad_cast&) {
            return false;
        }
    }

    // The board and the phase, as far as they can be seen from outside the turn.
    std::unique_ptr<XmlElement> state() const
    {
        XmlWriter writer("Zel");
        m_model.write(writer);
        writer.write("Phase", std::to_string(phase()));
        return writer.release();
    }

    // Gives 0 where currentAction() throws bad_cast, so that state() can be written at that point
    // too.
    uint32_t phase() const
    {
        try {
            return m_referee.currentAction().value();
        } catch (const std::bad_cast&) {
            return 0;
        }
    }

    // Starts the list of stacks afresh from the board, so stacks that an accepted request removed
    // are no longer picked from it. The iterator returned by combatUnits() is owned and freed
    // here.
    void noteStacks()
    {
        m_stacks.clear();
        std::unique_ptr<CombatForce> units(m_model.combatUnits());
        while (units->hasNext())
            m_stacks.push_back(units->next()->unitId().value());
    }
    // Adds the ids a response names to those already known. Duplicates are kept and merely make an
    // id likelier to be picked. Moves are never cleared, so requests also go on naming moves that
    // have ended.
    void noteResponse(const std::string& document)
    {
        for (const uint32_t move : numbersIn(document, "UnitMoveId"))
            m_moves.push_back(move);
        for (const uint32_t stack : numbersIn(document, "UnitId"))
            m_stacks.push_back(stack);
    }

    // The byte 0xFF alone gives the largest value. Any other first byte only selects the second,
    // which is the value: 07 2A gives 42.
    void draw(Input& in, uint32_t& value) { value = in.next() == RAW ? 0xFFFFFFFFu : in.next(); }
    // The byte is read as signed, so negative numbers are reached: 0xFF gives -1, and the range is
    // -128 to 127.
    void draw(Input& in, int32_t& value) { value = static_cast<int8_t>(in.next()); }
    // Any byte is taken, whether or not the board has such a territory; perform() handles the
    // bad_id that an unknown one may raise.
    void draw(Input& in, TerritoryId& id) { id = TerritoryId(in.next()); }
    // Stays within 0 to 12, so unlike the ids a type is never out of range: byte 15 gives type 2.
    void draw(Input& in, UnitType& type) { type = UnitType(in.next() % UNIT_TYPES); }
    void draw(Input& in, UnitId& id) { id = UnitId(pick(in, m_stacks)); }
    void draw(Input& in, UnitMoveId& id) { id = UnitMoveId(pick(in, m_moves)); }

    Referee& referee() { return m_referee; }
    GamePlayer& player() { return m_player; }

private:
    // Takes two bytes in either case, which keeps the fields after it at the same place in the
    // input. Two bytes make an index up to 0xFEFF, so long lists are reached beyond their first
    // 256 entries. With five ids shown, 01 02 is 258, and 258 % 5 picks shown[3]. The test for an
    // empty list also keeps the modulo from dividing by zero.
    static uint32_t pick(Input& in, const std::vector<uint32_t>& shown)
    {
        const uint8_t first = in.next();
        if (first == RAW || shown.empty())
            return in.next();
        return shown[(first << 8 | in.next()) % shown.size()];
    }

    // The order of these members matters: the bridge takes the delivery, and the referee takes the
    // dice, the model and the bridge, so each is built before its user and destroyed after it.
    GameModel m_model;
    WritingDelivery m_delivery;
    GuiBridge m_bridge{m_delivery};
    Dice m_dice;
    SequencedReferee m_referee{m_dice, m_model, m_bridge};
    SeatedPlayer m_player{{NationId(1), NationId(2), NationId(4), NationId(5), NationId(6)}};
    std::vector<uint32_t> m_stacks;
    std::vector<uint32_t> m_moves;
};

// The fields of a request kind, as a tuple of their types.
template <typename... Fields>
std::tuple<Fields...> fieldsOf(const FieldRequest<Fields...>*)
{
    return {};
}
// A request without a body has no fields: it is drawn from an empty tuple and takes no bytes
// beyond the one that chose its kind.
std::tuple<> fieldsOf(const BodilessRequest*)
{
    return {};
}

// Splits the type of a Referee member function into its request and response types. The general
// template has no body, so an operation with another signature does not compile in REQUESTS.
template <typename Operation>
struct OperationOf;
template <typename Request_, typename Response_>
struct OperationOf<void (Referee::*)(GamePlayer&, const Request_&, Response_&)> {
    using Request = Request_;
    using Response = Response_;
};

template <typename Request>
Request drawRequest(Game& game, Input& in)
{
    decltype(fieldsOf(static_cast<const Request*>(nullptr))) fields;
    // A fold over the comma runs left to right, so the bytes are used in the order of the fields,
    // and the type of each field chooses its draw().
    std::apply([&](auto&... field) { (game.draw(in, field), ...); }, fields);
    return std::make_from_tuple<Request>(fields);
}

// Carries out one request of the kind; false once the game cannot go on.
template <auto OPERATION>
bool perform(Game& game, Input& in)
{
    using Kind = OperationOf<decltype(OPERATION)>;
    const auto request = drawRequest<typename Kind::Request>(game, in);
    // Taken after the request is drawn and before it is carried out; drawing reads the lists of
    // ids but leaves the board alone.
    const auto before = game.state();
    typename Kind::Response response;
    bool known = true;
    try {
        (game.referee().*OPERATION)(game.player(), request, response);
    } catch (const bad_id&) {
        // An unknown id counts as a refusal: the response stays as constructed, is still written
        // below, and the game must be unchanged.
        known = false;
    } catch (const std::exception&) {
        return false; // the server closes a game that fails inside
    }
    const std::string document = documentOf(response);
    // noteStacks() has to come before noteResponse(): it clears the list and would drop the stacks
    // that the response has just named.
    if (known && response.isAccepted())
        game.noteStacks();
    else
        fuzz::require(fuzz::sameTree(*game.state(), *before), "a refused request leaves the game as it was");
    game.noteResponse(document);
    return true;
}

using Performer = bool (*)(Game&, Input&);

// A byte modulo 36 picks the entry: 40 gives index 4, buyUnit. Changing the order changes what
// existing inputs do. The size must match the entries, since a missing one would be a null pointer
// and calling it would crash.
constexpr std::array<Performer, 36> REQUESTS = {
    perform<&Referee::abortMove>, perform<&Referee::beginBattle>, perform<&Referee::beginMove>,
    perform<&Referee::beginWithdraw>, perform<&Referee::buyUnit>, perform<&Referee::changeMoveSize>,
    perform<&Referee::deployUnit>, perform<&Referee::endAction>, perform<&Referee::endBattle>,
    perform<&Referee::endMove>, perform<&Referee::endWithdraw>, perform<&Referee::fireAttacker>,
    perform<&Referee::fireDefender>, perform<&Referee::getAttackers>, perform<&Referee::getBattleState>,
    perform<&Referee::getDefenders>, perform<&Referee::getMoveableState>, perform<&Referee::getMoveableUnits>,
    perform<&Referee::getPurchasedUnits>, perform<&Referee::killAttacker>, perform<&Referee::killDefender>,
    perform<&Referee::ladeToMove>, perform<&Referee::ladeToUnit>, perform<&Referee::ladeUnitFrom>,
    perform<&Referee::moveToTerritory>, perform<&Referee::moveToUnit>, perform<&Referee::recallUnit>,
    perform<&Referee::reinstateUnit>, perform<&Referee::removeCasualties>, perform<&Referee::removeWithdrawals>,
    perform<&Referee::resurrectAttacker>, perform<&Referee::resurrectDefender>, perform<&Referee::sellUnit>,
    perform<&Referee::setInvestment>, perform<&Referee::unladeToTerritory>, perform<&Referee::withdrawUnit>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    Game game(in.next());
    // Gives phase ids 0 to 8. An empty input reads as seed 0 and phase 0.
    if (!game.start(ActionId(in.next() % 9)))
        return 0;
    // Lists the stacks on the board at the start, so the first request can already pick one of
    // them.
    game.noteStacks();
    for (size_t count = 0; !in.empty() && count < MOST_REQUESTS; ++count)
        if (!REQUESTS[in.next() % REQUESTS.size()](game, in))
            break;
    return 0;
}
