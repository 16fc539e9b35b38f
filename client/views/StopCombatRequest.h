#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The combat phase ends.
class StopCombatRequest final : public EmptyViewRequest<ViewRequestId::STOP_COMBAT> {};

} // namespace client
