#include "LuaState.h"

#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <new>

namespace robot {

namespace {

// An error outside any protected call: the interpreter cannot go on. The robot ends at once with
// its failure code; the state is not closed, since it is in the middle of the error.
int panic(lua_State*)
{
    platform::debugPrint("Lua panic");
    std::fflush(stdout);
    std::_Exit(20);
}

} // namespace

LuaState::LuaState()
    : m_state(luaL_newstate())
{
    if (!m_state)
        throw std::bad_alloc();
    lua_atpanic(m_state, panic);
    luaL_openlibs(m_state);
    registerLuaFunctions(m_state);
}

LuaState::~LuaState()
{
    lua_close(m_state);
}

} // namespace robot
