#pragma once

#include "foundation/texts/Messenger.h"

// The player starts a move of the chosen stack.
class MoveStartMessage final : public MessengerMessage {
};
