#pragma once

#include <cstdint>

namespace platform {

// Fills the word from the system's entropy source (getrandom); false when fewer than its four
// bytes could be had.
bool readEntropy(uint32_t& word) noexcept;

} // namespace platform
