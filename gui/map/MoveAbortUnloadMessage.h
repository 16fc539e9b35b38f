#pragma once

#include "foundation/texts/Messenger.h"

// The player gives up the unloading begun.
class MoveAbortUnloadMessage final : public MessengerMessage {
};
