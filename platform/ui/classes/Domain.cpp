/*
 * Asks gadgets and images for their sizes and carries out the other exchanges a layout has with
 * its objects: placing a gadget, testing for read-only and finding where to draw. Questions to an
 * object go through sendMethod, which answers 0 for one that is not live, so callers fall back on
 * their preset values.
 */
#include "Domain.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/ObjectStore.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>

namespace ui {
namespace {

// The box holds 16-bit sizes, so a value is clamped to 0 to 32767 before it is narrowed; otherwise
// a large one could turn negative.
int16_t cut(int32_t size)
{
    return static_cast<int16_t>(std::clamp<int32_t>(size, 0, UNLIMITED_SIZE));
}

// Returns a reference, so the same choice serves reading and writing; any kind other than minimum
// or nominal selects the maximum.
Extent& which(SizeLimits& limits, int32_t kind)
{
    return kind == GDOMAIN_MINIMUM ? limits.minimum : kind == GDOMAIN_NOMINAL ? limits.nominal : limits.maximum;
}

} // namespace

SizeLimits domainOf(Object* object, GadgetInfo* info, const TagItem* attrs)
{
    SizeLimits limits{{0, 0}, {0, 0}, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
    const bool gadget = gadgetOf(object) != nullptr;
    for (int32_t kind : {GDOMAIN_MINIMUM, GDOMAIN_NOMINAL, GDOMAIN_MAXIMUM}) {
        IBox box{};
        uintptr_t answered = 0;
        if (gadget) {
            gpDomain message{{GM_DOMAIN}, info, info ? info->gi_RastPort : nullptr, static_cast<int32_t>(kind), {}, attrs};
            answered = sendMethod(object, &message);
            box = message.gpd_Domain;
        } else {
            impDomainFrame message{{IM_DOMAINFRAME}, info ? info->gi_DrInfo : nullptr, nullptr,
                                   static_cast<int32_t>(kind), {}, attrs};
            answered = sendMethod(object, &message);
            box = message.imp_Domain;
        }
        // A kind that goes unanswered keeps its preset: 0 for minimum and nominal, unlimited for
        // maximum.
        if (answered)
            which(limits, static_cast<int32_t>(kind)) = {box.Width, box.Height};
    }
    // The three answers come separately and may disagree, so the minimum wins: a minimum of 40
    // with an unanswered nominal gives a nominal of 40.
    limits.nominal.width = std::max(limits.nominal.width, limits.minimum.width);
    limits.nominal.height = std::max(limits.nominal.height, limits.minimum.height);
    limits.maximum.width = std::max(limits.maximum.width, limits.minimum.width);
    limits.maximum.height = std::max(limits.maximum.height, limits.minimum.height);
    return limits;
}

uintptr_t sendMethod(Object* object, Msg* message)
{
    // Liveness is tested before the class is read from the object.
    return detail::isLive(object) ? detail::dispatch(object->cls, object, message) : 0;
}

void answerDomain(IBox& domain, int32_t kind, const SizeLimits& limits) noexcept
{
    SizeLimits copy = limits;
    const Extent& size = which(copy, kind);
    domain = {0, 0, cut(size.width), cut(size.height)};
}

void placeGadget(Object* gadget, const Box& box, GadgetInfo* info)
{
    // Widening through the signed type keeps a negative edge intact in the unsigned tag data.
    const auto edge = [](int32_t v) { return static_cast<uintptr_t>(static_cast<intptr_t>(v)); };
    const TagItem tags[] = {{GA_Left, edge(box.left)},
                            {GA_Top, edge(box.top)},
                            {GA_Width, edge(std::max(0, box.width))},
                            {GA_Height, edge(std::max(0, box.height))},
                            {TAG_DONE, 0}};
    opSet set{{OM_SET}, tags, nullptr};
    sendMethod(gadget, &set);
    // The layout message follows the set, so the gadget already has its new box when it arranges
    // its contents.
    gpLayout layout{{GM_LAYOUT}, info, 0};
    sendMethod(gadget, &layout);
}

bool isReadOnly(Object* gadget)
{
    // Starts at 0, so a gadget that does not answer the attribute counts as not read-only.
    uintptr_t value = 0;
    opGet get{{OM_GET}, GA_ReadOnly, &value};
    sendMethod(gadget, &get);
    return value != 0;
}

RastPort* drawingRastPort(const GadgetInfo* info) noexcept
{
    if (!info)
        return nullptr;
    if (info->gi_RastPort)
        return info->gi_RastPort;
    // The window is checked to be open before its RastPort is read.
    return isOpenWindow(info->gi_Window) ? info->gi_Window->RPort : nullptr;
}

void showChange(const GadgetInfo* info, Object* gadget)
{
    if (info && isOpenWindow(info->gi_Window))
        renderGadget(gadget, info->gi_Window, GREDRAW_REDRAW);
}

} // namespace ui
