#pragma once

#include "foundation/texts/Messenger.h"

// Posts a message without fields under the key; it lives only for the call.
template <typename Message>
void postToolMessage(PublisherKey key)
{
    const Message message;
    Messenger::instance().post(key, message);
}
