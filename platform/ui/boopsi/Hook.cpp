/*
 * Calls through a hook, treating a null hook like one without a function.
 */
#include "Hook.h"

namespace ui {

uintptr_t callHookPkt(Hook* hook, void* object, void* message)
{
    if (!hook || !hook->h_Entry)
        return 0;
    return hook->h_Entry(hook, object, message);
}

} // namespace ui
