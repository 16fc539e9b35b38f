#pragma once

#include "client/EmptyViewRequest.h"

// The combat phase ends.
class StopCombatRequest final : public EmptyViewRequest<ViewRequestId::STOP_COMBAT> {};
