#pragma once

#include "client/requests/GameMasterRequest.h"

#include <cstdint>

namespace client {

// A chat text too long to send: its document would have size() bytes, more than limit().
class chat_too_long {
public:
    explicit chat_too_long(uint32_t size) noexcept
        : m_size(size)
    {
    }

    uint32_t size() const noexcept { return m_size; }
    uint32_t limit() const noexcept { return GameMasterRequest::MAX_DOCUMENT_BYTES; }

private:
    uint32_t m_size;
};

} // namespace client
