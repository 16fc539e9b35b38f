// The functions a script calls: each checks its arguments, sends one request through the host
// and answers with Lua values. None raises a Lua error: a failure is nil and a short text.

#include "LuaHost.h"

#include "client/requests/BattleRequests.h"
#include "client/requests/BattleResponses.h"
#include "client/requests/GameRequests.h"
#include "client/requests/GameResponses.h"
#include "client/requests/MoveRequests.h"
#include "client/requests/MoveResponses.h"
#include "robot/script/LuaReplies.h"
#include "robot/system/SystemProcess.h"

#include <cmath>
#include <cstdio>
#include <lua.hpp>

namespace robot {

using client::GameMasterRequest;

namespace {

// The returned 1 is the number of results on the stack, which is what Lua expects from a C
// function.
int pushBoolean(lua_State* state, bool value)
{
    lua_pushboolean(state, value);
    return 1;
}

// true, or nil and the text.
int outcome(lua_State* state, bool accepted, const char* refusal)
{
    return accepted ? pushBoolean(state, true) : failure(state, refusal);
}

// The whole part of the number argument when it lies in [low, high].
std::optional<double> truncated(lua_State* state, int index, double low, double high)
{
    // lua_tonumber also converts numeric strings. Rounding goes toward zero and comes before the
    // range check, so 2.9 becomes 2 and -0.5 passes a lower bound of 0.
    const double value = std::trunc(lua_tonumber(state, index));
    // Written as a negated test so that NaN, which fails every comparison, is refused too. The
    // check must precede the callers' casts, because converting a double outside the integer's
    // range is undefined.
    if (!(value >= low && value <= high))
        return std::nullopt;
    return value;
}

// An id, a count or seconds; none when out of range.
std::optional<uint32_t> toUnsigned(lua_State* state, int index)
{
    // The upper limit is the largest uint32_t, which a double holds exactly; 4294967296 is already
    // refused.
    const auto value = truncated(state, index, 0, 4294967295.0);
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

// An id that names something: none for 0 and out of range.
std::optional<uint32_t> toId(lua_State* state, int index)
{
    // The zero test sees the truncated value, so 0.7 is refused as well.
    const auto id = toUnsigned(state, index);
    return id && *id != 0 ? id : std::nullopt;
}

// Builds the request from the fields, sends it and keeps only whether a response came back; its
// content is dropped. The response type comes first here, whereas the helpers below take the
// request type first.
template <typename Response, typename Request, typename... Fields>
bool accepted(LuaHost& host, const Fields&... fields)
{
    return ask<Response>(host, std::make_unique<Request>(fields...)) != nullptr;
}

// The functions that take one move id and answer true or false.
template <typename Request, typename Response>
int moveStep(LuaHost& host, lua_State* state)
{
    // lua_isnumber accepts a numeric string too, so "12" passes as the id 12.
    if (lua_gettop(state) != 1 || !lua_isnumber(state, 1))
        return failure(state, "bad args");
    const auto id = toId(state, 1);
    if (!id)
        return failure(state, "bad id");
    // A refused step is a plain false without a text; nil with a text is kept for bad arguments.
    return pushBoolean(state, accepted<Response, Request>(host, UnitMoveId(*id)));
}

// The functions that request one unit of a type.
template <typename Request, typename Response>
int trade(LuaHost& host, lua_State* state, const char* refusal)
{
    if (lua_gettop(state) != 1 || !lua_isstring(state, 1))
        return failure(state, "bad args");
    const auto code = toText(state, 1);
    if (!code)
        return failure(state, "bad string");
    // An exception from toId for an unknown code is not handled here: it reaches the catch in
    // function, and the script gets nil and "fatal exception" without a request being sent.
    const UnitType& type = UnitTypeNameTable::instance().toId(*code);
    return outcome(state, accepted<Response, Request>(host, type, uint32_t{1}), refusal);
}

// The functions that place or take back one unit of a type in a territory.
template <typename Request, typename Response>
int place(LuaHost& host, lua_State* state, const char* refusal)
{
    if (lua_gettop(state) != 2 || !lua_isstring(state, 1) || !lua_isstring(state, 2))
        return failure(state, "bad args");
    const auto typeCode = toText(state, 1);
    const auto territoryCode = toText(state, 2);
    if (!typeCode || !territoryCode)
        return failure(state, "bad string");
    // Both codes are resolved before the request is built, so an unknown one stops the call before
    // anything is sent.
    const UnitType& type = UnitTypeNameTable::instance().toId(*typeCode);
    const TerritoryId& territory = TerritoryNameTable::instance().toId(*territoryCode);
    return outcome(state, accepted<Response, Request>(host, type, uint32_t{1}, territory), refusal);
}

// The functions that mark casualties of a battle.
template <typename Request, typename Response>
int kill(LuaHost& host, lua_State* state, const char* refusal)
{
    if (lua_gettop(state) != 3 || !lua_isstring(state, 1) || !lua_isnumber(state, 2) || !lua_isnumber(state, 3))
        return failure(state, "bad args");
    const auto code = toText(state, 1);
    if (!code)
        return failure(state, "bad string");
    const auto id = toId(state, 2);
    if (!id)
        return failure(state, "bad id");
    // toId serves for the count as well, because a count must also be from 1 to 4294967295; a size
    // of 0 is answered with "bad size".
    const auto count = toId(state, 3);
    if (!count)
        return failure(state, "bad size");
    // Looked up after the numbers are checked: an unknown territory together with an id of 0 gives
    // "bad id", not "fatal exception".
    const TerritoryId& site = TerritoryNameTable::instance().toId(*code);
    return outcome(state, accepted<Response, Request>(host, site, UnitId(*id), *count), refusal);
}

// The functions without arguments (any given are ignored) that answer true or nil and the text.
template <typename Request, typename Response>
int plain(LuaHost& host, lua_State* state, const char* refusal)
{
    return outcome(state, accepted<Response, Request>(host), refusal);
}

// The border of every function: an exception never reaches the interpreter.
template <int (LuaHost::*Member)(lua_State*)>
int function(lua_State* state)
{
    // Each member gets its own instance of this template, a plain function whose address Lua can
    // store. Lua passes it nothing but the state, so the host comes from LuaHost::current(), and
    // no host means failure instead of a null call.
    try {
        LuaHost* host = LuaHost::current();
        if (!host)
            return failure(state, "fatal exception");
        return (host->*Member)(state);
    } catch (...) {
        return failure(state, "fatal exception");
    }
}

struct Registration {
    const char* name;
    lua_CFunction function;
};

// The names are the globals a script sees. A member of LuaHost can be called from a script only
// once it has an entry here.
const Registration FUNCTIONS[] = {
    {"abortMove", function<&LuaHost::abortMove>},
    {"beginMove", function<&LuaHost::beginMove>},
    {"buyUnit", function<&LuaHost::buyUnit>},
    {"changeMoveSize", function<&LuaHost::changeMoveSize>},
    {"deployUnit", function<&LuaHost::deployUnit>},
    {"endAction", function<&LuaHost::endAction>},
    {"endMove", function<&LuaHost::endMove>},
    {"getGameMap", function<&LuaHost::getGameMap>},
    {"getMoveableUnits", function<&LuaHost::getMoveableUnits>},
    {"getUnitCost", function<&LuaHost::getUnitCost>},
    {"joinGame", function<&LuaHost::joinGame>},
    {"killAttacker", function<&LuaHost::killAttacker>},
    {"killDefender", function<&LuaHost::killDefender>},
    {"leaveGame", function<&LuaHost::leaveGame>},
    {"moveTo", function<&LuaHost::moveTo>},
    {"newGame", function<&LuaHost::newGame>},
    {"printDebug", function<&LuaHost::printDebug>},
    {"quitGame", function<&LuaHost::quitGame>},
    {"recallUnit", function<&LuaHost::recallUnit>},
    {"sellUnit", function<&LuaHost::sellUnit>},
    {"sleep", function<&LuaHost::sleep>},
    {"withdrawUnit", function<&LuaHost::withdrawUnit>},
};

} // namespace

// lua_setfield pops the closure it stores, so the stack ends as it began. A global that already
// has one of these names is replaced.
void LuaState::registerLuaFunctions(lua_State* state)
{
    for (const Registration& registration : FUNCTIONS) {
        lua_pushcclosure(state, registration.function, 0);
        lua_setfield(state, LUA_GLOBALSINDEX, registration.name);
    }
}

int LuaHost::abortMove(lua_State* state)
{
    return moveStep<client::AbortMoveRequest, client::AbortMoveResponse>(*this, state);
}

int LuaHost::beginMove(lua_State* state)
{
    if (lua_gettop(state) != 1 || !lua_isnumber(state, 1))
        return failure(state, "bad args");
    const auto id = toId(state, 1);
    if (!id)
        return failure(state, "bad id");
    const auto response
        = ask<client::BeginMoveResponse>(*this, std::make_unique<client::BeginMoveRequest>(UnitId(*id)));
    // A refusal is a single nil without a text, so a script can tell it from bad arguments by the
    // missing second result.
    if (!response) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushnumber(state, response->getUnitMoveId().value());
    return 1;
}

int LuaHost::buyUnit(lua_State* state)
{
    return trade<client::BuyUnitRequest, client::BuyUnitResponse>(*this, state, "BuyUnit failed");
}

// Answers true or false once the arguments are valid. The size, unlike the id, is signed and may
// be 0 or negative.
int LuaHost::changeMoveSize(lua_State* state)
{
    if (lua_gettop(state) != 2 || !lua_isnumber(state, 1) || !lua_isnumber(state, 2))
        return failure(state, "bad args");
    const auto id = toId(state, 1);
    if (!id)
        return failure(state, "bad id");
    // The limits are those of int32_t, which makes the cast below well defined; -3.7 is sent as
    // -3.
    const auto size = truncated(state, 2, -2147483648.0, 2147483647.0);
    if (!size)
        return failure(state, "bad size");
    return pushBoolean(state, accepted<client::ChangeMoveSizeResponse, client::ChangeMoveSizeRequest>(
                                  *this, UnitMoveId(*id), static_cast<int32_t>(*size)));
}

int LuaHost::deployUnit(lua_State* state)
{
    return place<client::DeployUnitRequest, client::DeployUnitResponse>(*this, state, "DeployUnit failed");
}

int LuaHost::endAction(lua_State* state)
{
    return plain<client::EndActionRequest, client::EndActionResponse>(*this, state, "EndAction failed");
}

int LuaHost::endMove(lua_State* state)
{
    return moveStep<client::EndMoveRequest, client::EndMoveResponse>(*this, state);
}

int LuaHost::joinGame(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 1)
        return failure(state, "bad args");
    // All arguments are checked before the first is converted, so one wrong type rejects the whole
    // call.
    for (int i = 1; i <= count; ++i)
        if (!lua_isstring(state, i))
            return failure(state, "bad args");
    auto request = std::make_unique<client::JoinGameRequest>();
    // A second list is needed because the request is moved into ask and can't be read afterwards.
    // Both keep the order of the arguments, and a nation named twice is added twice.
    std::vector<NationId> nations;
    for (int i = 1; i <= count; ++i) {
        const auto code = toText(state, i);
        if (!code)
            return failure(state, "bad string");
        const NationId& nation = NationNameTable::instance().toId(*code);
        request->addNation(nation);
        nations.push_back(nation);
    }
    if (!ask<client::JoinGameResponse>(*this, std::move(request)))
        return failure(state, "JoinGame failed");
    // Reached only when the server accepted the join, so a refused one leaves the host's nations
    // as they were.
    setNations(nations);
    return pushBoolean(state, true);
}

int LuaHost::killAttacker(lua_State* state)
{
    return kill<client::KillAttackerRequest, client::KillAttackerResponse>(*this, state, "KillAttacker failed");
}

int LuaHost::killDefender(lua_State* state)
{
    return kill<client::KillDefenderRequest, client::KillDefenderResponse>(*this, state, "KillDefender failed");
}

int LuaHost::leaveGame(lua_State* state)
{
    // The nations are cleared only after the server has agreed; when leaving fails, the host keeps
    // them and the script may try again.
    if (!accepted<client::LeaveGameResponse, client::LeaveGameRequest>(*this))
        return failure(state, "LeaveGame failed");
    clearNations();
    return pushBoolean(state, true);
}

int LuaHost::moveTo(lua_State* state)
{
    // The territory may be given as a number, since lua_isstring accepts one; it is then looked up
    // by its text.
    if (lua_gettop(state) != 2 || !lua_isnumber(state, 1) || !lua_isstring(state, 2))
        return failure(state, "bad args");
    const auto id = toId(state, 1);
    if (!id)
        return failure(state, "bad id");
    const auto code = toText(state, 2);
    if (!code)
        return failure(state, "bad string");
    const TerritoryId& territory = TerritoryNameTable::instance().toId(*code);
    return pushBoolean(state, accepted<client::MoveToTerritoryResponse, client::MoveToTerritoryRequest>(
                                  *this, UnitMoveId(*id), territory));
}

int LuaHost::newGame(lua_State* state)
{
    return plain<client::NewGameRequest, client::NewGameResponse>(*this, state, "NewGame failed");
}

// On the debug output, which whoever started the robot does not read. Nothing here may own
// memory: a Lua error inside tostring passes straight out to the script.
int LuaHost::printDebug(lua_State* state)
{
    // Counted before tostring is pushed, which would otherwise be taken for one more argument.
    const int count = lua_gettop(state);
    lua_getfield(state, LUA_GLOBALSINDEX, "tostring");
    for (int i = 1; i <= count; ++i) {
        // lua_call removes the function it calls, so a copy is used and the original stays on top
        // for the next round.
        lua_pushvalue(state, -1);
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        // The pointer belongs to the Lua string on the stack, so the text is written before the
        // pop below.
        const char* text = lua_tostring(state, -1);
        // A script may replace the global tostring; one that returns a table or nil ends the call
        // here. What was written for earlier arguments is flushed and stays without a line end.
        if (!text) {
            std::fflush(stderr);
            return failure(state, "'tostring' must return a string");
        }
        // Tabs go between the values only: printDebug(1, "a") writes 1, a tab, a and the line end.
        if (i > 1)
            std::fputs("\t", stderr);
        std::fputs(text, stderr);
        lua_pop(state, 1);
    }
    std::fputs("\n", stderr);
    std::fflush(stderr);
    return 0;
}

int LuaHost::quitGame(lua_State* state)
{
    return plain<client::QuitGameRequest, client::QuitGameResponse>(*this, state, "QuitGame failed");
}

int LuaHost::recallUnit(lua_State* state)
{
    return place<client::RecallUnitRequest, client::RecallUnitResponse>(*this, state, "RecallUnit failed");
}

int LuaHost::sellUnit(lua_State* state)
{
    return trade<client::SellUnitRequest, client::SellUnitResponse>(*this, state, "SellUnit failed");
}

// Waits in whole seconds: 1.9 waits for 1, and 0 is allowed because toUnsigned, unlike toId,
// accepts it. Negative numbers, NaN and anything above 4294967295 are "bad number". The script
// does not go on until the wait has ended.
int LuaHost::sleep(lua_State* state)
{
    if (lua_gettop(state) != 1)
        return failure(state, "bad args");
    if (!lua_isnumber(state, 1))
        return failure(state, "bad number");
    const auto seconds = toUnsigned(state, 1);
    if (!seconds)
        return failure(state, "bad number");
    return m_process.sleep(*seconds) ? pushBoolean(state, true) : failure(state, "sleep interrupted");
}

int LuaHost::withdrawUnit(lua_State* state)
{
    if (lua_gettop(state) != 2 || !lua_isstring(state, 1) || !lua_isnumber(state, 2))
        return failure(state, "bad args");
    const auto code = toText(state, 1);
    if (!code)
        return failure(state, "bad string");
    // Looked up before the id is checked, the other way round than in kill: an unknown territory
    // is answered with "fatal exception" even when the id is bad too.
    const TerritoryId& site = TerritoryNameTable::instance().toId(*code);
    const auto id = toId(state, 2);
    if (!id)
        return failure(state, "bad id");
    // Each call asks for one unit of the stack, so withdrawing three takes three calls. A refusal
    // is false without a text.
    return pushBoolean(state, accepted<client::WithdrawUnitResponse, client::WithdrawUnitRequest>(
                                  *this, site, UnitId(*id), uint32_t{1}));
}

} // namespace robot
