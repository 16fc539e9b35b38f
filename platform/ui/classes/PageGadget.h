#pragma once

// "page.gadget": pages (layouts) in one place, the current one shown. Each page gets the group's
// box; the group asks for the largest of its pages' sizes. Pages added are owned by the group.

#include <cstdint>

namespace ui {

constexpr const char* PAGE_CLASS_NAME = "page.gadget";

constexpr uint32_t PAGE_Add = 0x85007201;     // a page to add at the end
constexpr uint32_t PAGE_Current = 0x85007204; // the index of the page shown, 0 first; past the
                                              // last page: the last

} // namespace ui
