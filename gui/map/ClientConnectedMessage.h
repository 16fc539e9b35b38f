#pragma once

#include "foundation/texts/Messenger.h"

// The client has connected to a server.
class ClientConnectedMessage final : public MessengerMessage {
};
