#include "server/rules/Dice.h"

#include "platform/Entropy.h"

#include <new>
#include <random>

namespace {

uint32_t entropySeed()
{
    uint32_t seed = 0;
    if (!platform::readEntropy(seed))
        throw std::bad_alloc();
    return seed;
}

} // namespace

Dice::Dice() : Dice(entropySeed())
{
}

Dice::Dice(uint32_t seed)
    : m_generator([generator = std::mt19937(seed)]() mutable { return static_cast<uint32_t>(generator()); })
{
}

Dice::Dice(Generator generator) : m_generator(std::move(generator))
{
}

uint32_t Dice::roll()
{
    return face(m_generator());
}

uint32_t Dice::face(uint32_t output)
{
    // The small-range mapping of the dice of old: divide by 2^22, then take the rest modulo 6.
    return (output >> 22) % 6 + 1;
}
