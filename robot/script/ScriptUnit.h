#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"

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
