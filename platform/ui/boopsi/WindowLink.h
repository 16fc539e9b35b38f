#pragma once

// Inside the layer: what the object layer asks of the windows without knowing them. The windows
// say how a GadgetInfo of theirs is filled, and hear of every gadget that is disposed, so that
// no input and no queued message reaches it afterwards.

#include "Messages.h"

namespace ui::detail {

struct WindowLink {
    void (*fillGadgetInfo)(GadgetInfo& info, Window* window) = nullptr;
    void (*gadgetDisposed)(Object* gadget) = nullptr;
};

// The windows' side, set once when the first window opens.
void setWindowLink(const WindowLink& link) noexcept;
const WindowLink& windowLink() noexcept;

} // namespace ui::detail
