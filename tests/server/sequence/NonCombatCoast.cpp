/*
 * Lets a test play non-combat movement as the player in a few words. A test places units and
 * conquers lands, calls start(), and then opens a move with begin(), whose id it passes to the
 * calls that step, load, unload, end or abort that move. Each of these builds a request, hands it
 * to the referee and reduces the response to accepted or refused. The results are read back as
 * short texts, from the views the player received or from the stacks in the model.
 */
#include "tests/server/sequence/NonCombatCoast.h"

#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/CombatUnit.h"
#include "server/model/Territory.h"
#include "server/requests/AbortMoveRequest.h"
#include "server/requests/AbortMoveResponse.h"
#include "server/requests/BeginMoveRequest.h"
#include "server/requests/BeginMoveResponse.h"
#include "server/requests/ChangeMoveSizeRequest.h"
#include "server/requests/ChangeMoveSizeResponse.h"
#include "server/requests/EndActionRequest.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/EndMoveRequest.h"
#include "server/requests/EndMoveResponse.h"
#include "server/requests/GetMoveableStateRequest.h"
#include "server/requests/GetMoveableStateResponse.h"
#include "server/requests/GetMoveableUnitsRequest.h"
#include "server/requests/GetMoveableUnitsResponse.h"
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
#include "server/requests/UnladeToTerritoryRequest.h"
#include "server/requests/UnladeToTerritoryResponse.h"
#include "tests/server/sequence/CoastBoard.h"
#include "tests/server/sequence/TurnFixture.h"

#include <algorithm>
#include <map>

namespace {

// Response stands first because it can't be deduced and has to be named by the caller; the request
// type and the referee's member function follow from the arguments. The referee fills the response
// through a reference, and of that only the acceptance is kept, so a test that needs the reason
// for a refusal can't get it here.
template <typename Response, typename Request, typename Post>
bool send(Referee& referee, RecordingPlayer& player, const Request& request, Post post)
{
    Response response;
    (referee.*post)(player, request, response);
    return response.isAccepted();
}

} // namespace

// Writes the response under a root element and returns the formatted XML. The length is passed
// along with the bytes, so nothing depends on a closing zero, and the string is a copy that
// outlives the buffer.
std::string responseText(const GameMasterResponse& response)
{
    XmlWriter writer("Zel");
    response.write(writer);
    const auto bytes = XmlFormatter::format(*writer.getRoot());
    return std::string(reinterpret_cast<const char*>(bytes->getData()), bytes->getLimit());
}

// Reads the number behind the first opening tag; stoul stops at the next character that is no
// digit, so "<UnitMoveId>12</UnitMoveId>" gives 12. Without the tag the answer is a default
// UnitMoveId, while a tag with no number behind it makes stoul throw.
UnitMoveId firstMoveId(const std::string& text)
{
    const std::string open = "<UnitMoveId>";
    const size_t at = text.find(open);
    if (at == std::string::npos)
        return UnitMoveId();
    return UnitMoveId(static_cast<uint32_t>(std::stoul(text.substr(at + open.size()))));
}

NonCombatCoast::NonCombatCoast()
{
    model.newGame(CoastBoard());
    server.openSession();
    server.join(player);
    server.startSession();
}

CombatUnit* NonCombatCoast::place(const UnitType& type, uint32_t territory, uint32_t count, const NationId& owner)
{
    return model.createCombatUnit(type, nation(owner), count, at(territory));
}

// Changes the owner and sets both marks but doesn't touch the productions, unlike
// EndOfTurnTest::occupy. A test that also looks at income has to adjust those itself.
void NonCombatCoast::conquer(uint32_t territory)
{
    at(territory)->setOwner(nation(NationId::GERMANY));
    at(territory)->setConquered(true);
    at(territory)->setAttacked(true);
}

void NonCombatCoast::start()
{
    referee.start(ActionId::NON_COMBAT_MOVEMENT);
}

// A refusal gives no value at all, which keeps it apart from an accepted move. The id is taken
// from the written response, so this also relies on the response carrying its UnitMoveId element.
std::optional<UnitMoveId> NonCombatCoast::begin(const UnitId& unit)
{
    BeginMoveResponse response;
    referee.beginMove(*player, BeginMoveRequest(unit), response);
    if (!response.isAccepted())
        return std::nullopt;
    return firstMoveId(responseText(response));
}

// Goes to one territory per call, so a longer way takes several calls with the same move id, and
// each can be refused by itself.
bool NonCombatCoast::step(const UnitMoveId& move, uint32_t territory)
{
    return send<MoveToTerritoryResponse>(referee, *player, MoveToTerritoryRequest(move, TerritoryId(territory)),
                                         &Referee::moveToTerritory);
}

bool NonCombatCoast::resize(const UnitMoveId& move, int32_t change)
{
    return send<ChangeMoveSizeResponse>(referee, *player, ChangeMoveSizeRequest(move, change),
                                        &Referee::changeMoveSize);
}

bool NonCombatCoast::end(const UnitMoveId& move)
{
    return send<EndMoveResponse>(referee, *player, EndMoveRequest(move), &Referee::endMove);
}

bool NonCombatCoast::abort(const UnitMoveId& move)
{
    return send<AbortMoveResponse>(referee, *player, AbortMoveRequest(move), &Referee::abortMove);
}

bool NonCombatCoast::ladeToUnit(const UnitMoveId& move, const UnitId& unit)
{
    return send<LadeToUnitResponse>(referee, *player, LadeToUnitRequest(move, unit), &Referee::ladeToUnit);
}

// Both arguments have the same type, so swapping them still compiles; they reach the request in
// the order given here.
bool NonCombatCoast::ladeToMove(const UnitMoveId& move, const UnitMoveId& target)
{
    return send<LadeToMoveResponse>(referee, *player, LadeToMoveRequest(move, target), &Referee::ladeToMove);
}

bool NonCombatCoast::ladeFrom(const UnitMoveId& move, const UnitId& unit, uint32_t count)
{
    return send<LadeUnitFromResponse>(referee, *player, LadeUnitFromRequest(move, unit, count),
                                      &Referee::ladeUnitFrom);
}

bool NonCombatCoast::moveToUnit(const UnitMoveId& move, const UnitId& unit)
{
    return send<MoveToUnitResponse>(referee, *player, MoveToUnitRequest(move, unit), &Referee::moveToUnit);
}

bool NonCombatCoast::unlade(const UnitMoveId& move, uint32_t territory)
{
    return send<UnladeToTerritoryResponse>(referee, *player, UnladeToTerritoryRequest(move, TerritoryId(territory)),
                                           &Referee::unladeToTerritory);
}

bool NonCombatCoast::endAction()
{
    return send<EndActionResponse>(referee, *player, EndActionRequest(), &Referee::endAction);
}

// An empty text stands for a refusal, here and in moveableState(), so a test should rule it out
// before searching the text for something that must be absent.
std::string NonCombatCoast::moveableUnits()
{
    GetMoveableUnitsResponse response;
    referee.getMoveableUnits(*player, GetMoveableUnitsRequest(), response);
    return response.isAccepted() ? responseText(response) : "";
}

std::string NonCombatCoast::moveableState(const UnitId& unit)
{
    GetMoveableStateResponse response;
    referee.getMoveableState(*player, GetMoveableStateRequest(unit), response);
    return response.isAccepted() ? responseText(response) : "";
}

// Turns each view into a readable name by the number in its leading Id element. A number that
// isn't in the table becomes "view " and the number, so an unexpected view shows up in a failed
// comparison instead of vanishing. The views come through bodies(), so both methods draw on the
// same player->take().
std::vector<std::string> NonCombatCoast::names()
{
    static const std::map<std::string, std::string> NAMES = {
        {"1", "Refresh"},          {"25", "UpdateTurn"},    {"31", "StartNonCombatMovement"},
        {"32", "StopNonCombatMovement"}, {"39", "RemoveUnitMove"}, {"71", "AddUnit"},
        {"103", "UpdateUnit"},     {"105", "RemoveUnit"},   {"116", "UpdateNonCombatMove"},
        {"117", "AddNonCombatMove"}, {"83", "StartDeployment"}};
    std::vector<std::string> kinds;
    for (const std::string& body : bodies()) {
        // The 4 is the length of "<Id>". In "<Id>103</Id>" the closing tag is found at 7, so 7 - 4
        // = 3 characters are cut out, "103", which is UpdateUnit.
        const std::string id = body.substr(4, body.find("</Id>") - 4);
        auto name = NAMES.find(id);
        kinds.push_back(name == NAMES.end() ? "view " + id : name->second);
    }
    return kinds;
}

std::vector<std::string> NonCombatCoast::bodies()
{
    std::vector<std::string> views;
    for (const std::string& document : player->take())
        views.push_back(viewBody(document));
    return views;
}

// Writes each stack as count, "x" and type number, with its cargo in brackets: 2 units of type 7
// carrying one of type 1 and one of type 2 read "2x7(1x1 1x2)".
std::vector<std::string> NonCombatCoast::stacks(uint32_t territory)
{
    std::vector<std::string> found;
    std::unique_ptr<CombatForce> units(model.territoryUnits(TerritoryId(territory)));
    while (units->hasNext()) {
        const CombatUnit* unit = units->next();
        std::string text = std::to_string(unit->count()) + "x" + std::to_string(unit->unitType().value());
        if (unit->hasCargo()) {
            text += "(";
            for (auto cargo = unit->cargo(); cargo.hasNext();) {
                const CombatUnitCargo* entry = cargo.next();
                text += std::to_string(entry->count()) + "x" + std::to_string(entry->unitType().value());
                // Asked after next() has moved on, so the blank comes between entries and not
                // after the last one.
                if (cargo.hasNext())
                    text += " ";
            }
            text += ")";
        }
        found.push_back(text);
    }
    // Sorting makes the result independent of the order in which the model lists the stacks. It
    // compares text, so "10x1" comes before "2x1", and expected lists must follow that; the cargo
    // inside the brackets keeps the model's order.
    std::sort(found.begin(), found.end());
    return found;
}
