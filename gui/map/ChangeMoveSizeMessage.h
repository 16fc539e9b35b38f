#pragma once

#include "foundation/texts/Messenger.h"

#include <cstdint>

// The player asks for one unit more (+1) or less (-1) in the current move.
class ChangeMoveSizeMessage final : public MessengerMessage {
public:
    explicit ChangeMoveSizeMessage(int32_t value) noexcept
        : m_value(value)
    {
    }

    int32_t getValue() const noexcept { return m_value; }

private:
    int32_t m_value;
};
