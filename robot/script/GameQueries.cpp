// The functions that let a script read the game: the board, the stacks that can move, the price
// of a unit, as fresh Lua tables of codes and numbers.

#include "LuaHost.h"

#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "robot/script/LuaReplies.h"
#include "robot/script/NationNameTable.h"
#include "robot/script/TerritoryNameTable.h"
#include "robot/script/TerritoryTypeNameTable.h"
#include "robot/script/UnitTypeNameTable.h"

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
// The codes' Lua strings, one table for each identifier type, by value: kept in the registry for
// the life of the state, so that a code is made a Lua string once, not for every table it is in.
enum CodeKind { TERRITORY_CODES, NATION_CODES, UNIT_TYPE_CODES, TERRITORY_TYPE_CODES, CODE_KIND_COUNT };
// The registry key of the code tables: the address of this object.
constexpr char CODE_STRINGS = 0;
// The deepest nesting below the keys: the map, a territory, its units, a unit, its cargo, a
// carried stack, each array with its key, and a key and value being set.
constexpr int BUILD_DEPTH = 10;

template <typename Id>
struct Codes;
template <>
struct Codes<TerritoryId> {
    static constexpr CodeKind KIND = TERRITORY_CODES;
    static const CodeNames<TerritoryId>& names() { return TerritoryNameTable::instance(); }
};
template <>
struct Codes<NationId> {
    static constexpr CodeKind KIND = NATION_CODES;
    static const CodeNames<NationId>& names() { return NationNameTable::instance(); }
};
template <>
struct Codes<UnitType> {
    static constexpr CodeKind KIND = UNIT_TYPE_CODES;
    static const CodeNames<UnitType>& names() { return UnitTypeNameTable::instance(); }
};
template <>
struct Codes<TerritoryType> {
    static constexpr CodeKind KIND = TERRITORY_TYPE_CODES;
    static const CodeNames<TerritoryType>& names() { return TerritoryTypeNameTable::instance(); }
};

class Keys {
public:
    // Pushes the keys and the code tables; the answer's results go on top of them (a function's
    // results are the top values, so they need not be taken off). Throws std::bad_alloc when the
    // stack cannot grow.
    explicit Keys(lua_State* state)
        : m_state(state)
    {
        if (!lua_checkstack(state, int{KEY_COUNT} + int{CODE_KIND_COUNT} + BUILD_DEPTH))
            throw std::bad_alloc();
        m_first = lua_gettop(state) + 1;
        for (const char* text : KEY_TEXTS)
            lua_pushstring(state, text);
        pushCodeTables();
    }

    void push(Key key) const { lua_pushvalue(m_state, m_first + key); }

    // The tables are fresh, without metatables: raw sets do what plain ones would, for less.
    void set(Key key, lua_Number value) const
    {
        push(key);
        lua_pushnumber(m_state, value);
        lua_rawset(m_state, -3);
    }

    // The code of the value; throws std::invalid_argument when it has none.
    template <typename Id>
        requires requires { Codes<Id>::KIND; }
    void set(Key key, const Id& id) const
    {
        push(key);
        pushCode(id);
        lua_rawset(m_state, -3);
    }

    lua_State* state() const noexcept { return m_state; }

private:
    void pushCodeTables() const
    {
        lua_pushlightuserdata(m_state, const_cast<char*>(&CODE_STRINGS));
        lua_rawget(m_state, LUA_REGISTRYINDEX);
        if (lua_isnil(m_state, -1)) {
            lua_pop(m_state, 1);
            lua_createtable(m_state, CODE_KIND_COUNT, 0);
            for (int kind = 0; kind < CODE_KIND_COUNT; ++kind) {
                lua_newtable(m_state);
                lua_rawseti(m_state, -2, kind + 1);
            }
            lua_pushlightuserdata(m_state, const_cast<char*>(&CODE_STRINGS));
            lua_pushvalue(m_state, -2);
            lua_rawset(m_state, LUA_REGISTRYINDEX);
        }
        const int all = lua_gettop(m_state);
        for (int kind = 0; kind < CODE_KIND_COUNT; ++kind)
            lua_rawgeti(m_state, all, kind + 1);
        lua_remove(m_state, all);
    }

    template <typename Id>
    void pushCode(const Id& id) const
    {
        const int codes = m_first + int{KEY_COUNT} + int{Codes<Id>::KIND};
        // Values beyond an int's range are never kept (none has a code), so they are asked anew.
        const int value = static_cast<int>(id.value());
        lua_rawgeti(m_state, codes, value);
        if (!lua_isnil(m_state, -1))
            return;
        lua_pop(m_state, 1);
        const std::string& code = Codes<Id>::names().toName(id);
        lua_pushlstring(m_state, code.data(), code.size());
        lua_pushvalue(m_state, -1);
        lua_rawseti(m_state, codes, value);
    }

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
    keys.set(TYPE, stack.getUnitType());
    keys.set(OWNER, stack.getNationId());
    keys.set(SIZE, stack.getSize());
}

void addNeighbors(const Keys& keys, const Map::Territory& territory)
{
    keys.push(NEIGHBORS);
    pushArray(keys.state(), territory.getNeighborCount(), NEIGHBOR_KEYS, [&](size_t i) {
        keys.set(ID, territory.getNeighbor(i));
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
    keys.set(ID, territory.getTerritoryId());
    keys.set(TYPE, territory.getTerritoryType());
    keys.set(INCOME, territory.getValue());
    keys.set(OWNER, territory.getNationId());
    addNeighbors(keys, territory);
    addUnits(keys, territory);
}

void setMoveable(const Keys& keys, const GetMoveableUnitsResponse::Stack& stack)
{
    keys.set(ID, stack.getUnitId().value());
    keys.set(TYPE, stack.getUnitType());
    keys.set(SIZE, stack.getSize());
    keys.set(RANGE, stack.getRange());
    keys.set(WHERE, stack.getTerritoryId());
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
