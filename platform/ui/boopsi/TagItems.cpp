/*
 * Walks tag lists and copies them. The control tags are interpreted in nextTagItem alone; lookup
 * and copying loop over it, so they agree on which pairs count. A copy therefore holds plain pairs
 * only, however many lists the original was chained from.
 */
#include "TagItems.h"

#include "ApiCalls.h"
#include "ObjectStore.h"

#include <new>
#include <vector>

namespace ui {

const TagItem* nextTagItem(const TagItem** state) noexcept
{
    const TagItem* item = *state;
    while (item) {
        switch (item->ti_Tag) {
        case TAG_DONE:
            item = nullptr;
            break;
        case TAG_IGNORE:
            ++item;
            break;
        case TAG_MORE:
            // A null ti_Data ends the walk, through the loop's condition.
            item = reinterpret_cast<const TagItem*>(item->ti_Data);
            break;
        case TAG_SKIP:
            // Passes this pair and the ti_Data pairs behind it: with 2, the walk goes on three
            // pairs further.
            item += item->ti_Data + 1;
            break;
        default:
            *state = item + 1;
            return item;
        }
    }
    *state = nullptr;
    return nullptr;
}

const TagItem* findTagItem(uint32_t tag, const TagItem* list) noexcept
{
    const TagItem* state = list;
    while (const TagItem* item = nextTagItem(&state)) {
        if (item->ti_Tag == tag)
            return item;
    }
    return nullptr;
}

uintptr_t getTagData(uint32_t tag, uintptr_t fallback, const TagItem* list) noexcept
{
    const TagItem* item = findTagItem(tag, list);
    return item ? item->ti_Data : fallback;
}

TagItem* detail::copyTagItems(const TagItem* list) noexcept
{
    // The length is known only after the walk, so the pairs are gathered here first.
    std::vector<TagItem> pairs;
    try {
        const TagItem* state = list;
        while (const TagItem* item = nextTagItem(&state))
            pairs.push_back(*item);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto* copy = new (std::nothrow) TagItem[pairs.size() + 1];
    if (!copy)
        return nullptr;
    for (size_t i = 0; i < pairs.size(); ++i)
        copy[i] = pairs[i];
    // An empty or null list still yields this one pair, so null is left to mean no memory.
    copy[pairs.size()] = TagItem{TAG_DONE, 0};
    return copy;
}

TagItem* cloneTagItems(const TagItem* list) noexcept
{
    if (!detail::enterCall({.name = "cloneTagItems", .tags = list, .canFail = true}))
        return nullptr;
    return detail::copyTagItems(list);
}

void freeTagItems(TagItem* list) noexcept
{
    detail::enterCall({.name = "freeTagItems"});
    delete[] list;
}

} // namespace ui
