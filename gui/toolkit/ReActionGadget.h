#pragma once

#include "gui/toolkit/ReActionObject.h"

#include <cstdint>

class ButtonState;
class Location;
class RenderArea;
struct TagItem;

// A toolkit object in a window's gadget tree: it gets an id from its window each time the tree
// is attached, and the window hands it its releases, help requests and notifications.
class ReActionGadget : public ReActionObject {
public:
    // Registers the gadget with its window and takes the id it is given; without a window the
    // gadget keeps the id it had.
    void attach() override;
    // As the base, applied through the open window (if any) so the gadget shows the change at
    // once.
    void setAttrs(std::initializer_list<TagPair> pairs) override;
    // The user released the gadget, with the buttons and pointer position last recorded.
    virtual void gadgetUp(const ButtonState& buttons, const Location& location);
    // The pointer rests over the gadget while gadget help is on.
    virtual void gadgetHelp();
    // A notification addressed to this gadget, with its tag list.
    virtual void update(const TagItem* tags);

    // Has the gadget draw itself in the redraw mode while its window is open; else nothing.
    void render(int32_t redrawMode);
    // Renders with the update mode.
    void refresh();
    // Renders with the full redraw mode.
    void redraw();
    // Makes the gadget the active one (a text field takes the keys) while its window is open;
    // else nothing.
    void activate();
    // The gadget's box in its window, bounds included, as a drawing target in the window's
    // RastPort. Throws no_window when the window is not open.
    RenderArea getRenderArea() const;

protected:
    ReActionGadget() noexcept = default;
    // As setAttrs, but a gadget in an open toolkit window shows the change at the display's next
    // present: drawn once there however many views of a batch change it.
    void setAttrsAtPresent(std::initializer_list<TagPair> pairs);

private:
    // Sets the attributes for the gadget shown in the window (or none); what the change
    // invalidated, 0 when nothing was set.
    uintptr_t setAttrsIn(ui::Window* window, std::initializer_list<TagPair> pairs);
};
