#include "XmlArena.h"

#include <array>
#include <new>

namespace {

// The blocks a thread keeps for its next trees.
class BlockCache {
public:
    static constexpr size_t KEPT = 4;

    ~BlockCache()
    {
        for (size_t i = 0; i < m_count; ++i)
            ::operator delete(m_blocks[i].start);
        m_count = 0;
        m_ended = true;
    }

    // The smallest kept block of at least the size, or null.
    void* take(size_t& bytes) noexcept
    {
        size_t best = m_count;
        for (size_t i = 0; i < m_count; ++i)
            if (m_blocks[i].size >= bytes && (best == m_count || m_blocks[i].size < m_blocks[best].size))
                best = i;
        if (best == m_count)
            return nullptr;
        const Block block = m_blocks[best];
        m_blocks[best] = m_blocks[--m_count];
        bytes = block.size;
        return block.start;
    }

    // Keeps the block; when the cache is full, in place of the smallest kept one if that is
    // smaller, so that the large blocks of large documents stay (a fresh one costs a page fault
    // for each page the tree touches). Returns the block to free, or null.
    void* keep(void* start, size_t bytes) noexcept
    {
        if (m_ended)
            return start;
        if (m_count < KEPT) {
            m_blocks[m_count++] = {start, bytes};
            return nullptr;
        }
        Block* smallest = &m_blocks[0];
        for (Block& block : m_blocks)
            if (block.size < smallest->size)
                smallest = &block;
        if (smallest->size >= bytes)
            return start;
        void* const evicted = smallest->start;
        *smallest = {start, bytes};
        return evicted;
    }

private:
    struct Block {
        void* start;
        size_t size;
    };
    std::array<Block, KEPT> m_blocks{};
    size_t m_count = 0;
    // A tree ended while its thread ends frees its blocks itself.
    bool m_ended = false;
};

thread_local BlockCache cache;

// The arenas' upstream: blocks come from the cache of the calling thread, or the heap. A block's
// size is recorded in front of it, since one from the cache may be larger than what was asked.
class CachedBlocks : public std::pmr::memory_resource {
private:
    static constexpr size_t HEADER = alignof(std::max_align_t);

    void* do_allocate(size_t bytes, size_t) override
    {
        size_t size = bytes + HEADER;
        void* start = cache.take(size);
        if (!start)
            start = ::operator new(size);
        *static_cast<size_t*>(start) = size;
        return static_cast<char*>(start) + HEADER;
    }

    void do_deallocate(void* block, size_t, size_t) override
    {
        void* start = static_cast<char*>(block) - HEADER;
        if (void* unkept = cache.keep(start, *static_cast<size_t*>(start)))
            ::operator delete(unkept);
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

std::pmr::memory_resource* cachedBlocks()
{
    // Never ended: a tree may outlive every static of the program.
    static auto* const blocks = new CachedBlocks;
    return blocks;
}

} // namespace

XmlArena::XmlArena(size_t firstBlock)
    : std::pmr::monotonic_buffer_resource(firstBlock, cachedBlocks())
{
}
