#pragma once

#include <cstdint>

// A failure of a TCP connection, carrying an error number: the system's own (errno), or one of
// the two numbers the transport chooses itself.
class socket_error {
public:
    // The connection is not open, or the peer has closed it (the socket is then closed).
    static constexpr int32_t NOT_CONNECTED = 57;
    // A buffer of no size was given, or an arriving frame is longer than the receiving buffer.
    static constexpr int32_t NO_BUFFER_SPACE = 55;

    explicit socket_error(int32_t error) noexcept : m_error(error) {}
    int32_t getError() const noexcept { return m_error; }

private:
    int32_t m_error;
};
