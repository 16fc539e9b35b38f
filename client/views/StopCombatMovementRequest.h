#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The combat movement phase ends.
class StopCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::STOP_COMBAT_MOVEMENT> {};

} // namespace client
