#pragma once

#include "foundation/texts/Messenger.h"

// The client has lost or closed its connection to the server.
class ClientDisconnectedMessage final : public MessengerMessage {
};
