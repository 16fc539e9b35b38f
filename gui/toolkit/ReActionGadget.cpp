/*
 * Passes attributes, render requests and activation to the platform gadget behind a toolkit
 * object. Both ways of setting attributes end in setAttrsIn and differ in whether the window goes
 * along; refresh and redraw both go through render. The input callbacks are empty, so a derived
 * class overrides just those it needs.
 */
#include "gui/toolkit/ReActionGadget.h"

#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/RenderArea.h"
#include "gui/toolkit/no_window.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Window.h"

namespace {

// The gadget's box in window coordinates, with its bounds.
constexpr uint32_t GBD_WINDOW = 0;
constexpr uint32_t GBF_BOUNDS = 1;

} // namespace

void ReActionGadget::attach()
{
    ReActionObject::attach();
    if (ReActionWindow* window = getReActionWindow())
        setAttrs({{ui::GA_ID, window->registerGadget(this)}});
}

void ReActionGadget::setAttrs(std::initializer_list<TagPair> pairs)
{
    setAttrsIn(getWindow(), pairs);
}

void ReActionGadget::setAttrsAtPresent(std::initializer_list<TagPair> pairs)
{
    ReActionWindow* shown = getReActionWindow();
    // Deferred drawing needs both the toolkit window and its open window; with either missing this
    // is a plain setAttrs.
    if (!shown || !getWindow()) {
        setAttrs(pairs);
        return;
    }
    // Set without the window, so the class does not draw the change itself.
    if (setAttrsIn(nullptr, pairs) != 0)
        shown->drawAtPresent(*this);
}

uintptr_t ReActionGadget::setAttrsIn(ui::Window* window, std::initializer_list<TagPair> pairs)
{
    // Without a tag list nothing is set and changed is not called, so the 0 returned also keeps
    // setAttrsAtPresent from asking for a draw.
    const std::optional<TagList> tags = toTagList(pairs);
    if (!tags)
        return 0;
    const uintptr_t invalidated = ui::setGadgetAttrs(getObject(), window, nullptr, tags->getTags());
    changed(invalidated);
    return invalidated;
}

void ReActionGadget::gadgetUp(const ButtonState&, const Location&)
{
}

void ReActionGadget::gadgetHelp()
{
}

void ReActionGadget::update(const TagItem*)
{
}

void ReActionGadget::render(int32_t redrawMode)
{
    ui::Window* window = getWindow();
    if (!window)
        return;
    ui::gpRender message{{ui::GM_RENDER}, nullptr, nullptr, redrawMode};
    ui::doGadgetMethod(getObject(), window, nullptr, &message);
}

void ReActionGadget::refresh()
{
    render(ui::GREDRAW_UPDATE);
}

void ReActionGadget::redraw()
{
    render(ui::GREDRAW_REDRAW);
}

void ReActionGadget::activate()
{
    if (ui::Window* window = getWindow())
        ui::activateGadget(getObject(), window, nullptr);
}

RenderArea ReActionGadget::getRenderArea() const
{
    ui::Window* window = getWindow();
    // There is no area to return without a window, so this throws where render and activate
    // quietly do nothing.
    if (!window)
        throw no_window();
    ui::IBox box{};
    ui::gadgetBox(getObject(), window, GBD_WINDOW, GBF_BOUNDS, &box);
    return RenderArea(window->RPort, box);
}
