/*
 * Turns a bar style into the bevel class's own style, makes the image object with it and hands
 * that object to the base class.
 */
#include "gui/toolkit/ReActionBevel.h"

#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/BevelImage.h"
#include "platform/ui/classes/Look.h"

#include <new>

namespace {

uintptr_t bevelOf(int32_t style) noexcept
{
    switch (style) {
    case ReActionBevel::VERTICAL_BAR:
        return ui::BVS_SBAR_VERT;
    case ReActionBevel::HORIZONTAL_BAR:
        return ui::BVS_SBAR_HORIZ;
    default:
        return ui::BVS_NONE;
    }
}

} // namespace

ReActionBevel::ReActionBevel(int32_t style)
{
    const TagItem tags[] = {{ui::BEVEL_Style, bevelOf(style)}, {TAG_DONE, 0}};
    ui::Object* object = ui::newObject(nullptr, ui::BEVEL_CLASS_NAME, tags);
    // Checked before setObject, so the base class is never given a null object from here.
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

std::shared_ptr<ReActionBevel> ReActionBevel::create(int32_t style)
{
    return std::make_shared<ReActionBevel>(style);
}
