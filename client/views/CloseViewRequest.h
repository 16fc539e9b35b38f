#pragma once

#include "client/EmptyViewRequest.h"

namespace client {

// The game view ends.
class CloseViewRequest final : public EmptyViewRequest<ViewRequestId::CLOSE_VIEW> {};

} // namespace client
