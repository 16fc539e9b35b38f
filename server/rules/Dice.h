#pragma once

#include <cstdint>
#include <functional>

// The server's one source of chance: a six-sided die over a Mersenne Twister (MT19937).
class Dice {
public:
    // One 32-bit generator output per call.
    using Generator = std::function<uint32_t()>;

    // Seeded once from the system's entropy; throws std::bad_alloc when no seed can be had.
    Dice();
    // Seeded with this word by the standard MT19937 seeding.
    explicit Dice(uint32_t seed);
    // Rolls from the given outputs (tests script them).
    explicit Dice(Generator generator);

    // The next die, 1 to 6.
    uint32_t roll();

    // The face one generator output shows: its top 10 bits modulo 6, plus 1.
    static uint32_t face(uint32_t output);

private:
    Generator m_generator;
};
