#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The non-combat movement phase begins.
class StartNonCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::START_NON_COMBAT_MOVEMENT> {};

} // namespace client
