#pragma once

#include "foundation/ids/NationId.h"
#include "gui/toolkit/Box.h"

// The box at which a nation's capital marker is placed, loaded by TerritoryLabels::load.
class CapitalLabels {
public:
    // The all-zero box for a nation without an entry or before the load.
    static Box getBox(NationId nation);
};
