#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The game begins: every territory's markers are reset.
class StartGameRequest final : public EmptyViewRequest<ViewRequestId::START_GAME> {};

} // namespace client
