#pragma once

#include "client/EmptyViewRequest.h"

// The game view ends.
class CloseViewRequest final : public EmptyViewRequest<ViewRequestId::CLOSE_VIEW> {};
