#pragma once

#include "foundation/texts/Messenger.h"

// The placement chooser has no unit type chosen any more.
class UnitsDeployedMessage final : public MessengerMessage {
};
