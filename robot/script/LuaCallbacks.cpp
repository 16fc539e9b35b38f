// The script's callbacks, as the host calls them.

#include "LuaHost.h"

#include "robot/script/Console.h"
#include "robot/script/LuaText.h"

#include <algorithm>
#include <lua.hpp>
#include <stdexcept>

namespace robot {

// Expects the function on the stack with its arguments above it; lua_pcall takes them all off. On
// success exactly the requested results are left for the caller to pop, on failure nothing is. An
// error is only printed and m_failed stays as it was, so this suits callbacks the game can go on
// without.
bool LuaHost::callScript(int arguments, int results)
{
    const int status = lua_pcall(m_state, arguments, results, 0);
    if (status == 0)
        return true;
    printLine(takeError(status));
    return false;
}

// The game waits for what these callbacks do: when one is missing or fails, nothing would ever
// go on, so the script has failed and the robot leaves the game.
bool LuaHost::callPlay(const char* name, int arguments, int results)
{
    // A global the script never defined arrives here as nil; calling it is a runtime error like
    // any other, so a missing callback and a failing one take the same path.
    const int status = lua_pcall(m_state, arguments, results, 0);
    if (status == 0)
        return true;
    printLine("Script " + m_scriptPath + " failed in " + name + ": " + takeError(status));
    m_failed = true;
    m_shutdownDone = true; // nothing more is asked for the script
    return false;
}

// Collects first what the script no longer holds, so that a script that ran out of memory
// leaves the robot room to say why and to go.
std::string LuaHost::takeError(int status)
{
    // The message stays on the stack during the collection, so it cannot be collected itself.
    if (status == LUA_ERRMEM)
        lua_gc(m_state, LUA_GCCOLLECT, 0);
    // The text is copied before the pop, after which Lua may free its own string.
    std::string text = textOf(m_state, -1);
    lua_pop(m_state, 1);
    return text;
}

bool LuaHost::callDoStartup()
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, "doStartup");
    if (!callScript(0, 1))
        return false;
    // The type is tested as well because lua_toboolean takes everything but nil and false for
    // true: a script that returns "no free game" would otherwise start. That text is printed
    // instead, while a plain false declines silently.
    const bool started = lua_type(m_state, -1) == LUA_TBOOLEAN && lua_toboolean(m_state, -1);
    if (lua_type(m_state, -1) != LUA_TBOOLEAN)
        printLine(textOf(m_state, -1)); // only true starts the robot
    lua_pop(m_state, 1);
    return started;
}

// A missing or failing doShutdown costs no more than a printed line, since callScript does not
// mark the script as failed.
void LuaHost::callDoShutdown()
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, "doShutdown");
    callScript(0, 0);
}

// The name serves both as the global to call and as the label in the failure message. Results are
// dropped, as the script acts through the functions it calls meanwhile.
void LuaHost::callPhase(const char* name, const std::string& nation)
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, name);
    lua_pushstring(m_state, nation.c_str());
    callPlay(name, 1, 0);
}

void LuaHost::doResearch(const std::string& nation)
{
    callPhase("doResearch", nation);
}

void LuaHost::doPurchaseUnits(const std::string& nation)
{
    callPhase("doPurchaseUnits", nation);
}

void LuaHost::doCombatMovement(const std::string& nation)
{
    callPhase("doCombatMovement", nation);
}

void LuaHost::doNonCombatMovement(const std::string& nation)
{
    callPhase("doNonCombatMovement", nation);
}

void LuaHost::doPlaceNewUnits(const std::string& nation)
{
    callPhase("doPlaceNewUnits", nation);
}

void LuaHost::doCollectIncome(const std::string& nation)
{
    callPhase("doCollectIncome", nation);
}

// A code that names no territory is no choice: the robot goes on.
std::optional<TerritoryId> LuaHost::takeTerritory(const char* name)
{
    // Stays empty unless the code is known. Each path leaves the value on the stack until the
    // single pop at the end, so the caller must not pop it again.
    std::optional<TerritoryId> territory;
    // lua_isstring also accepts numbers, so a returned 7 is looked up as the code "7" and reported
    // as unknown if there is none; nil, tables and booleans go to the other branch.
    if (lua_isstring(m_state, -1)) {
        const std::string code = textOf(m_state, -1);
        try {
            territory = m_territoryCodes.toId(code);
        } catch (const std::invalid_argument&) {
            printLine(std::string(name) + ": no territory \"" + code + "\"");
        }
    } else {
        printLine(textOf(m_state, -1));
    }
    lua_pop(m_state, 1);
    return territory;
}

std::optional<TerritoryId> LuaHost::doChooseBattle(const std::string& nation, const std::vector<TerritoryId>& sites)
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, "doChooseBattle");
    lua_pushstring(m_state, nation.c_str());
    lua_createtable(m_state, static_cast<int>(sites.size()), 0);
    for (size_t i = 0; i < sites.size(); ++i) {
        // Lua arrays count from 1: two sites get the keys 1 and 2.
        lua_pushnumber(m_state, static_cast<lua_Number>(i + 1));
        lua_pushstring(m_state, m_territoryCodes.toName(sites[i]).c_str());
        lua_settable(m_state, -3);
    }
    // After a failure takeError has already removed the message, so there is no result to pop
    // here.
    if (!callPlay("doChooseBattle", 2, 1))
        return std::nullopt;
    const auto chosen = takeTerritory("doChooseBattle");
    // A real territory that was not among the offered sites counts as no choice, just like an
    // unknown code.
    if (!chosen || std::find(sites.begin(), sites.end(), *chosen) == sites.end())
        return std::nullopt;
    return chosen;
}

// Leaves one new array on top of the stack, a table per unit. At its deepest it uses five slots:
// the array, the index, the unit's table, a key and its value.
void LuaHost::pushUnits(const std::vector<ScriptUnit>& units)
{
    lua_createtable(m_state, static_cast<int>(units.size()), 0);
    for (size_t i = 0; i < units.size(); ++i) {
        const ScriptUnit& unit = units[i];
        lua_pushnumber(m_state, static_cast<lua_Number>(i + 1));
        lua_createtable(m_state, 0, 4);
        lua_pushstring(m_state, "id");
        lua_pushnumber(m_state, unit.id.value());
        lua_settable(m_state, -3);
        lua_pushstring(m_state, "type");
        lua_pushstring(m_state, m_unitTypeCodes.toName(unit.type).c_str());
        lua_settable(m_state, -3);
        lua_pushstring(m_state, "owner");
        lua_pushstring(m_state, m_nationCodes.toName(unit.owner).c_str());
        lua_settable(m_state, -3);
        lua_pushstring(m_state, "size");
        lua_pushnumber(m_state, unit.size);
        lua_settable(m_state, -3);
        // The four fields are set and their keys and values gone, so the top holds the index and
        // the unit's table again, with the array at -3.
        lua_settable(m_state, -3);
    }
}

// True says only that the callback ended without an error, not that it chose enough casualties.
// Nothing it returns is read; a script marks its choice by calling functions such as killAttacker
// or killDefender while it runs.
bool LuaHost::callCasualties(const char* name, const TerritoryId& site, uint32_t hits,
                             const std::vector<ScriptUnit>& units)
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, name);
    lua_pushstring(m_state, m_territoryCodes.toName(site).c_str());
    lua_pushnumber(m_state, hits);
    pushUnits(units);
    return callPlay(name, 3, 0);
}

bool LuaHost::doChooseAAGunCasualties(const TerritoryId& site, uint32_t hits, const std::vector<ScriptUnit>& units)
{
    return callCasualties("doChooseAAGunCasualties", site, hits, units);
}

bool LuaHost::doChooseLandBattleAttackerCasualties(const TerritoryId& site, uint32_t hits,
                                                   const std::vector<ScriptUnit>& units)
{
    return callCasualties("doChooseLandBattleAttackerCasualties", site, hits, units);
}

bool LuaHost::doChooseLandBattleDefenderCasualties(const TerritoryId& site, uint32_t hits,
                                                   const std::vector<ScriptUnit>& units)
{
    return callCasualties("doChooseLandBattleDefenderCasualties", site, hits, units);
}

bool LuaHost::doChooseSeaBattleDefenderCasualties(const TerritoryId& site, uint32_t hits,
                                                  const std::vector<ScriptUnit>& units)
{
    return callCasualties("doChooseSeaBattleDefenderCasualties", site, hits, units);
}

bool LuaHost::doChooseSeaBattleDefenderNavalCasualties(const TerritoryId& site, uint32_t hits,
                                                       const std::vector<ScriptUnit>& units)
{
    return callCasualties("doChooseSeaBattleDefenderNavalCasualties", site, hits, units);
}

std::optional<TerritoryId> LuaHost::doChooseSeaBattleDefenderWithdrawals(const TerritoryId& site,
                                                                         const std::vector<ScriptUnit>& units)
{
    lua_getfield(m_state, LUA_GLOBALSINDEX, "doChooseSeaBattleDefenderWithdrawals");
    lua_pushstring(m_state, m_territoryCodes.toName(site).c_str());
    pushUnits(units);
    // Goes through callScript, not callPlay: an error here means no withdrawal and the robot plays
    // on.
    if (!callScript(2, 1))
        return std::nullopt;
    // nil is the regular way to decline, so it is handled before takeTerritory, which would print
    // a line about it.
    if (lua_isnil(m_state, -1)) {
        lua_pop(m_state, 1);
        return std::nullopt;
    }
    return takeTerritory("doChooseSeaBattleDefenderWithdrawals");
}

} // namespace robot
