#pragma once

#include <cstdint>

// A failure of a local client's connection: 57, the client has disconnected or gone.
class port_error {
public:
    static constexpr int32_t NOT_CONNECTED = 57;

    explicit port_error(int32_t error) noexcept : m_error(error) {}
    int32_t getError() const noexcept { return m_error; }

private:
    int32_t m_error;
};
