#pragma once

#include "foundation/texts/Messenger.h"

// The player ends the current move.
class EndMoveMessage final : public MessengerMessage {
};
