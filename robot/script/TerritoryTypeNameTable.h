#pragma once

#include "foundation/ids/TerritoryType.h"
#include "robot/script/CodeNames.h"

namespace robot {

// The script codes of the territory types, one way only.
class TerritoryTypeNameTable : public CodeNames<TerritoryType> {
public:
    TerritoryTypeNameTable();

    // The one table the whole program shares.
    static const TerritoryTypeNameTable& instance();
};

} // namespace robot
