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
#include <new>
#include <string>

namespace robot {

namespace {

using Map = GetGameMapResponse;

// The keys of every table, made Lua strings once per answer and kept on the stack under the
// tables being built: each key set is a copy of a slot, not a fresh look-up of its text.
enum Key { ID, TYPE, OWNER, SIZE, CARGO, INCOME, NEIGHBORS, UNITS, RANGE, WHERE, KEY_COUNT };
constexpr const char* KEY_TEXTS[KEY_COUNT] = {"id",     "type",      "owner", "size",  "cargo",
                                              "income", "neighbors", "units", "range", "where"};
// The deepest nesting below the keys: the map, a territory, its units, a unit, its cargo, a
// carried stack, each array with its key, and a key and value being set.
constexpr int BUILD_DEPTH = 10;

class Keys {
public:
    // Pushes the keys; the answer's results go on top of them (a function's results are the top
    // values, so the keys need not be taken off). Throws std::bad_alloc when the stack cannot
    // grow.
    explicit Keys(lua_State* state)
        : m_state(state)
    {
        if (!lua_checkstack(state, KEY_COUNT + BUILD_DEPTH))
            throw std::bad_alloc();
        m_first = lua_gettop(state) + 1;
        for (const char* text : KEY_TEXTS)
            lua_pushstring(state, text);
    }

    void push(Key key) const { lua_pushvalue(m_state, m_first + key); }

    // The tables are fresh, without metatables: raw sets do what plain ones would, for less.
    void set(Key key, lua_Number value) const
    {
        push(key);
        lua_pushnumber(m_state, value);
        lua_rawset(m_state, -3);
    }

    void set(Key key, const std::string& value) const
    {
        push(key);
        lua_pushlstring(m_state, value.data(), value.size());
        lua_rawset(m_state, -3);
    }

    lua_State* state() const noexcept { return m_state; }

private:
    lua_State* m_state;
    int m_first = 0;
};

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
void setStack(const Keys& keys, const Stack& stack)
{
    keys.set(ID, stack.getUnitId().value());
    keys.set(TYPE, UnitTypeNameTable::instance().toName(stack.getUnitType()));
    keys.set(OWNER, NationNameTable::instance().toName(stack.getNationId()));
    keys.set(SIZE, stack.getSize());
}

void addNeighbors(const Keys& keys, const Map::Territory& territory)
{
    keys.push(NEIGHBORS);
    pushArray(keys.state(), territory.getNeighborCount(), NEIGHBOR_KEYS, [&](size_t i) {
        keys.set(ID, TerritoryNameTable::instance().toName(territory.getNeighbor(i)));
    });
    lua_rawset(keys.state(), -3);
}

void addCargo(const Keys& keys, const Map::Unit& unit)
{
    if (unit.getCargoCount() == 0)
        return;
    keys.push(CARGO);
    pushArray(keys.state(), unit.getCargoCount(), STACK_KEYS, [&](size_t i) { setStack(keys, unit.getCargo(i)); });
    lua_rawset(keys.state(), -3);
}

void addUnits(const Keys& keys, const Map::Territory& territory)
{
    if (territory.getUnitCount() == 0)
        return;
    keys.push(UNITS);
    pushArray(keys.state(), territory.getUnitCount(), STACK_KEYS, [&](size_t i) {
        setStack(keys, territory.getUnit(i));
        addCargo(keys, territory.getUnit(i));
    });
    lua_rawset(keys.state(), -3);
}

void setTerritory(const Keys& keys, const Map::Territory& territory)
{
    keys.set(ID, TerritoryNameTable::instance().toName(territory.getTerritoryId()));
    keys.set(TYPE, TerritoryTypeNameTable::instance().toName(territory.getTerritoryType()));
    keys.set(INCOME, territory.getValue());
    keys.set(OWNER, NationNameTable::instance().toName(territory.getNationId()));
    addNeighbors(keys, territory);
    addUnits(keys, territory);
}

void setMoveable(const Keys& keys, const GetMoveableUnitsResponse::Stack& stack)
{
    keys.set(ID, stack.getUnitId().value());
    keys.set(TYPE, UnitTypeNameTable::instance().toName(stack.getUnitType()));
    keys.set(SIZE, stack.getSize());
    keys.set(RANGE, stack.getRange());
    keys.set(WHERE, TerritoryNameTable::instance().toName(stack.getTerritoryId()));
}

} // namespace

int LuaHost::getGameMap(lua_State* state)
{
    const auto map = ask<GetGameMapResponse>(*this, std::make_unique<GetGameMapRequest>());
    if (!map)
        return failure(state, "GetGameMap failed");
    const Keys keys(state);
    pushArray(state, map->getTerritoryCount(), TERRITORY_KEYS,
              [&](size_t i) { setTerritory(keys, map->getTerritory(i)); });
    return 1;
}

int LuaHost::getMoveableUnits(lua_State* state)
{
    const auto units = ask<GetMoveableUnitsResponse>(*this, std::make_unique<GetMoveableUnitsRequest>());
    if (!units)
        return failure(state, "GetMoveableUnits failed");
    const Keys keys(state);
    pushArray(state, units->getUnitCount(), MOVEABLE_KEYS, [&](size_t i) { setMoveable(keys, units->getUnit(i)); });
    pushArray(state, units->getCargoUnitCount(), MOVEABLE_KEYS,
              [&](size_t i) { setMoveable(keys, units->getCargoUnit(i)); });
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
