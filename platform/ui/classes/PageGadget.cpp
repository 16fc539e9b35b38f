/*
 * Keeps a list of page objects and shows one by giving it the group's whole box while the others
 * shrink to nothing. Attribute changes only edit the list and the index; after OM_NEW and OM_SET
 * the dispatcher adopts the listed pages as members, and a change in an open window is drawn at
 * once. Layout and render both place the pages anew, so a changed index takes effect without a
 * separate layout.
 */
#include "PageGadget.h"

#include "Domain.h"
#include "LayoutGadget.h"

#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ui {
namespace {

struct PageState {
    std::vector<Object*> pages;
    uintptr_t current = 0;
    uintptr_t deferLayout = 0;
};

// PAGE_Current is limited by the pages known when it is set: with three pages 7 becomes 2, and
// with none it becomes 0, so pages have to be added before the index that selects them.
const std::array<Attribute<PageState>, 3> ATTRIBUTES{{
    {PAGE_Add,
     [](PageState& s, uintptr_t v) {
         auto* page = reinterpret_cast<Object*>(v);
         // Objects that are no gadgets and pages already listed are skipped without an error.
         if (gadgetOf(page) && std::find(s.pages.begin(), s.pages.end(), page) == s.pages.end())
             s.pages.push_back(page);
     },
     nullptr, Invalidates::Relayout},
    {PAGE_Current,
     [](PageState& s, uintptr_t v) { s.current = s.pages.empty() ? 0 : std::min<uintptr_t>(v, s.pages.size() - 1); },
     [](const PageState& s) { return s.current; }, Invalidates::Redraw},
    {LAYOUT_DeferLayout, [](PageState& s, uintptr_t v) { s.deferLayout = v; },
     [](const PageState& s) { return s.deferLayout; }, Invalidates::Nothing},
}};

// The pages are members of the group, owned; a page of another group moves here.
void adoptPages(Object* group, PageState& state)
{
    for (Object* page : state.pages) {
        if (containerOf(page) != group && page != group)
            adoptMember(group, page, true);
    }
    // A group listed as its own page would ask itself for its size without end. It is erased after
    // the loop because erasing inside it would invalidate the iteration.
    std::erase(state.pages, group);
}

SizeLimits largest(const PageState& state, GadgetInfo* info)
{
    // Pages of 100x40 and 60x80 give 100x80. The pages' own maximums are not taken over: the group
    // may grow without limit.
    SizeLimits limits{{0, 0}, {0, 0}, {UNLIMITED_SIZE, UNLIMITED_SIZE}};
    for (Object* page : state.pages) {
        const SizeLimits one = domainOf(page, info);
        limits.minimum = {std::max(limits.minimum.width, one.minimum.width),
                          std::max(limits.minimum.height, one.minimum.height)};
        limits.nominal = {std::max(limits.nominal.width, one.nominal.width),
                          std::max(limits.nominal.height, one.nominal.height)};
    }
    return limits;
}

// The current page takes the group's box; the others an empty one at its corner, so nothing on
// them is hit.
void placePages(const PageState& state, Object* group, GadgetInfo* info)
{
    const Gadget* box = gadgetOf(group);
    for (size_t i = 0; i < state.pages.size(); ++i) {
        Object* page = state.pages[i];
        const bool shown = i == state.current;
        placeGadget(page, {box->LeftEdge, box->TopEdge, shown ? box->Width : 0, shown ? box->Height : 0}, info);
    }
}

uintptr_t dispatchPage(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<PageState>(ATTRIBUTES, cls, object, message)) {
        // For OM_NEW the object made is the result, not the address the method was sent to.
        auto* made = message->MethodID == OM_NEW ? reinterpret_cast<Object*>(*result) : object;
        if (made && (message->MethodID == OM_NEW || message->MethodID == OM_SET))
            adoptPages(made, detail::levelState<PageState>(cls, made));
        const GadgetInfo* info = message->MethodID == OM_SET ? static_cast<opSet*>(message)->ops_GInfo : nullptr;
        if (*result && info && isOpenWindow(info->gi_Window))
            renderGadget(object, info->gi_Window, GREDRAW_REDRAW);
        return *result;
    }
    PageState& state = detail::levelState<PageState>(cls, object);
    switch (message->MethodID) {
    case OM_REMMEMBER:
        // The index is left alone, so it may now point past the last page.
        std::erase(state.pages, static_cast<opMember*>(message)->opam_Object);
        return 0;
    case GM_DOMAIN: {
        auto* domain = static_cast<gpDomain*>(message);
        answerDomain(domain->gpd_Domain, domain->gpd_Which, largest(state, domain->gpd_GInfo));
        return 1;
    }
    case GM_LAYOUT:
        placePages(state, object, static_cast<gpLayout*>(message)->gpl_GInfo);
        return 0;
    case GM_RENDER:
        // Catches an empty group and an index left behind by a removed page.
        if (state.current >= state.pages.size())
            return 0;
        // Placing first gives a newly chosen page its box before it draws and takes the box from
        // the one shown before.
        placePages(state, object, static_cast<gpRender*>(message)->gpr_GInfo);
        return sendMethod(state.pages[state.current], message);
    case GM_HITTEST:
        return 0;
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

const detail::BuiltinClass& detail::pageGadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{PAGE_CLASS_NAME, "gadgetclass", sizeof(PageState), dispatchPage};
    return s_info;
}

} // namespace ui
