#pragma once

#include "foundation/ids/UnitType.h"
#include "robot/script/CodeTable.h"

namespace robot {

// The script codes of the unit types.
class UnitTypeNameTable : public CodeTable<UnitType> {
public:
    UnitTypeNameTable();

    // The one table the whole program shares.
    static const UnitTypeNameTable& instance();
};

} // namespace robot
