#pragma once

// A hook: a function with two words of the caller's own. The function gets the hook itself, an
// object and a message, as the one who calls the hook defines them.

#include <cstdint>

namespace ui {

struct Hook {
    uintptr_t (*h_Entry)(Hook* hook, void* object, void* message);
    void* h_SubEntry;
    void* h_Data;
};

// Calls the hook's function; 0 for a hook without one.
uintptr_t callHookPkt(Hook* hook, void* object, void* message);

} // namespace ui
