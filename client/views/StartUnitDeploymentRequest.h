#pragma once

#include "client/views/DeployableUnitsRequest.h"

namespace client {

// The placement of new units begins with the units still to place.
class StartUnitDeploymentRequest final : public DeployableUnitsRequest<ViewRequestId::START_UNIT_DEPLOYMENT> {};

} // namespace client
