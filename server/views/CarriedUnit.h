#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The item form of a stack of units named by type, nation and count, under the element NAME.
template <const char* NAME>
class CarriedUnit : public ViewItem<NAME, UnitType, NationId, uint32_t> {
public:
    using ViewItem<NAME, UnitType, NationId, uint32_t>::ViewItem;

    bool isLike(const UnitType& type, const NationId& nation) const
    {
        return this->template field<UnitType>() == type && this->template field<NationId>() == nation;
    }
    void addCount(uint32_t count) { this->template field<uint32_t>() += count; }
};

// Adds the units to the first item of their type and nation, or appends an item for them.
template <typename List>
void addMerged(List& list, const UnitType& type, const NationId& nation, uint32_t count)
{
    auto* like = list.findFirst([&](const auto& item) { return item.isLike(type, nation); });
    if (like)
        like->addCount(count);
    else
        list.add(typename List::Entry(type, nation, count));
}
