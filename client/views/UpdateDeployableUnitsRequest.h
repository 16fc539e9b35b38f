#pragma once

#include "client/views/DeployableUnitsRequest.h"

namespace client {

// The units still to place after a placement or a recall.
class UpdateDeployableUnitsRequest final : public DeployableUnitsRequest<ViewRequestId::UPDATE_DEPLOYABLE_UNITS> {};

} // namespace client
