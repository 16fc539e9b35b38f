#pragma once

// The tag pairs the layer's call recorder keeps, and the reads of them the toolkit tests share.

#include "platform/ui/testing/CallRecorder.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace test {

using Pairs = std::vector<std::pair<uint32_t, uintptr_t>>;

// A pointer as the word a tag carries.
inline uintptr_t address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// The tags of every setGadgetAttrs call, in order.
inline std::vector<Pairs> setTags(const ui::testing::CallRecorder& recorder)
{
    std::vector<Pairs> lists;
    for (const ui::testing::RecordedCall& call : recorder.callsNamed("setGadgetAttrs"))
        lists.push_back(call.tags);
    return lists;
}

} // namespace test
