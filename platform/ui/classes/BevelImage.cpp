/*
 * Draws a bevel in the image's box and tells a layout what sizes it can have. A message is offered
 * to dispatchObjectMethod with the attribute table first; what that leaves unanswered reaches the
 * switch, and what the switch does not know goes to the superclass. Drawing and sizing both work
 * from the one style held in the object.
 */
#include "BevelImage.h"

#include "Domain.h"
#include "LayoutGadget.h"
#include "Look.h"

#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/TagItems.h"

#include <array>

namespace ui {
namespace {

struct BevelState {
    uint32_t style = BVS_BUTTON;
};

// A new style asks for a new layout, not just a redraw, because limitsOf derives the sizes from
// it.
const std::array<Attribute<BevelState>, 1> ATTRIBUTES{{
    {BEVEL_Style, [](BevelState& s, uintptr_t v) { s.style = static_cast<uint32_t>(v); },
     [](const BevelState& s) -> uintptr_t { return s.style; }, Invalidates::Relayout},
}};

// A bar stands across the layout it is in: upright in a row, a rule across a column, whichever
// of the two bar styles it was made with. Outside a layout the style decides.
SizeLimits limitsOf(uint32_t style, const TagItem* container)
{
    const Insets insets = bevelInsets(style);
    const Extent least{insets.left + insets.right, insets.top + insets.bottom};
    // A frame needs room for its own edges and may grow without limit: insets of 2 on every side
    // give a least size of 4 by 4.
    if (style != BVS_SBAR_VERT && style != BVS_SBAR_HORIZ)
        return {least, least, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
    // The pair itself is looked up, not its value with a fallback, since a missing orientation
    // must be told apart from any value it could have.
    const TagItem* orientation = findTagItem(LAYOUT_Orientation, container);
    const bool upright = orientation ? orientation->ti_Data == LAYOUT_ORIENT_HORIZ : style == BVS_SBAR_VERT;
    // Across the bar all three limits are equal, which fixes its thickness; along it the bar asks
    // for 0 and takes whatever length it is given.
    if (upright)
        return {{BAR_THICKNESS, 0}, {BAR_THICKNESS, 0}, {BAR_THICKNESS, UNLIMITED_SIZE}};
    return {{0, BAR_THICKNESS}, {0, BAR_THICKNESS}, {UNLIMITED_SIZE, BAR_THICKNESS}};
}

uintptr_t dispatchBevel(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<BevelState>(ATTRIBUTES, cls, object, message))
        return *result;
    const BevelState& state = detail::levelState<BevelState>(cls, object);
    switch (message->MethodID) {
    case IM_DRAW: {
        auto* draw = static_cast<impDraw*>(message);
        const Image* image = imageOf(object);
        // The message's offset is added to the image's own position: LeftEdge 10 with an offset of
        // 5 draws at 15. Without an image or a RastPort nothing is drawn.
        if (image && draw->imp_RPort)
            drawBevel(*draw->imp_RPort, draw->imp_DrInfo,
                      {image->LeftEdge + draw->imp_Offset.X, image->TopEdge + draw->imp_Offset.Y, image->Width,
                       image->Height},
                      state.style, false);
        return 0;
    }
    case IM_DOMAINFRAME: {
        auto* domain = static_cast<impDomainFrame*>(message);
        answerDomain(domain->imp_Domain, domain->imp_Which, limitsOf(state.style, domain->imp_Attrs));
        return 1;
    }
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

const detail::BuiltinClass& detail::bevelImageClassInfo() noexcept
{
    static const BuiltinClass s_info{BEVEL_CLASS_NAME, "imageclass", sizeof(BevelState), dispatchBevel};
    return s_info;
}

} // namespace ui
