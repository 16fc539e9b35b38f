#pragma once

#include "foundation/NationId.h"
#include "foundation/UnitType.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The item form of a stack of units named by type, nation and count, under the element NAME.
template <const char* NAME>
using CarriedUnit = ViewItem<NAME, UnitType, NationId, uint32_t>;
