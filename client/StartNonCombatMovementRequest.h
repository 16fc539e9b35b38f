#pragma once

#include "client/EmptyViewRequest.h"

// The non-combat movement phase begins.
class StartNonCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::START_NON_COMBAT_MOVEMENT> {};
