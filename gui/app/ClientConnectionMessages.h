#pragma once

#include "foundation/texts/Messenger.h"

// Posted by the client core under its own key when a server connection is made and when it ends.
class ClientConnectedMessage : public MessengerMessage {
};

class ClientDisconnectedMessage : public MessengerMessage {
};
