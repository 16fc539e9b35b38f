#pragma once

#include <cstdint>

namespace platform {

// A fixed set of descriptors 0 to 255, eight 32-bit words: descriptor d is bit (d mod 32) of
// word (d div 32). Descriptors outside the range are never members: adding one does nothing.
class DescriptorSet {
public:
    static constexpr int SIZE = 256;

    void add(int fd) noexcept
    {
        if (inRange(fd))
            m_words[fd / 32] |= bit(fd);
    }
    void remove(int fd) noexcept
    {
        if (inRange(fd))
            m_words[fd / 32] &= ~bit(fd);
    }
    bool contains(int fd) const noexcept { return inRange(fd) && (m_words[fd / 32] & bit(fd)) != 0; }
    void clear() noexcept
    {
        for (auto& word : m_words)
            word = 0;
    }
    // One more than the highest member; 0 for an empty set.
    int end() const noexcept
    {
        for (int fd = SIZE - 1; fd >= 0; --fd)
            if (contains(fd))
                return fd + 1;
        return 0;
    }

private:
    static bool inRange(int fd) noexcept { return fd >= 0 && fd < SIZE; }
    static uint32_t bit(int fd) noexcept { return uint32_t{1} << (fd % 32); }

    uint32_t m_words[SIZE / 32] = {};
};

} // namespace platform
