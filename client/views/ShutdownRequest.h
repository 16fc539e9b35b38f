#pragma once

#include "client/views/EmptyViewRequest.h"

namespace client {

// The client ends, whatever it shows.
class ShutdownRequest final : public EmptyViewRequest<ViewRequestId::SHUTDOWN> {};

} // namespace client
