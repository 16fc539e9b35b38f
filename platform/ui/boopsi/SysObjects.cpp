#include "SysObjects.h"

#include "ApiCalls.h"
#include "Hook.h"
#include "TagItems.h"

#include <new>

namespace ui {
namespace {

using HookEntry = uintptr_t (*)(Hook*, void*, void*);

Hook* makeHook(const TagItem* tags)
{
    auto* hook = new (std::nothrow) Hook{};
    if (!hook)
        return nullptr;
    hook->h_Entry = reinterpret_cast<HookEntry>(getTagData(ASOHOOK_Entry, 0, tags));
    hook->h_SubEntry = reinterpret_cast<void*>(getTagData(ASOHOOK_Subentry, 0, tags));
    hook->h_Data = reinterpret_cast<void*>(getTagData(ASOHOOK_Data, 0, tags));
    return hook;
}

} // namespace

void* allocSysObject(uint32_t type, const TagItem* tags)
{
    if (!detail::enterCall({.name = "allocSysObject", .method = type, .tags = tags, .canFail = true}))
        return nullptr;
    return type == ASOT_HOOK ? makeHook(tags) : nullptr;
}

void freeSysObject(uint32_t type, void* object)
{
    detail::enterCall({.name = "freeSysObject", .method = type});
    if (type == ASOT_HOOK)
        delete static_cast<Hook*>(object);
}

} // namespace ui
