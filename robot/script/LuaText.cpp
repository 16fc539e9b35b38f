/*
 * Turns a Lua stack value into a C++ string, whatever its type.
 */
#include "LuaText.h"

#include <lua.hpp>

namespace robot {

std::string textOf(lua_State* state, int index)
{
    size_t length = 0;
    if (lua_isstring(state, index)) {
        // Converts a number in place on the stack; the length keeps embedded zeros.
        const char* text = lua_tolstring(state, index, &length);
        return std::string(text, length);
    }
    return std::string("(") + luaL_typename(state, index) + ")";
}

} // namespace robot
