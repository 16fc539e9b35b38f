#include "BroadcastChatRequest.h"

#include "client/requests/chat_too_long.h"
#include "foundation/containers/ByteBuffer.h"

namespace client {

// The escaped text decides the size, so the document itself is measured.
BroadcastChatRequest::BroadcastChatRequest(const std::string& text)
    : FieldRequest(text)
{
    const uint32_t size = format()->getLimit();
    if (size > MAX_DOCUMENT_BYTES)
        throw chat_too_long(size);
}

} // namespace client
