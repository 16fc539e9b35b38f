#pragma once

#include "client/DeployableUnitsRequest.h"

namespace client {

// The placement of new units begins with the units still to place.
class StartUnitDeploymentRequest final : public DeployableUnitsRequest<ViewRequestId::START_UNIT_DEPLOYMENT> {};

} // namespace client
