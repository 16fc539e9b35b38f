#pragma once

// One table per class of the layer: for each attribute, how it is set, how it is read and what a
// change of it makes necessary. OM_NEW, OM_SET, OM_UPDATE and OM_GET all go through it.

#include "TagItems.h"

#include <cstdint>
#include <span>

namespace ui {

enum class Invalidates : uintptr_t { Nothing = 0, Redraw = 1, Relayout = 2 };

template <typename State>
struct Attribute {
    uint32_t tag;
    void (*set)(State& state, uintptr_t value); // null: it cannot be set
    uintptr_t (*get)(const State& state);       // null: it cannot be read
    Invalidates invalidates;
};

template <typename State>
const Attribute<State>* findAttribute(std::span<const Attribute<State>> table, uint32_t tag)
{
    for (const Attribute<State>& attribute : table) {
        if (attribute.tag == tag)
            return &attribute;
    }
    return nullptr;
}

// Applies the attributes of the table the tags name, in order; returns the most that the changes
// invalidate (an Invalidates value), 0 when none.
template <typename State>
uintptr_t applyAttributes(std::span<const Attribute<State>> table, State& state, const TagItem* tags)
{
    uintptr_t invalidated = 0;
    const TagItem* cursor = tags;
    while (const TagItem* item = nextTagItem(&cursor)) {
        const Attribute<State>* attribute = findAttribute(table, item->ti_Tag);
        if (!attribute || !attribute->set)
            continue;
        attribute->set(state, item->ti_Data);
        if (static_cast<uintptr_t>(attribute->invalidates) > invalidated)
            invalidated = static_cast<uintptr_t>(attribute->invalidates);
    }
    return invalidated;
}

// Stores the attribute's value; false when the table cannot read it.
template <typename State>
bool readAttribute(std::span<const Attribute<State>> table, const State& state, uint32_t tag,
                   uintptr_t* storage)
{
    const Attribute<State>* attribute = findAttribute(table, tag);
    if (!attribute || !attribute->get)
        return false;
    *storage = attribute->get(state);
    return true;
}

} // namespace ui
