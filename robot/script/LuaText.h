#pragma once

#include <string>

struct lua_State;

namespace robot {

// The text of the value at the index: a string or a number as itself, any other value as its
// type's name in parentheses, such as "(nil)" or "(table)".
std::string textOf(lua_State* state, int index);

} // namespace robot
