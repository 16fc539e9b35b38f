#pragma once

#include <cstdint>
#include <limits>

// Counts and money never go below 0: a larger subtrahend leaves 0.
inline uint32_t subtractSaturating(uint32_t from, uint32_t amount)
{
    return amount > from ? 0 : from - amount;
}

// Money never wraps past the largest amount 32 bits hold: a larger sum stops there.
inline uint32_t addSaturating(uint32_t to, uint32_t amount)
{
    return amount > std::numeric_limits<uint32_t>::max() - to ? std::numeric_limits<uint32_t>::max() : to + amount;
}
