#pragma once

#include "client/EmptyViewRequest.h"

// The client ends, whatever it shows.
class ShutdownRequest final : public EmptyViewRequest<ViewRequestId::SHUTDOWN> {};
