#pragma once

#include <memory>

class Dice;

// The dice Zel-Server rolls: seeded with the number in ZEL_DICE_SEED (so a test can replay a
// game), from the system's entropy when the variable is unset or empty. seedText is the
// variable's value, or none. Throws std::invalid_argument when the value is not a decimal number
// of 32 bits, std::bad_alloc.
std::unique_ptr<Dice> programDice(const char* seedText);
