// "rootclass": the top of every class. It makes and frees the object itself; every other
// method ends here with 0 (for OM_GET: an attribute nobody knows).

#include "ObjectStore.h"

#include "Messages.h"

namespace ui::detail {
namespace {

uintptr_t dispatchRoot(Hook*, void* address, void* message)
{
    auto* object = static_cast<Object*>(address);
    switch (static_cast<Msg*>(message)->MethodID) {
    case OM_NEW:
        if (object->constructed)
            return 0;
        object->constructed = true;
        ++object->cls->cl_ObjectCount;
        return reinterpret_cast<uintptr_t>(object);
    case OM_DISPOSE:
        if (object->constructed)
            --object->cls->cl_ObjectCount;
        freeObject(object);
        return 0;
    default:
        return 0;
    }
}

} // namespace

const BuiltinClass& rootClassInfo() noexcept
{
    static const BuiltinClass s_info{"rootclass", nullptr, 0, dispatchRoot};
    return s_info;
}

} // namespace ui::detail
