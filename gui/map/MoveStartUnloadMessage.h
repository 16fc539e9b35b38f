#pragma once

#include "foundation/texts/Messenger.h"

// The player starts unloading the chosen transport.
class MoveStartUnloadMessage final : public MessengerMessage {
};
