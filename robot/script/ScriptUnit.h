#pragma once

#include "foundation/NationId.h"
#include "foundation/UnitId.h"
#include "foundation/UnitType.h"

#include <cstdint>

namespace robot {

// A unit stack as a script sees it: a table with the keys "id", "type", "owner" and "size".
struct ScriptUnit {
    UnitId id;
    UnitType type;
    NationId owner;
    int32_t size = 0;
};

} // namespace robot
