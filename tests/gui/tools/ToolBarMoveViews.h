/*
 * Builds the move requests by writing their bodies as text and passing them through readBody, so a
 * test gets a view that was read from a message body. A test changes a few members of MoveFields
 * and hands it to a builder; the rest of each body is fixed. Several elements of a body share one
 * name, so only their position tells them apart and the order of the tags has to stay as it is.
 */
#pragma once

// The move views of the tool bar's tests, as the server sends them: only the fields the bar
// reads vary.

#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "tests/client/views/ViewTestSupport.h"

#include <cstdint>
#include <string>

namespace test {

// Name and value are written without escaping. A bool converts to 0 or 1 on the way in, so a
// closed move gives a boolean element holding 1.
inline std::string tag(const char* name, uint32_t value)
{
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

// One carried stack of a cargo list.
inline std::string cargoUnit(uint32_t type, uint32_t nation, uint32_t count)
{
    return "<Unit>" + tag("UnitType", type) + tag("NationId", nation) + tag("uint32", count) + "</Unit>";
}

const std::string PATH = "<PathList><TerritoryId>61</TerritoryId></PathList>";

// The defaults already make a complete move. The cargo text goes into the body verbatim after the
// path, so it has to be whole elements.
struct MoveFields {
    uint32_t move = 900;
    uint32_t type = 1;
    uint32_t size = 2;
    uint32_t movesAllowed = 1;
    uint32_t steps = 0;
    bool closed = false;
    // The cargo lists as sent, or nothing.
    std::string cargo = "";
};

inline client::AddCombatMoveRequest addCombatMove(const MoveFields& f)
{
    // The size is sent twice with a fixed 1 between, so the default gives 2, 1, 2. The steps have
    // no place in this body; setting them changes nothing here.
    return readBody<client::AddCombatMoveRequest>(118,
        tag("UnitMoveId", f.move) + tag("uint32", f.size) + tag("uint32", 1) + tag("uint32", f.size)
            + "<CombatMoveTarget>1</CombatMoveTarget>" + tag("UnitMoveId", 0) + tag("uint32", 0) + tag("UnitId", 600)
            + tag("UnitType", f.type) + tag("NationId", 1) + tag("uint32", f.movesAllowed) + tag("boolean", f.closed)
            + PATH + f.cargo);
}

inline client::AddNonCombatMoveRequest addNonCombatMove(const MoveFields& f, bool transport)
{
    // The transport flag is a parameter because no other body here carries it. It follows closed
    // as a second boolean, so swapping the two would go unnoticed in the text.
    return readBody<client::AddNonCombatMoveRequest>(117,
        tag("UnitMoveId", f.move) + tag("UnitId", 600) + tag("UnitType", f.type) + tag("NationId", 1)
            + tag("uint32", f.movesAllowed) + tag("uint32", f.size) + tag("uint32", 1) + tag("uint32", f.size)
            + "<NonCombatMoveTarget>1</NonCombatMoveTarget>" + tag("UnitMoveId", 0) + tag("uint32", 0)
            + tag("boolean", f.closed) + tag("boolean", transport) + PATH + f.cargo);
}

inline client::UpdateCombatMoveRequest updateCombatMove(const MoveFields& f)
{
    // The steps come right behind the move's id here, while the non-combat update sends them near
    // its end.
    return readBody<client::UpdateCombatMoveRequest>(125,
        tag("UnitMoveId", f.move) + tag("uint32", f.steps) + tag("uint32", f.size) + tag("uint32", 1)
            + tag("uint32", f.size) + tag("boolean", f.closed) + tag("TerritoryId", 999)
            + "<CombatMoveTarget>1</CombatMoveTarget>" + tag("TerritoryId", 61) + tag("UnitId", 1)
            + tag("UnitMoveId", 0) + tag("uint32", 0) + tag("UnitId", 600) + tag("UnitType", f.type)
            + tag("NationId", 1) + tag("uint32", f.movesAllowed) + tag("UnitId", 1) + PATH + f.cargo);
}

inline client::UpdateNonCombatMoveRequest updateNonCombatMove(const MoveFields& f)
{
    // Two fixed zero booleans come before closed, which is the third and last.
    return readBody<client::UpdateNonCombatMoveRequest>(116,
        tag("UnitMoveId", f.move) + tag("UnitId", 600) + tag("uint32", f.movesAllowed) + tag("UnitType", f.type)
            + tag("NationId", 1) + tag("uint32", f.size) + tag("uint32", 1) + tag("uint32", f.size)
            + "<NonCombatMoveTarget>1</NonCombatMoveTarget>" + tag("TerritoryId", 61) + tag("UnitId", 1)
            + tag("UnitMoveId", 0) + tag("uint32", 0) + tag("boolean", 0) + tag("TerritoryId", 0)
            + tag("boolean", 0) + tag("UnitId", 0) + tag("uint32", f.steps) + tag("boolean", f.closed) + PATH
            + f.cargo);
}

inline client::RemoveUnitMoveRequest removeUnitMove(uint32_t move)
{
    return readBody<client::RemoveUnitMoveRequest>(39, tag("UnitMoveId", move));
}

} // namespace test
