#pragma once

#include "foundation/ids/TerritoryId.h"

#include <cstdint>

// Catalog number of a land territory's short map label; loaded by TerritoryLabels::load.
class TerritoryLabelIds {
public:
    // 0 for a sea zone, an unknown territory or before the load.
    static uint32_t getTextId(TerritoryId territory);
};

// Catalog number of a land territory's full name; loaded by TerritoryLabels::load.
class TerritoryNameIds {
public:
    // 0 for a sea zone, an unknown territory or before the load.
    static uint32_t getTextId(TerritoryId territory);
};
