#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/CarriedUnit.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The placement tool: the bought units still to place and the units placed in each territory.

namespace deployment_views {
using DeployableUnit = CarriedUnit<view_names::UNIT>;
using Deployable = AlwaysWrittenList<view_names::DEPLOYABLE, DeployableUnit>;
// Units of one type and nation placed in one territory, with their combat target.
using DeployedUnit = ViewItem<view_names::UNIT, UnitType, NationId, uint32_t, CombatTarget, TerritoryId>;
using Deployed = AlwaysWrittenList<view_names::DEPLOYED, DeployedUnit>;

// The units still to place, under "Deployable".
template <const ViewRequestId& ID>
class DeployableView : public ViewKind<ID, Deployable> {
public:
    using Unit = DeployableUnit;

    DeployableView() : ViewKind<ID, Deployable>(Deployable()) {}
    void addUnit(const UnitType& type, const NationId& nation, uint32_t count)
    {
        this->template field<Deployable>().add(Unit(type, nation, count));
    }
};
} // namespace deployment_views

// Opens the placement tool with the units to place.
class StartUnitDeploymentRequest : public deployment_views::DeployableView<ViewRequestId::START_UNIT_DEPLOYMENT> {};

// The units still to place after a placement or recall.
class UpdateDeployableUnitsRequest : public deployment_views::DeployableView<ViewRequestId::UPDATE_DEPLOYABLE_UNITS> {};

// The units placed so far.
class UpdateDeployedUnitsRequest
    : public ViewKind<ViewRequestId::UPDATE_DEPLOYED_UNITS, deployment_views::Deployed> {
public:
    using Unit = deployment_views::DeployedUnit;

    UpdateDeployedUnitsRequest() : ViewKind(deployment_views::Deployed()) {}
    void addUnit(const UnitType& type, const NationId& nation, uint32_t count, const CombatTarget& target,
                 const TerritoryId& territory)
    {
        field<deployment_views::Deployed>().add(Unit(type, nation, count, target, territory));
    }
};
