/*
 * Keeps the list terminated even when growing it throws, because add appends the new terminator
 * before overwriting the old.
 */
#include "TagList.h"

#include <cstddef>

namespace {

constexpr size_t INITIAL_ROOM = 20;

} // namespace

TagList::TagList()
{
    m_items.reserve(INITIAL_ROOM);
    m_items.push_back(TagItem{TAG_DONE, 0});
}

void TagList::add(uint32_t tag, uintptr_t data)
{
    m_items.push_back(TagItem{TAG_DONE, 0});
    m_items[m_items.size() - 2] = TagItem{tag, data};
}
