#pragma once

#include "client/EmptyViewRequest.h"

// The non-combat movement phase ends.
class StopNonCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::STOP_NON_COMBAT_MOVEMENT> {};
