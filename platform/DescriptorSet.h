#pragma once

#include <bit>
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
        for (int word = WORDS - 1; word >= 0; --word)
            if (m_words[word] != 0)
                return word * 32 + 32 - std::countl_zero(m_words[word]);
        return 0;
    }

private:
    static bool inRange(int fd) noexcept { return fd >= 0 && fd < SIZE; }
    static uint32_t bit(int fd) noexcept { return uint32_t{1} << (fd % 32); }

    static constexpr int WORDS = SIZE / 32;

    uint32_t m_words[WORDS] = {};
};

} // namespace platform
