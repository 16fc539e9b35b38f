/*
 * Drives the combat movement phase for tests. An action becomes a request, is posted to the
 * referee for the test's player, and comes back as its response. Results are read from the
 * response written out as XML text, or from the views sent to the players, which tests collect and
 * pass to the static readers. The phase has to be entered before a move is begun, and the id taken
 * from the BeginMove response then names that move in its steps, size changes, end and abort.
 */
#include "tests/server/sequence/CombatMovementFixture.h"

#include "foundation/ids/ActionId.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/CombatUnit.h"
#include "server/model/ModelIterators.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetPurchasedUnitsRequest.h"
#include "server/requests/LadeUnitFromRequest.h"
#include "server/requests/MoveToTerritoryRequest.h"
#include "server/requests/MoveToUnitRequest.h"
#include "server/requests/UnladeToTerritoryRequest.h"

#include <memory>
#include <regex>

void CombatMovementTest::enter()
{
    referee.start(ActionId::COMBAT_MOVEMENT);
    // Starting the phase sends views of its own, so bodies() is called here only to empty them;
    // otherwise the first check after the entry would see them too.
    bodies();
}

CombatUnit* CombatMovementTest::stackAt(uint32_t territory, const UnitType& type, const NationId& nation)
{
    std::unique_ptr<CombatForce> stacks(model.territoryUnits(TerritoryId(territory)));
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        if (stack->unitType() == type && stack->nation()->nationId() == nation)
            return stack;
    }
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller still gets the
    // null pointer below.
    ADD_FAILURE() << "no stack of type " << type.value() << " in " << territory;
    return nullptr;
}

CombatUnit* CombatMovementTest::place(uint32_t territory, const UnitType& type, uint32_t count,
                                      const NationId& nation)
{
    return model.createCombatUnit(type, model.nation(nation), count, model.territory(TerritoryId(territory)));
}

namespace {

// POSTER is the Referee method that takes the request. Neither it nor Response can be deduced from
// the arguments, so callers name both and leave only Request to deduction. The referee fills in a
// default-built response, which is returned whether the request was accepted or refused.
template <auto POSTER, typename Response, typename Request>
Response post(TurnTest& test, const Request& request)
{
    Response response;
    (test.referee.*POSTER)(*test.player, request, response);
    return response;
}

} // namespace

// Hands back the whole response, so a test can check a refusal; begin() is for moves that have to
// be accepted.
BeginMoveResponse CombatMovementTest::beginMove(const UnitId& unit)
{
    return post<&Referee::beginMove, BeginMoveResponse>(*this, BeginMoveRequest(unit));
}

UnitMoveId CombatMovementTest::begin(const CombatUnit* stack)
{
    return begin(stack->unitId());
}

UnitMoveId CombatMovementTest::begin(const UnitId& unit)
{
    BeginMoveResponse response = beginMove(unit);
    // An EXPECT does not stop here: after a refusal the id is still read from the response.
    EXPECT_TRUE(response.isAccepted()) << "the move of stack " << unit.value() << " is not begun";
    return begunMove(response);
}

UnitMoveId CombatMovementTest::begunMove(const BeginMoveResponse& response)
{
    // The match results point into the searched string, so the text stays in a named local until
    // the id is converted.
    const std::string document = answer(response);
    std::smatch id;
    std::regex_search(document, id, std::regex("<UnitMoveId>([0-9]+)</UnitMoveId>"));
    return UnitMoveId(id.empty() ? 0 : static_cast<uint32_t>(std::stoul(id[1])));
}

ChangeMoveSizeResponse CombatMovementTest::changeMoveSize(const UnitMoveId& move, int32_t change)
{
    return post<&Referee::changeMoveSize, ChangeMoveSizeResponse>(*this, ChangeMoveSizeRequest(move, change));
}

MoveToTerritoryResponse CombatMovementTest::moveToTerritory(const UnitMoveId& move, uint32_t territory)
{
    return post<&Referee::moveToTerritory, MoveToTerritoryResponse>(
        *this, MoveToTerritoryRequest(move, TerritoryId(territory)));
}

MoveToUnitResponse CombatMovementTest::moveToUnit(const UnitMoveId& move, const UnitId& unit)
{
    return post<&Referee::moveToUnit, MoveToUnitResponse>(*this, MoveToUnitRequest(move, unit));
}

LadeUnitFromResponse CombatMovementTest::ladeUnitFrom(const UnitMoveId& move, const UnitId& unit, uint32_t count)
{
    return post<&Referee::ladeUnitFrom, LadeUnitFromResponse>(*this, LadeUnitFromRequest(move, unit, count));
}

UnladeToTerritoryResponse CombatMovementTest::unladeToTerritory(const UnitMoveId& move, uint32_t territory)
{
    return post<&Referee::unladeToTerritory, UnladeToTerritoryResponse>(
        *this, UnladeToTerritoryRequest(move, TerritoryId(territory)));
}

EndMoveResponse CombatMovementTest::endMove(const UnitMoveId& move)
{
    return post<&Referee::endMove, EndMoveResponse>(*this, EndMoveRequest(move));
}

AbortMoveResponse CombatMovementTest::abortMove(const UnitMoveId& move)
{
    return post<&Referee::abortMove, AbortMoveResponse>(*this, AbortMoveRequest(move));
}

GetMoveableStateResponse CombatMovementTest::getMoveableState(const UnitId& unit)
{
    return post<&Referee::getMoveableState, GetMoveableStateResponse>(*this, GetMoveableStateRequest(unit));
}

GetMoveableUnitsResponse CombatMovementTest::getMoveableUnits()
{
    return post<&Referee::getMoveableUnits, GetMoveableUnitsResponse>(*this, GetMoveableUnitsRequest());
}

GetPurchasedUnitsResponse CombatMovementTest::getPurchasedUnits()
{
    return post<&Referee::getPurchasedUnits, GetPurchasedUnitsResponse>(*this, GetPurchasedUnitsRequest());
}

UnitMoveId CombatMovementTest::moveAlong(const CombatUnit* stack, const std::vector<uint32_t>& steps, uint32_t size)
{
    const UnitMoveId move = begin(stack);
    // A new move has size 1 and the request carries a change, not a target: size 3 sends +2, and
    // the default of 1 sends nothing.
    if (size > 1) {
        EXPECT_TRUE(changeMoveSize(move, static_cast<int32_t>(size - 1)).isAccepted());
    }
    for (uint32_t step : steps)
        EXPECT_TRUE(moveToTerritory(move, step).isAccepted()) << "no step to " << step;
    EXPECT_TRUE(endMove(move).isAccepted());
    return move;
}

std::optional<uint32_t> CombatMovementTest::neutralityCost(const std::vector<std::string>& views)
{
    // The pattern is constant and compiled once. The whole view has to fit it, so views with
    // another id are passed over.
    static const std::regex UPDATE("<Id>127</Id><uint32>([0-9]+)</uint32>");
    std::optional<uint32_t> cost;
    for (const std::string& view : views) {
        std::smatch match;
        // A later match replaces an earlier one: updates of 3 and then 6 give 6.
        if (std::regex_match(view, match, UPDATE))
            cost = static_cast<uint32_t>(std::stoul(match[1]));
    }
    return cost;
}

std::optional<ShownMove> CombatMovementTest::shownMove(const std::vector<std::string>& views, const UnitMoveId& move)
{
    // The move's id is part of the pattern, so it is built anew for each call and updates of other
    // moves do not match. The groups are steps, size, smallest size, largest size and the closed
    // flag as 0 or 1; what follows the flag is accepted unread.
    const std::regex update("<Id>125</Id><UnitMoveId>" + std::to_string(move.value())
                            + "</UnitMoveId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32><uint32>([0-9]+)"
                              "</uint32><uint32>([0-9]+)</uint32><boolean>([01])</boolean>.*");
    std::optional<ShownMove> shown;
    for (const std::string& view : views) {
        std::smatch match;
        if (std::regex_match(view, match, update))
            shown = ShownMove{static_cast<uint32_t>(std::stoul(match[1])), static_cast<uint32_t>(std::stoul(match[2])),
                              static_cast<uint32_t>(std::stoul(match[3])), static_cast<uint32_t>(std::stoul(match[4])),
                              match[5] == "1"};
    }
    return shown;
}

std::string CombatMovementTest::answer(const GameMasterResponse& response)
{
    XmlWriter writer("Zel");
    response.write(writer);
    const auto formatted = XmlFormatter::format(*writer.getRoot());
    // The length is passed along, so the formatted bytes need no terminating null character.
    const std::string document(reinterpret_cast<const char*>(formatted->getData()), formatted->getLimit());
    const std::string head = "</ReasonId>";
    const size_t from = document.find(head);
    // Drops everything up to and including the first end tag of ReasonId, and the six characters
    // that close the root at the end, so only the elements between the two remain.
    return document.substr(from + head.size(), document.size() - from - head.size() - std::string("</Zel>").size());
}
