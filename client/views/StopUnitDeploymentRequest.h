#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The placement of new units ends.
class StopUnitDeploymentRequest final : public EmptyViewRequest<ViewRequestId::STOP_UNIT_DEPLOYMENT> {};

} // namespace client
