#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A set of descriptors, as many as the process may hold, in 32-bit words: descriptor d is bit
// (d mod 32) of word (d div 32). The words grow as higher descriptors are added and are kept
// when the set is cleared, so that a set copied into another of its size allocates nothing.
// Negative descriptors are never members: adding one does nothing.
class DescriptorSet {
public:
    // Throws std::bad_alloc.
    void add(int fd)
    {
        if (fd < 0)
            return;
        const size_t word = static_cast<size_t>(fd) / 32;
        if (word >= m_words.size())
            m_words.resize(word + 1, 0);
        m_words[word] |= bit(fd);
    }
    void remove(int fd) noexcept
    {
        if (inRange(fd))
            m_words[static_cast<size_t>(fd) / 32] &= ~bit(fd);
    }
    bool contains(int fd) const noexcept
    {
        return inRange(fd) && (m_words[static_cast<size_t>(fd) / 32] & bit(fd)) != 0;
    }
    void clear() noexcept
    {
        for (auto& word : m_words)
            word = 0;
    }
    // One more than the highest member; 0 for an empty set.
    int end() const noexcept
    {
        for (size_t word = m_words.size(); word-- > 0;)
            if (m_words[word] != 0)
                return static_cast<int>(word * 32 + 32) - std::countl_zero(m_words[word]);
        return 0;
    }

private:
    bool inRange(int fd) const noexcept { return fd >= 0 && static_cast<size_t>(fd) / 32 < m_words.size(); }
    static uint32_t bit(int fd) noexcept { return uint32_t{1} << (fd % 32); }

    std::vector<uint32_t> m_words;
};

} // namespace platform
