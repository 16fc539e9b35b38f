/*
 * Makes, disposes and sends methods to objects. The calls that send a method report to
 * detail::enterCall, check the object against the set of live ones and go on to detail::dispatch,
 * which runs the dispatcher of the class; from there a method climbs the superclasses. A new
 * object starts as a blank that OM_NEW fills, and is undone when a level refuses. Containers and
 * members point at each other, and adoptMember and leaveContainer keep both sides in step.
 */
#include "Objects.h"

#include "ApiCalls.h"
#include "Gadget.h"
#include "ObjectStore.h"
#include "WindowLink.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace ui {
namespace {

// Lets an address be checked without reading it, so null and freed objects are recognised.
std::unordered_set<const Object*>& liveObjects()
{
    static std::unordered_set<const Object*> s_objects;
    return s_objects;
}

// The method decides which struct the message really is, so the casts hold only if the sender
// pairs the two correctly.
const TagItem* messageTags(const Msg* message)
{
    if (!message)
        return nullptr;
    switch (message->MethodID) {
    case OM_NEW:
    case OM_SET:
        return static_cast<const opSet*>(message)->ops_AttrList;
    case OM_NOTIFY:
    case OM_UPDATE:
        return static_cast<const opUpdate*>(message)->opu_AttrList;
    default:
        return nullptr;
    }
}

// Where the message of a gadget method keeps its GadgetInfo, or null when it has none.
GadgetInfo** gadgetInfoSlot(Msg* message)
{
    // Gives the address of the field and not its value, so that doGadgetMethod can swap the
    // pointer and put it back.
    switch (message->MethodID) {
    case OM_NEW:
    case OM_SET:
        return &static_cast<opSet*>(message)->ops_GInfo;
    case OM_NOTIFY:
    case OM_UPDATE:
        return &static_cast<opUpdate*>(message)->opu_GInfo;
    case GM_HITTEST:
        return &static_cast<gpHitTest*>(message)->gpht_GInfo;
    case GM_RENDER:
        return &static_cast<gpRender*>(message)->gpr_GInfo;
    case GM_GOACTIVE:
    case GM_HANDLEINPUT:
        return &static_cast<gpInput*>(message)->gpi_GInfo;
    case GM_GOINACTIVE:
        return &static_cast<gpGoInactive*>(message)->gpgi_GInfo;
    case GM_LAYOUT:
        return &static_cast<gpLayout*>(message)->gpl_GInfo;
    case GM_DOMAIN:
        return &static_cast<gpDomain*>(message)->gpd_GInfo;
    default:
        return nullptr;
    }
}

GadgetInfo gadgetInfo(Window* window, Requester* requester)
{
    GadgetInfo info{};
    if (window && detail::windowLink().fillGadgetInfo)
        detail::windowLink().fillGadgetInfo(info, window);
    // Set after the fill, so these two hold whatever the window link wrote, or when it is not
    // there.
    info.gi_Window = window;
    info.gi_Requester = requester;
    return info;
}

// Reads the class only from a live object; for any other the call is reported without a class.
bool enterObjectCall(const char* name, Object* object, const Msg* message)
{
    return detail::enterCall({.name = name,
                              .cls = detail::isLive(object) ? object->cls : nullptr,
                              .method = message ? message->MethodID : 0,
                              .tags = messageTags(message)});
}

// The member leaves its container; the container hears of it when told.
void leaveContainer(Object* member, bool tellContainer)
{
    Object* container = member->container;
    if (!container)
        return;
    auto& members = container->members;
    members.erase(std::remove(members.begin(), members.end(), member), members.end());
    // The links are cleared before the container is told, so its handler already finds the member
    // gone and may adopt it anew.
    member->container = nullptr;
    member->disposeWithContainer = false;
    if (tellContainer) {
        opMember message{{OM_REMMEMBER}, member};
        detail::dispatch(container->cls, container, &message);
    }
}

void dispose(Object* object)
{
    // The windows let go of a gadget while all of it still works.
    if (detail::windowLink().gadgetDisposed && gadgetOf(object))
        detail::windowLink().gadgetDisposed(object);
    leaveContainer(object, true);
    // A copy, because leaveContainer erases from object->members while the loop runs.
    const auto members = object->members;
    for (Object* member : members) {
        // Read before leaveContainer, which clears the flag.
        const bool owned = member->disposeWithContainer;
        // No message, since the container is itself being disposed. Members it does not own stay
        // alive without a container.
        leaveContainer(member, false);
        if (owned)
            dispose(member);
    }
    // Sent last, when the object has neither container nor members. The memory is not freed here;
    // that is left to the handling of OM_DISPOSE.
    Msg message{OM_DISPOSE};
    detail::dispatch(object->cls, object, &message);
}

// A class level refused to make the object, after the levels below it may have made their part:
// those are undone as in a dispose, unless the refusing level disposed the object itself.
void undoRefused(Object* blank)
{
    if (!detail::isLive(blank))
        return;
    // Only an object the root level has made can take OM_DISPOSE; a blank that never got so far is
    // just freed.
    if (blank->constructed)
        dispose(blank);
    else
        detail::freeObject(blank);
}

} // namespace

namespace {
// Calls from this layer into the window code; each use tests the function before calling it.
detail::WindowLink s_windowLink;
} // namespace

void detail::setWindowLink(const WindowLink& link) noexcept
{
    s_windowLink = link;
}

const detail::WindowLink& detail::windowLink() noexcept
{
    return s_windowLink;
}

// The unique_ptr lets go only after the insert, so running out of memory at any step frees what
// was already made. make_unique zeroes the data.
Object* detail::allocateObject(IClass* cls) noexcept
{
    try {
        auto object = std::make_unique<Object>();
        object->cls = cls;
        object->data = std::make_unique<std::byte[]>(instanceSize(cls));
        liveObjects().insert(object.get());
        return object.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Leaves the links to container and members alone, so these must have been undone before.
void detail::freeObject(Object* object) noexcept
{
    liveObjects().erase(object);
    delete object;
}

bool detail::isLive(const Object* object) noexcept
{
    return object && liveObjects().count(object) > 0;
}

// Skips classes with an empty dispatcher. The hook passed on is that of the class found, so
// dispatcherClass gives the level that is running and not the one the search began at. Liveness is
// not checked; callers do that.
uintptr_t detail::dispatch(IClass* cls, Object* object, Msg* message)
{
    while (cls && !cls->cl_Dispatcher.h_Entry)
        cls = cls->cl_Super;
    if (!cls)
        return 0;
    return cls->cl_Dispatcher.h_Entry(&cls->cl_Dispatcher, object, message);
}

Object* newObject(IClass* cls, const char* publicName, const TagItem* tags)
{
    // A class given by pointer wins over the name.
    IClass* chosen = cls ? cls : findPublicClass(publicName);
    if (!detail::enterCall({.name = "newObject", .cls = chosen, .method = OM_NEW, .tags = tags,
                            .publicName = publicName, .canFail = true}))
        return nullptr;
    if (!chosen)
        return nullptr;
    Object* blank = detail::allocateObject(chosen);
    if (!blank)
        return nullptr;
    opSet message{{OM_NEW}, tags, nullptr};
    Object* made = nullptr;
    try {
        // OM_NEW answers with the object's address as a number, and 0 means that a level refused.
        made = reinterpret_cast<Object*>(detail::dispatch(chosen, blank, &message));
    } catch (...) {
        // An exception from a dispatcher leaves the same half-made object as a refusal, so it is
        // undone before the exception goes on.
        undoRefused(blank);
        throw;
    }
    if (!made)
        undoRefused(blank);
    return made;
}

// Null or an object already freed is reported and then ignored.
void disposeObject(Object* object)
{
    enterObjectCall("disposeObject", object, nullptr);
    if (detail::isLive(object))
        dispose(object);
}

uintptr_t setAttrs(Object* object, const TagItem* tags)
{
    opSet message{{OM_SET}, tags, nullptr};
    enterObjectCall("setAttrs", object, &message);
    if (!detail::isLive(object))
        return 0;
    return detail::dispatch(object->cls, object, &message);
}

uintptr_t setGadgetAttrs(Object* object, Window* window, Requester* requester, const TagItem* tags)
{
    GadgetInfo info = gadgetInfo(window, requester);
    // Without a window the message carries no GadgetInfo, even if a requester was given. With one
    // it points at a local, so a dispatcher must not keep it.
    opSet message{{OM_SET}, tags, window ? &info : nullptr};
    enterObjectCall("setGadgetAttrs", object, &message);
    if (!detail::isLive(object))
        return 0;
    return detail::dispatch(object->cls, object, &message);
}

// False can mean a null storage, a dead object or an attribute no level knows; *storage is not set
// to a default here.
bool getAttr(uint32_t attribute, Object* object, uintptr_t* storage)
{
    if (!detail::enterCall({.name = "getAttr",
                            .cls = detail::isLive(object) ? object->cls : nullptr,
                            .method = OM_GET,
                            .attribute = attribute,
                            .canFail = true}))
        return false;
    if (!detail::isLive(object) || !storage)
        return false;
    opGet message{{OM_GET}, attribute, storage};
    return detail::dispatch(object->cls, object, &message) != 0;
}

// Passes the message as it is; unlike doGadgetMethod it fills in no GadgetInfo.
uintptr_t doMethod(Object* object, Msg* message)
{
    enterObjectCall("doMethod", object, message);
    if (!detail::isLive(object) || !message)
        return 0;
    return detail::dispatch(object->cls, object, message);
}

// cls must be the class whose dispatcher is running, not the object's class. With C below B below
// A, a dispatcher of B that passed C for a C object would be sent straight back to itself.
uintptr_t doSuperMethod(IClass* cls, Object* object, Msg* message)
{
    IClass* super = cls ? cls->cl_Super : nullptr;
    detail::enterCall({.name = "doSuperMethod",
                       .cls = super,
                       .method = message ? message->MethodID : 0,
                       .tags = messageTags(message)});
    if (!super || !detail::isLive(object) || !message)
        return 0;
    return detail::dispatch(super, object, message);
}

uintptr_t doGadgetMethod(Object* object, Window* window, Requester* requester, Msg* message)
{
    enterObjectCall("doGadgetMethod", object, message);
    if (!detail::isLive(object) || !message)
        return 0;
    GadgetInfo info = gadgetInfo(window, requester);
    GadgetInfo** slot = gadgetInfoSlot(message);
    // The caller's pointer is put back after the call, because info is a local and the message may
    // live longer.
    GadgetInfo* before = slot ? *slot : nullptr;
    if (slot)
        *slot = &info;
    // A render without a RastPort draws into the window's.
    auto* render = message->MethodID == GM_RENDER ? static_cast<gpRender*>(message) : nullptr;
    // Decided before the field is filled, since afterwards a lent RastPort looks like one the
    // caller gave.
    const bool lendRastPort = render && !render->gpr_RPort;
    if (lendRastPort)
        render->gpr_RPort = info.gi_RastPort;
    const uintptr_t result = detail::dispatch(object->cls, object, message);
    if (slot)
        *slot = before;
    if (lendRastPort)
        render->gpr_RPort = nullptr;
    return result;
}

IClass* objectClass(const Object* object) noexcept
{
    return detail::isLive(object) ? object->cls : nullptr;
}

// Climbs from the object's own class to the root, so an object counts as an instance of each class
// above its own. A dead object or a null class gives false.
bool isInstanceOf(const Object* object, const IClass* cls) noexcept
{
    for (const IClass* level = objectClass(object); level; level = level->cl_Super) {
        if (level == cls)
            return true;
    }
    return false;
}

void adoptMember(Object* container, Object* member, bool disposeWithContainer)
{
    if (!detail::isLive(container) || !detail::isLive(member) || container == member)
        return;
    // Only a different container is told. Adopting a member again just moves it to the end, {a, b}
    // becoming {b, a} for a, and takes the new dispose flag.
    leaveContainer(member, member->container != container);
    container->members.push_back(member);
    member->container = container;
    member->disposeWithContainer = disposeWithContainer;
}

// The container gets no OM_REMMEMBER, and from here on the member is no longer disposed with it.
void releaseMember(Object* member) noexcept
{
    if (detail::isLive(member))
        leaveContainer(member, false);
}

Object* containerOf(const Object* object) noexcept
{
    return detail::isLive(object) ? object->container : nullptr;
}

} // namespace ui
