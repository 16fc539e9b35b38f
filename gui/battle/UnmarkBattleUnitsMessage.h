#pragma once

#include "foundation/texts/Messenger.h"

// The marks of a battle board's rows are to be cleared: the pointer left the row, or the rows
// of a list changed.
class UnmarkBattleUnitsMessage final : public MessengerMessage {
};
