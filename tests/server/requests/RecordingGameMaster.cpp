/*
 * Turns requests into the text that the tests compare, and gives the responses their fixed
 * contents. The describe overloads pass a request's values to values(), which puts a space before
 * each one, so the result can be appended directly to a call's name. The fill overloads write the
 * sample bodies, and settle then sets reason and acceptance and throws if told to. The numbers and
 * their order are part of what tests compare, so a change here must be matched there.
 */
#include "tests/server/requests/RecordingGameMaster.h"

#include "foundation/ids/bad_id.h"

#include <stdexcept>
#include <string>

namespace {

// Signed and unsigned numbers have their own overloads, so -2 is written as " -2" and not as a
// large positive number.
std::string value(uint32_t number) { return " " + std::to_string(number); }
std::string value(int32_t number) { return " " + std::to_string(number); }
std::string value(const std::string& text) { return " \"" + text + "\""; }

// Joins any number of values, choosing the value overload by the type of each.
template <typename... Values>
std::string values(const Values&... each)
{
    // The fold starts from an empty string, so a call without arguments gives "" and not an error.
    // For 7 and the text a it gives a space, 7, a space and the quoted a.
    return (std::string() + ... + value(each));
}

} // namespace

std::string RecordingGameMaster::describe(const BodilessRequest&) { return values(); }
std::string RecordingGameMaster::describe(const BattleRequest& r) { return values(r.getTerritoryId().value()); }
std::string RecordingGameMaster::describe(const BattleUnitRequest& r)
{
    // Territory, unit, count: 5, 21 and 2 are written as " 5 21 2".
    return values(r.getTerritoryId().value(), r.getUnitId().value(), r.getCount());
}
std::string RecordingGameMaster::describe(const BeginMoveRequest& r) { return values(r.getUnitId().value()); }
std::string RecordingGameMaster::describe(const EndMoveRequest& r) { return values(r.getUnitMoveId().value()); }
std::string RecordingGameMaster::describe(const AbortMoveRequest& r) { return values(r.getUnitMoveId().value()); }
std::string RecordingGameMaster::describe(const OpenGameRequest& r) { return values(r.getFileName()); }
std::string RecordingGameMaster::describe(const SaveGameRequest& r)
{
    // Overwrite is converted to a number to fit the numeric form of value().
    return values(r.getFileName(), uint32_t(r.getOverwrite()));
}
std::string RecordingGameMaster::describe(const ScrollMapRequest& r)
{
    return values(r.getX(), r.getY(), r.getZoom());
}
std::string RecordingGameMaster::describe(const RemoveWithdrawalsRequest& r)
{
    // The battle's territory comes first. Both values are territory numbers, so only the order
    // tells them apart.
    return values(r.getBattleTerritoryId().value(), r.getTerritoryId().value());
}
std::string RecordingGameMaster::describe(const LadeToUnitRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getUnitId().value());
}
std::string RecordingGameMaster::describe(const LadeToMoveRequest& r)
{
    // The move that is loaded comes first and the target move second.
    return values(r.getUnitMoveId().value(), r.getTargetMoveId().value());
}
std::string RecordingGameMaster::describe(const GetMoveableStateRequest& r) { return values(r.getUnitId().value()); }
std::string RecordingGameMaster::describe(const MoveToTerritoryRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getTerritoryId().value());
}
std::string RecordingGameMaster::describe(const MoveToUnitRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getUnitId().value());
}
std::string RecordingGameMaster::describe(const BuyUnitRequest& r)
{
    return values(r.getUnitType().value(), r.getCount());
}
std::string RecordingGameMaster::describe(const SellUnitRequest& r)
{
    return values(r.getUnitType().value(), r.getCount());
}
std::string RecordingGameMaster::describe(const DeployUnitRequest& r)
{
    // The territory stands last, after type and count.
    return values(r.getUnitType().value(), r.getCount(), r.getTerritoryId().value());
}
std::string RecordingGameMaster::describe(const RecallUnitRequest& r)
{
    return values(r.getUnitType().value(), r.getCount(), r.getTerritoryId().value());
}
std::string RecordingGameMaster::describe(const GetUnitCostRequest& r) { return values(r.getUnitType().value()); }
std::string RecordingGameMaster::describe(const LadeUnitFromRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getUnitId().value(), r.getCount());
}
std::string RecordingGameMaster::describe(const UnladeToTerritoryRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getTerritoryId().value());
}
std::string RecordingGameMaster::describe(const JoinGameRequest& r)
{
    // The list has no fixed length, so it is built up one nation at a time: nations 1 and 4 give "
    // 1 4", and an empty list gives "".
    std::string text;
    for (uint32_t i = 0; i < r.getNationCount(); ++i)
        text += values(r.getNation(i).value());
    return text;
}
std::string RecordingGameMaster::describe(const ConnectRequest& r)
{
    return values(r.getReleaseMajor(), r.getReleaseMinor());
}
std::string RecordingGameMaster::describe(const SetInvestmentRequest& r) { return values(r.getInvestment()); }
std::string RecordingGameMaster::describe(const BroadcastChatRequest& r) { return values(r.getText()); }
std::string RecordingGameMaster::describe(const ChangeMoveSizeRequest& r)
{
    return values(r.getUnitMoveId().value(), r.getSize());
}

// Runs after fill, on the common part of the response only.
void RecordingGameMaster::settle(GameMasterResponse& response)
{
    // Leaves before the reason is looked at, so a reason set by a test has no effect with this
    // answer.
    if (answer == Answer::NOTHING)
        return;
    if (reason)
        response.setReason(*reason);
    // A reason does not clear acceptance, so with one set the response carries both the reason and
    // a true flag.
    response.setAccepted();
    // Thrown only now, when the response is already filled and accepted, so a test can tell
    // whether the caller drops those contents after a failure.
    if (answer == Answer::UNKNOWN_ID)
        throw bad_id("UnitId");
    if (answer == Answer::FAULT)
        throw std::runtime_error("the game broke");
}

// The new move's number is unlike the unit numbers used in the other bodies.
void RecordingGameMaster::fill(BeginMoveResponse& response) { response.setUnitMoveId(UnitMoveId(77)); }

void RecordingGameMaster::fill(GetPurchasedUnitsResponse& response)
{
    // Two entries with different types and counts, so a mix-up of type and count would show.
    response.setNation(NationId(2));
    response.addUnit(UnitType(1), 3);
    response.addUnit(UnitType(7), 1);
}

void RecordingGameMaster::fill(BattleSideResponse& response)
{
    // The two stacks belong to different nations, so each entry must carry its own.
    response.addUnit(UnitId(21), UnitType(1), 3, NationId(1));
    response.addUnit(UnitId(22), UnitType(2), 1, NationId(2));
}

void RecordingGameMaster::fill(GetMoveableStateResponse& response)
{
    // Both flags are true and the cargo list holds two stacks, in the order added.
    response.setMoveable(true);
    response.setTransport(true);
    response.addCargoUnit(UnitId(23), UnitType(1), NationId(4), 2);
    response.addCargoUnit(UnitId(24), UnitType(2), NationId(4), 1);
}

void RecordingGameMaster::fill(GetUnitCostResponse& response) { response.setCost(12); }

void RecordingGameMaster::fill(ConnectResponse& response)
{
    // Four different numbers, so that release and version, or their two parts, cannot be swapped
    // unnoticed.
    response.setRelease(3, 4);
    response.setVersion(7, 15);
    response.setAddress("N/A");
}

void RecordingGameMaster::fill(GetBattleStateResponse& response)
{
    response.setPhase(BattlePhase(11));
    response.setFlag(true);
}

// The lists are apart: a cargo stack added between two stacks goes to its own list.
void RecordingGameMaster::fill(GetMoveableUnitsResponse& response)
{
    // Type 2, then 1 and 2 as the two plain numbers. The second stack has 2 and 4, so the pair
    // stays distinguishable.
    response.addUnit(UnitId(25), UnitType(2), 1, 2, TerritoryId(64));
    response.addCargoUnit(UnitId(27), UnitType(1), 2, 1, TerritoryId(66));
    response.addUnit(UnitId(26), UnitType(6), 2, 4, TerritoryId(65));
}

// A land territory with a stack, a sea zone with a loaded and an empty transport, and a
// territory to which no neighbour was added.
void RecordingGameMaster::fill(GetGameMapResponse& response)
{
    // The returned reference is used up before the next territory is added, and the one to the
    // loaded unit before the next unit.
    GetGameMapResponse::Territory& land = response.addTerritory(TerritoryId(1), TerritoryType(1), NationId(1), 8);
    land.addNeighbor(TerritoryId(2));
    land.addNeighbor(TerritoryId(3));
    land.addUnit(UnitId(31), UnitType(1), NationId(1), 3);
    GetGameMapResponse::Territory& sea = response.addTerritory(TerritoryId(2), TerritoryType(2), NationId(3), 0);
    sea.addNeighbor(TerritoryId(1));
    GetGameMapResponse::Unit& loaded = sea.addUnit(UnitId(32), UnitType(10), NationId(4), 1);
    loaded.addCargo(UnitId(33), UnitType(1), NationId(4), 2);
    loaded.addCargo(UnitId(34), UnitType(2), NationId(4), 1);
    // No cargo is added here, so the form of an empty cargo list is covered too.
    sea.addUnit(UnitId(35), UnitType(10), NationId(4), 1);
    response.addTerritory(TerritoryId(3), TerritoryType(1), NationId(2), 0);
}
