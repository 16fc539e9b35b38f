#pragma once

#include "platform/Tags.h"

#include <cstdint>
#include <vector>

// A growable list of attributes that always ends with (TAG_DONE, 0), so that it can be handed on
// at any moment. Pairs stay in the order added; nothing is checked or merged.
class TagList {
public:
    // The terminator alone, with room for 20 entries. Throws std::bad_alloc.
    TagList();

    // The pair takes the terminator's place and a new terminator follows. Throws std::bad_alloc.
    void add(uint32_t tag, uintptr_t data);
    template <typename T>
    void add(uint32_t tag, T* address)
    {
        add(tag, reinterpret_cast<uintptr_t>(address));
    }

    // The first entry of the whole list, terminator included; valid until the next add.
    const TagItem* getTags() const noexcept { return m_items.data(); }

private:
    std::vector<TagItem> m_items;
};
