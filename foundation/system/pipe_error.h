#pragma once

#include <cstdint>

// A read from a pipe failed; carries the system's error number.
class pipe_error {
public:
    explicit pipe_error(int32_t code) noexcept
        : m_code(code)
    {
    }
    int32_t getCode() const noexcept { return m_code; }

private:
    int32_t m_code;
};
