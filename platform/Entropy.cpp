/*
 * Draws one word from getrandom, restarting interrupted calls and treating a short result as
 * failure.
 */
#include "Entropy.h"

#include "Posix.h"

#include <sys/random.h>

namespace platform {

bool readEntropy(uint32_t& word) noexcept
{
    const ssize_t got = retryOnInterrupt([&] { return ::getrandom(&word, sizeof word, 0); });
    return got == static_cast<ssize_t>(sizeof word);
}

} // namespace platform
