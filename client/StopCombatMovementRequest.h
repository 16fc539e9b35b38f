#pragma once

#include "client/EmptyViewRequest.h"

// The combat movement phase ends.
class StopCombatMovementRequest final : public EmptyViewRequest<ViewRequestId::STOP_COMBAT_MOVEMENT> {};
