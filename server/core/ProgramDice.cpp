/*
 * Turns the seed text into dice: no text gives unseeded ones, a whole decimal number gives
 * repeatable ones.
 */
#include "server/core/ProgramDice.h"

#include "server/rules/Dice.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

std::unique_ptr<Dice> programDice(const char* seedText)
{
    if (!seedText || !*seedText)
        return std::make_unique<Dice>();
    const char* end = seedText + std::strlen(seedText);
    uint32_t seed = 0;
    const auto [stop, error] = std::from_chars(seedText, end, seed);
    // "12x" stops at the x, "-1" at its sign, and 4294967296 overflows: all throw.
    if (error != std::errc() || stop != end)
        throw std::invalid_argument("ZEL_DICE_SEED is not a decimal number from 0 to 4294967295");
    return std::make_unique<Dice>(seed);
}
