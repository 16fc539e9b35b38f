// The functions that let a script read the game: the board, the stacks that can move, the price
// of a unit, as fresh Lua tables of codes and numbers.

#include "LuaHost.h"

#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "robot/script/LuaReplies.h"
#include "robot/script/TerritoryTypeNameTable.h"

#include <lua.hpp>

namespace robot {

namespace {

using Map = GetGameMapResponse;

// The tables are fresh, without metatables: raw sets do what plain ones would, for less.
void setField(lua_State* state, const char* key, lua_Number value)
{
    lua_pushstring(state, key);
    lua_pushnumber(state, value);
    lua_rawset(state, -3);
}

void setField(lua_State* state, const char* key, const std::string& value)
{
    lua_pushstring(state, key);
    lua_pushlstring(state, value.data(), value.size());
    lua_rawset(state, -3);
}

// The most keys each kind of table gets, so that it is made at its size at once.
constexpr int STACK_KEYS = 5; // id, type, owner, size and cargo
constexpr int TERRITORY_KEYS = 6;
constexpr int NEIGHBOR_KEYS = 1;
constexpr int MOVEABLE_KEYS = 5;

// Pushes a fresh array and fills it with one table of up to keys keys per item, made by fill on
// top of the stack.
template <typename Fill>
void pushArray(lua_State* state, size_t count, int keys, Fill fill)
{
    lua_createtable(state, static_cast<int>(count), 0);
    for (size_t i = 0; i < count; ++i) {
        lua_createtable(state, 0, keys);
        fill(i);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
}

// The four keys a stack and a carried stack share.
template <typename Stack>
void setStack(lua_State* state, const Stack& stack)
{
    setField(state, "id", stack.getUnitId().value());
    setField(state, "type", UnitTypeNameTable::instance().toName(stack.getUnitType()));
    setField(state, "owner", NationNameTable::instance().toName(stack.getNationId()));
    setField(state, "size", stack.getSize());
}

void addNeighbors(lua_State* state, const Map::Territory& territory)
{
    lua_pushstring(state, "neighbors");
    pushArray(state, territory.getNeighborCount(), NEIGHBOR_KEYS, [&](size_t i) {
        setField(state, "id", TerritoryNameTable::instance().toName(territory.getNeighbor(i)));
    });
    lua_settable(state, -3);
}

void addCargo(lua_State* state, const Map::Unit& unit)
{
    if (unit.getCargoCount() == 0)
        return;
    lua_pushstring(state, "cargo");
    pushArray(state, unit.getCargoCount(), STACK_KEYS, [&](size_t i) { setStack(state, unit.getCargo(i)); });
    lua_settable(state, -3);
}

void addUnits(lua_State* state, const Map::Territory& territory)
{
    if (territory.getUnitCount() == 0)
        return;
    lua_pushstring(state, "units");
    pushArray(state, territory.getUnitCount(), STACK_KEYS, [&](size_t i) {
        setStack(state, territory.getUnit(i));
        addCargo(state, territory.getUnit(i));
    });
    lua_settable(state, -3);
}

void setTerritory(lua_State* state, const Map::Territory& territory)
{
    setField(state, "id", TerritoryNameTable::instance().toName(territory.getTerritoryId()));
    setField(state, "type", TerritoryTypeNameTable::instance().toName(territory.getTerritoryType()));
    setField(state, "income", territory.getValue());
    setField(state, "owner", NationNameTable::instance().toName(territory.getNationId()));
    addNeighbors(state, territory);
    addUnits(state, territory);
}

void setMoveable(lua_State* state, const GetMoveableUnitsResponse::Stack& stack)
{
    setField(state, "id", stack.getUnitId().value());
    setField(state, "type", UnitTypeNameTable::instance().toName(stack.getUnitType()));
    setField(state, "size", stack.getSize());
    setField(state, "range", stack.getRange());
    setField(state, "where", TerritoryNameTable::instance().toName(stack.getTerritoryId()));
}

} // namespace

int LuaHost::getGameMap(lua_State* state)
{
    const auto map = ask<GetGameMapResponse>(*this, std::make_unique<GetGameMapRequest>());
    if (!map)
        return failure(state, "GetGameMap failed");
    pushArray(state, map->getTerritoryCount(), TERRITORY_KEYS,
              [&](size_t i) { setTerritory(state, map->getTerritory(i)); });
    return 1;
}

int LuaHost::getMoveableUnits(lua_State* state)
{
    const auto units = ask<GetMoveableUnitsResponse>(*this, std::make_unique<GetMoveableUnitsRequest>());
    if (!units)
        return failure(state, "GetMoveableUnits failed");
    pushArray(state, units->getUnitCount(), MOVEABLE_KEYS, [&](size_t i) { setMoveable(state, units->getUnit(i)); });
    pushArray(state, units->getCargoUnitCount(), MOVEABLE_KEYS,
              [&](size_t i) { setMoveable(state, units->getCargoUnit(i)); });
    return 2;
}

int LuaHost::getUnitCost(lua_State* state)
{
    if (lua_gettop(state) != 1 || !lua_isstring(state, 1))
        return failure(state, "bad args");
    const auto code = toText(state, 1);
    if (!code)
        return failure(state, "bad string");
    const UnitType& type = UnitTypeNameTable::instance().toId(*code);
    const auto cost = ask<GetUnitCostResponse>(*this, std::make_unique<GetUnitCostRequest>(type));
    if (!cost)
        return failure(state, "GetUnitCost failed");
    lua_pushnumber(state, cost->getCost());
    return 1;
}

} // namespace robot
