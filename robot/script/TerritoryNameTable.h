#pragma once

#include "foundation/ids/TerritoryId.h"
#include "robot/script/CodeTable.h"

namespace robot {

// The script codes of the territories of the map (every one that has a border).
class TerritoryNameTable : public CodeTable<TerritoryId> {
public:
    TerritoryNameTable();

    // The one table the whole program shares.
    static const TerritoryNameTable& instance();
};

} // namespace robot
