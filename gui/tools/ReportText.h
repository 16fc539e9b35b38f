#pragma once

#include <cstdint>
#include <string>

// A count of a report as the user reads it: the whole unsigned number, never cut to the
// toolkit's signed integers.
inline std::string reportNumber(uint32_t number)
{
    return std::to_string(number);
}
