#pragma once

// Tag lists: pairs of a tag and a pointer-sized value, ended by TAG_DONE. A value is a number, a
// boolean or an address, as the tag demands, so an address always fits whole.

#include <cstdint>

// The tag that ends every tag list (TAG_END is the same tag).
constexpr uint32_t TAG_DONE = 0;
constexpr uint32_t TAG_END = 0;
// This pair is passed over.
constexpr uint32_t TAG_IGNORE = 1;
// The list goes on at the tag list whose address is the value; this pair holds nothing else.
constexpr uint32_t TAG_MORE = 2;
// This pair and the value's number of pairs after it are passed over.
constexpr uint32_t TAG_SKIP = 3;
// The first tag of the attributes that classes and programs define themselves.
constexpr uint32_t TAG_USER = 0x80000000u;

// One attribute: its tag and its value.
struct TagItem {
    uint32_t ti_Tag;
    uintptr_t ti_Data;
};
