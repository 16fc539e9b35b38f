#pragma once

#include "foundation/texts/Messenger.h"

// The player cancels the current move.
class AbortMoveMessage final : public MessengerMessage {
};
