#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The game view ends.
class CloseViewRequest final : public EmptyViewRequest<ViewRequestId::CLOSE_VIEW> {};

} // namespace client
