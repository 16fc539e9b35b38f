#pragma once

#include "foundation/ids/NationId.h"
#include "robot/script/CodeTable.h"

namespace robot {

// The script codes of the nations.
class NationNameTable : public CodeTable<NationId> {
public:
    NationNameTable();

    // The one table the whole program shares.
    static const NationNameTable& instance();
};

} // namespace robot
