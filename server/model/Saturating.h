#pragma once

#include <cstdint>

// Counts and money never go below 0: a larger subtrahend leaves 0.
inline uint32_t subtractSaturating(uint32_t from, uint32_t amount)
{
    return amount > from ? 0 : from - amount;
}
