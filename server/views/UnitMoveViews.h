#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitMoveId.h"
#include "server/views/CarriedUnit.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

// What the views of both movement phases share: a move's path, the units it carries and the
// removal of a move from the clients' maps.

namespace move_views {
// The territories of the path in order, the start first; always written.
using Path = AlwaysWrittenList<view_names::PATH_LIST, TerritoryId>;
using CargoUnit = CarriedUnit<view_names::UNIT>;
using CargoList = ListIfAny<view_names::CARGO_LIST, CargoUnit>;
} // namespace move_views

// A move leaves the clients' maps, found by its UnitMoveId.
class RemoveUnitMoveRequest : public ViewKind<ViewRequestId::REMOVE_UNIT_MOVE, UnitMoveId> {
public:
    using ViewKind::ViewKind;
};
