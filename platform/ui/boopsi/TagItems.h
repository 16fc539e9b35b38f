#pragma once

// Reading tag lists as classes see them: TAG_IGNORE and TAG_SKIP pass pairs over, TAG_MORE goes
// on in another list, TAG_DONE ends. A null list is an empty one.

#include "platform/Tags.h"

namespace ui {

// The next pair that carries an attribute, from *state on; *state moves past it. Null at the
// end, and from then on.
const TagItem* nextTagItem(const TagItem** state) noexcept;
// The first pair of the tag, or null.
const TagItem* findTagItem(uint32_t tag, const TagItem* list) noexcept;
// The value of the first pair of the tag, or fallback when there is none.
uintptr_t getTagData(uint32_t tag, uintptr_t fallback, const TagItem* list) noexcept;
// A list of its own holding the pairs that carry attributes, in order, ended by TAG_DONE: it does
// not point into the original. Null when no memory is left. Free it with freeTagItems.
TagItem* cloneTagItems(const TagItem* list) noexcept;
// Frees a list from cloneTagItems; null is ignored.
void freeTagItems(TagItem* list) noexcept;

} // namespace ui
