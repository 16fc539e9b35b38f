#include "gui/toolkit/ReActionGadget.h"

#include "gui/toolkit/ReActionWindow.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"

void ReActionGadget::attach()
{
    ReActionObject::attach();
    if (ReActionWindow* window = getReActionWindow())
        setAttrs({{ui::GA_ID, window->registerGadget(this)}});
}

void ReActionGadget::setAttrs(std::initializer_list<TagPair> pairs)
{
    if (std::optional<TagList> tags = toTagList(pairs))
        ui::setGadgetAttrs(getObject(), getWindow(), nullptr, tags->getTags());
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
    if (!getWindow())
        return;
    ui::gpRender message{{ui::GM_RENDER}, nullptr, nullptr, redrawMode};
    ui::doGadgetMethod(getObject(), getWindow(), nullptr, &message);
}

void ReActionGadget::refresh()
{
    render(ui::GREDRAW_UPDATE);
}

void ReActionGadget::redraw()
{
    render(ui::GREDRAW_REDRAW);
}
