/*
 * Makes hooks and message ports from tag lists and frees them again. Both public calls go through
 * enterCall first and then choose by type, so an object must be freed with the type it was made
 * with: the pointer itself does not tell. A port that allocated its signal bit notes this in
 * mp_Flags, and freePort gives back a bit only when that note is there.
 */
#include "SysObjects.h"

#include "ApiCalls.h"
#include "Hook.h"
#include "MsgPort.h"
#include "TagItems.h"

#include "platform/Signals.h"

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

// A port's mp_Flags: it took its bit itself and gives it back when freed.
constexpr uint8_t PORT_OWNS_BIT = 1;

MsgPort* makePort(const TagItem* tags)
{
    // A port takes a bit of its own unless ASOPORT_AllocSig is 0; then ASOPORT_Signal names the
    // bit, and leaving that out gives -1.
    const bool ownBit = getTagData(ASOPORT_AllocSig, 1, tags) != 0;
    const int bit = ownBit ? platform::allocSignal() : static_cast<int>(getTagData(ASOPORT_Signal, ~uintptr_t{0}, tags));
    if (ownBit && bit < 0)
        return nullptr;
    auto* port = new (std::nothrow) MsgPort{};
    if (!port) {
        // The bit was taken before the port existed, so without this it would stay allocated with
        // no owner.
        if (ownBit)
            platform::freeSignal(bit);
        return nullptr;
    }
    newList(&port->mp_MsgList);
    // Only 0 to 31 are kept as bits: 17 stays 17, while 40 becomes -1.
    port->mp_SigBit = static_cast<int8_t>(bit >= 0 && bit < 32 ? bit : -1);
    port->mp_Flags = ownBit ? PORT_OWNS_BIT : 0;
    return port;
}

void freePort(MsgPort* port)
{
    if (!port)
        return;
    if (port->mp_Flags & PORT_OWNS_BIT)
        platform::freeSignal(port->mp_SigBit);
    delete port;
}

} // namespace

void* allocSysObject(uint32_t type, const TagItem* tags)
{
    if (!detail::enterCall({.name = "allocSysObject", .method = type, .tags = tags, .canFail = true}))
        return nullptr;
    if (type == ASOT_HOOK)
        return makeHook(tags);
    return type == ASOT_PORT ? makePort(tags) : nullptr;
}

void freeSysObject(uint32_t type, void* object)
{
    detail::enterCall({.name = "freeSysObject", .method = type});
    if (type == ASOT_HOOK)
        delete static_cast<Hook*>(object);
    else if (type == ASOT_PORT)
        freePort(static_cast<MsgPort*>(object));
}

} // namespace ui
