#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The non-combat movement phase ends.
class StopNonCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::STOP_NON_COMBAT_MOVEMENT> {};

} // namespace client
