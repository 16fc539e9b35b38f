#pragma once

#include "robot/script/NationNameTable.h"
#include "robot/script/TerritoryNameTable.h"
#include "robot/script/UnitTypeNameTable.h"

struct lua_State;

namespace robot {

// The interpreter the user's script runs in, with the whole standard library and the robot's
// functions, and the code tables the script callbacks use.
class LuaState {
public:
    // Throws std::bad_alloc when no interpreter can be made.
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Stores each of the robot's functions under its name among the globals.
    static void registerLuaFunctions(lua_State* state);

protected:
    lua_State* m_state;
    NationNameTable m_nationCodes;
    UnitTypeNameTable m_unitTypeCodes;
    TerritoryNameTable m_territoryCodes;
};

} // namespace robot
