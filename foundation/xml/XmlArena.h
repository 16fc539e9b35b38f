#pragma once

#include <cstddef>
#include <memory_resource>

// The memory of one document tree: handed out in order and freed all at once when the tree
// ends. Its blocks come from a small cache of the calling thread and go back to the cache of the
// thread that ends the tree, so parsing one document after another reuses the same few blocks.
class XmlArena : public std::pmr::monotonic_buffer_resource {
public:
    // firstBlock: the bytes of the first block (later ones grow as they must).
    explicit XmlArena(size_t firstBlock);
};
