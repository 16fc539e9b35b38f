#pragma once

#include "foundation/texts/Messenger.h"

// The player cancels the withdrawal from a battle.
class AbortWithdrawalMessage final : public MessengerMessage {
};
