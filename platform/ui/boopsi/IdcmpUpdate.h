#pragma once

// A gadget's notification on its way to its window: what "gadgetclass" hands on for OM_NOTIFY
// when its ICA_TARGET is ICTARGET_IDCMP. The windows of the layer receive it as an IDCMPUPDATE
// message whose address is the tag list.

#include "platform/Tags.h"

#include <cstdint>
#include <functional>

namespace ui {

struct Object;
struct Window;

struct IdcmpUpdate {
    Window* window;
    Object* gadget;
    TagItem* tags;  // a copy of the notification's tags; the receiver frees it with freeTagItems
    uint32_t flags; // OPUF_INTERIM while more will follow
};

using IdcmpUpdateSink = std::function<void(const IdcmpUpdate&)>;

// From now on notifications go to sink (none: they are dropped); returns the one it replaces.
IdcmpUpdateSink setIdcmpUpdateSink(IdcmpUpdateSink sink);

} // namespace ui
