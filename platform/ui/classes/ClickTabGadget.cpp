/*
 * Shows a row of tabs above a framed page and lets a click choose which page of an adopted group
 * gadget appears there. Setting attributes stores bare values in TabState; dispatchTab then has
 * adoptGroup settle who owns the group before placeGroup sends it a page and a box. A click takes
 * the same path through goActive, followed by a full render. Measuring, painting and hit testing
 * share tabBoxes, so a change to the tabs' geometry belongs there.
 */
#include "ClickTabGadget.h"

#include "ButtonGadget.h"
#include "Domain.h"
#include "LabelNodes.h"
#include "LayoutGadget.h"
#include "Look.h"
#include "PageGadget.h"

#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ui {
namespace {

constexpr int32_t TAB_PADDING_X = 8;
constexpr int32_t TAB_PADDING_Y = 3;
constexpr int32_t TAB_LOWERED = 2; // tabs behind the current one stand lower
constexpr int32_t PAGE_PADDING = 4;

// group is the value last set and adopted the one that has become a member. They differ between a
// set and the adoptGroup call that follows it.
struct TabState {
    List* labels = nullptr;
    Object* group = nullptr;
    Object* adopted = nullptr; // the group as it was taken in
    // Kept as set, so it may lie past the end of the list until it is clamped; readers use
    // shown().
    uintptr_t current = 0;
    LookFont font;
    // Holds the string handed out for GA_DumpText, so that pointer is good until the next such
    // query.
    std::string dumpText;

    // The current tab, within the list (0 without tabs).
    uintptr_t shown() const
    {
        // An empty list is handled apart, as count - 1 would wrap. With 3 tabs a current of 5
        // gives 2.
        const uint32_t count = countNodes(labels);
        return count ? std::min<uintptr_t>(current, count - 1) : 0;
    }
};

// The group's setter just stores the pointer; ownership changes later, in adoptGroup. GA_DumpText
// is not among the rows, since building its text changes the state and getters receive a const
// one.
const std::array<Attribute<TabState>, 4> ATTRIBUTES{{
    {CLICKTAB_Labels, [](TabState& s, uintptr_t v) { s.labels = reinterpret_cast<List*>(v); },
     [](const TabState& s) { return reinterpret_cast<uintptr_t>(s.labels); }, Invalidates::Relayout},
    {CLICKTAB_PageGroup, [](TabState& s, uintptr_t v) { s.group = reinterpret_cast<Object*>(v); },
     [](const TabState& s) { return reinterpret_cast<uintptr_t>(s.group); }, Invalidates::Relayout},
    {CLICKTAB_Current, [](TabState& s, uintptr_t v) { s.current = v; },
     [](const TabState& s) { return s.shown(); }, Invalidates::Redraw},
    {GA_TextAttr, [](TabState& s, uintptr_t v) { s.font.set(reinterpret_cast<const display::TextAttr*>(v)); },
     [](const TabState& s) { return reinterpret_cast<uintptr_t>(s.font.attr()); }, Invalidates::Relayout},
}};

const LabelNode* tabAt(const TabState& state, uintptr_t index)
{
    return labelNode(nodeAt(state.labels, static_cast<uint32_t>(index)), LabelKind::ClickTab);
}

// ---- geometry ----

int32_t tabRowHeight(TabState& state)
{
    // A font 14 high gives a row of 22: 3 of padding on both sides and 2 more.
    display::TextFont* font = state.font.font();
    return (font ? font->ySize() : 0) + 2 * TAB_PADDING_Y + 2;
}

// The tabs' boxes, relative to the gadget's top left corner.
std::vector<Box> tabBoxes(TabState& state)
{
    // Tabs stand side by side without gaps. Texts 30 and 50 wide give a box at 0 of width 46 and
    // one at 46 of width 66. The boxes are not cut to the gadget's width; render does that.
    std::vector<Box> boxes;
    const int32_t height = tabRowHeight(state);
    int32_t left = 0;
    for (Node* node = state.labels ? getHead(state.labels) : nullptr; node; node = getSucc(node)) {
        const LabelNode* label = labelNode(node, LabelKind::ClickTab);
        // A node without a tab label still gets a box, with an empty text, so a box's index stays
        // the node's index in the list. The reference keeps the temporary string alive for this
        // pass.
        const std::string& text = label ? label->text : std::string();
        const int32_t width = textWidth(state.font.font(), text.c_str(), static_cast<uint32_t>(text.size())) +
                              2 * TAB_PADDING_X;
        boxes.push_back({left, 0, width, height});
        left += width;
    }
    return boxes;
}

// The space kept around the group: 5 at the sides and bottom for the line and padding, and the tab
// row on top of that above. A row of 22 gives 27 at the top.
Insets pageFrame(TabState& state)
{
    const int32_t edge = 1 + PAGE_PADDING;
    return {edge, tabRowHeight(state) + edge, edge, edge};
}

Box gadgetBox(Object* object)
{
    const Gadget* gadget = gadgetOf(object);
    return {gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height};
}

// ---- the group ----

// The group takes the place under the tabs and shows the current tab's page.
void placeGroup(TabState& state, Object* object, GadgetInfo* info)
{
    if (!state.group)
        return;
    // The page comes from the tab's own number and not from its place in the list, so tabs may be
    // in another order than the pages. A negative number shows page 0, and without a tab the group
    // keeps its page.
    if (const LabelNode* tab = tabAt(state, state.shown())) {
        const TagItem page[] = {{PAGE_Current, static_cast<uintptr_t>(std::max(0, tab->number))}, {TAG_DONE, 0}};
        opSet set{{OM_SET}, page, nullptr};
        sendMethod(state.group, &set);
    }
    const Box box = gadgetBox(object);
    const Insets frame = pageFrame(state);
    // For a gadget of 300 by 200 at 10, 20 with a row of 22, the group gets 290 by 168 at 15, 47.
    placeGadget(state.group, {box.left + frame.left, box.top + frame.top, box.width - frame.left - frame.right,
                              box.height - frame.top - frame.bottom}, info);
}

// A new group becomes a member the click tab disposes with itself; one replaced is let go.
void adoptGroup(TabState& state, Object* object)
{
    // Nothing to do when the group is unchanged, so this can be called after any set.
    if (state.group == state.adopted)
        return;
    // The old group may have moved to another container since; then it is not this gadget's to
    // release.
    if (state.adopted && containerOf(state.adopted) == object)
        releaseMember(state.adopted);
    state.adopted = nullptr;
    // Something that is not a gadget, or the click tab itself, is refused, and the attribute then
    // reads back as null.
    if (!gadgetOf(state.group) || state.group == object) {
        state.group = nullptr;
        return;
    }
    adoptMember(object, state.group, true);
    state.adopted = state.group;
}

// ---- measuring ----

SizeLimits limitsOf(TabState& state, GadgetInfo* info)
{
    // Without a group the inner size is zero and the tabs and frame decide alone.
    const SizeLimits group = state.group ? domainOf(state.group, info) : SizeLimits{};
    const Insets frame = pageFrame(state);
    int32_t tabs = 0;
    for (const Box& tab : tabBoxes(state))
        tabs += tab.width;
    // The width must hold both the tabs and the framed group. With tabs 112 wide and a row of 22,
    // a group of 50 by 40 gives 112 by 72, and one 200 wide gives 210.
    const auto around = [&](Extent inner) {
        return Extent{std::max(tabs, inner.width + frame.left + frame.right), inner.height + frame.top + frame.bottom};
    };
    return {around(group.minimum), around(group.nominal), {UNLIMITED_SIZE, UNLIMITED_SIZE}};
}

// ---- painting ----

void drawTab(TabState& state, display::RastPort& rastPort, const DrawInfo* drawInfo, Box tab, const LabelNode* label,
             bool current)
{
    // The top moves down and the height shrinks by the same 2, so the lower edge stays on the
    // page.
    if (!current) {
        tab.top += TAB_LOWERED;
        tab.height -= TAB_LOWERED;
    }
    const uint16_t shine = lookPen(drawInfo, SHINEPEN);
    const uint16_t shadow = lookPen(drawInfo, SHADOWPEN);
    // The current tab reaches one pixel further down, over the page's top line, so tab and page
    // look like one surface. This works because render draws the page before the tabs.
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), {tab.left, tab.top, tab.width, tab.height + (current ? 1 : 0)});
    // The top line leaves out both end pixels and the side lines start one lower, which takes off
    // the corners.
    fillBox(rastPort, shine, {tab.left + 1, tab.top, tab.width - 2, 1});
    fillBox(rastPort, shine, {tab.left, tab.top + 1, 1, tab.height - 1 + (current ? 1 : 0)});
    fillBox(rastPort, shadow, {tab.left + tab.width - 1, tab.top + 1, 1, tab.height - 1 + (current ? 1 : 0)});
    if (!label)
        return;
    display::TextFont* font = state.font.font();
    const int32_t height = font ? font->ySize() : 0;
    drawText(rastPort, font, lookPen(drawInfo, TEXTPEN), tab.left + TAB_PADDING_X,
             tab.top + (tab.height - height) / 2, label->text.c_str(), static_cast<uint32_t>(label->text.size()));
}

void render(TabState& state, Object* object, gpRender& message)
{
    display::RastPort& rastPort = *message.gpr_RPort;
    const DrawInfo* drawInfo = drawInfoOf(message.gpr_GInfo);
    const Box box = gadgetBox(object);
    if (box.width <= 0 || box.height <= 0)
        return;
    const int32_t row = tabRowHeight(state);
    // The lowered tabs and the space right of the last one leave the row partly uncovered, so what
    // lies behind is painted first.
    paintGroundUnder(object, rastPort, {box.left, box.top, box.width, row}, drawInfo);
    const Box page{box.left, box.top + row, box.width, box.height - row};
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), page);
    drawBevel(rastPort, drawInfo, page, BVS_THIN, false);
    const std::vector<Box> tabs = tabBoxes(state);
    for (size_t i = 0; i < tabs.size(); ++i) {
        // Tabs are cut at the gadget's right edge. In a width of 100, a tab of 46 at 80 keeps 20;
        // one at 120 comes out negative and is skipped.
        const Box tab{box.left + tabs[i].left, box.top, std::min(tabs[i].width, box.width - tabs[i].left), row};
        if (tab.width > 1)
            drawTab(state, rastPort, drawInfo, tab, tabAt(state, i), i == state.shown());
    }
    if (!state.group)
        return;
    // The group is placed again, so it is drawn in the gadget's present box, and redrawn in full,
    // as the fill above has wiped the page.
    placeGroup(state, object, message.gpr_GInfo);
    gpRender forGroup{{GM_RENDER}, message.gpr_GInfo, message.gpr_RPort, GREDRAW_REDRAW};
    sendMethod(state.group, &forGroup);
}

// ---- input ----

// The tab at the point relative to the gadget, -1 when none.
int32_t tabUnder(TabState& state, MousePoint mouse)
{
    // The right edge belongs to the next tab, so no point hits two. The strip above a lowered tab
    // counts as part of it, since the boxes have the full row height.
    const std::vector<Box> tabs = tabBoxes(state);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Box& tab = tabs[i];
        if (mouse.X >= tab.left && mouse.X < tab.left + tab.width && mouse.Y >= 0 && mouse.Y < tab.height)
            return static_cast<int32_t>(i);
    }
    return -1;
}

uintptr_t goActive(TabState& state, Object* object, const gpInput& message)
{
    const int32_t tab = tabUnder(state, message.gpi_Mouse);
    // A press on the current tab changes nothing, so it also causes no redraw.
    if (tab < 0 || static_cast<uintptr_t>(tab) == state.shown() || (gadgetOf(object)->Flags & GFLG_DISABLED))
        return GMR_NOREUSE;
    state.current = static_cast<uintptr_t>(tab);
    GadgetInfo* info = message.gpi_GInfo;
    // Placed here as well as in render, so that the page switches even when there is nothing to
    // draw on.
    placeGroup(state, object, info);
    if (display::RastPort* rastPort = drawingRastPort(info)) {
        gpRender again{{GM_RENDER}, info, rastPort, GREDRAW_REDRAW};
        render(state, object, again);
    }
    // The press has done the whole job, so the gadget does not stay active for further input.
    return GMR_NOREUSE;
}

// Joins the tabs' texts with bars and puts the current one in brackets: A, B and C with the second
// current give A|[B]|C.
const char* dumpText(TabState& state)
{
    state.dumpText.clear();
    uintptr_t index = 0;
    for (Node* node = state.labels ? getHead(state.labels) : nullptr; node; node = getSucc(node), ++index) {
        const LabelNode* label = labelNode(node, LabelKind::ClickTab);
        if (index > 0)
            state.dumpText += '|';
        const std::string text = label ? label->text : "";
        state.dumpText += index == state.shown() ? "[" + text + "]" : text;
    }
    return state.dumpText.c_str();
}

uintptr_t dispatchTab(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    // Must come before the attribute table, which has no row for this one.
    if (message->MethodID == OM_GET && static_cast<opGet*>(message)->opg_AttrID == GA_DumpText) {
        *static_cast<opGet*>(message)->opg_Storage =
            reinterpret_cast<uintptr_t>(dumpText(detail::levelState<TabState>(cls, object)));
        return 1;
    }
    if (auto result = detail::dispatchObjectMethod<TabState>(ATTRIBUTES, cls, object, message)) {
        Object* made = message->MethodID == OM_NEW ? reinterpret_cast<Object*>(*result) : object;
        if (made && (message->MethodID == OM_NEW || message->MethodID == OM_SET)) {
            TabState& state = detail::levelState<TabState>(cls, made);
            // Adoption comes before placeGroup, which would otherwise send messages to a group
            // that has not been checked.
            adoptGroup(state, made);
            // A tab past the last is the last; a list detached for a change keeps the current tab.
            if (findTagItem(CLICKTAB_Current, static_cast<opSet*>(message)->ops_AttrList))
                state.current = state.shown();
            placeGroup(state, made, nullptr);
        }
        if (message->MethodID == OM_SET && *result)
            showChange(static_cast<opSet*>(message)->ops_GInfo, object);
        return *result;
    }
    TabState& state = detail::levelState<TabState>(cls, object);
    switch (message->MethodID) {
    case OM_REMMEMBER:
        // Once the group has left, both pointers are dropped so that later placing and painting do
        // not reach it.
        if (static_cast<opMember*>(message)->opam_Object == state.group)
            state.group = state.adopted = nullptr;
        return 0;
    case GM_DOMAIN: {
        auto* domain = static_cast<gpDomain*>(message);
        answerDomain(domain->gpd_Domain, domain->gpd_Which, limitsOf(state, domain->gpd_GInfo));
        return 1;
    }
    case GM_LAYOUT:
        placeGroup(state, object, static_cast<gpLayout*>(message)->gpl_GInfo);
        return 0;
    case GM_RENDER: {
        auto* render_ = static_cast<gpRender*>(message);
        if (render_->gpr_RPort)
            render(state, object, *render_);
        return 0;
    }
    case GM_HITTEST: {
        auto* test = static_cast<gpHitTest*>(message);
        // Just the tabs take hits; a point on the page area is not claimed here.
        return tabUnder(state, test->gpht_Mouse) >= 0 ? GMR_GADGETHIT : 0;
    }
    case GM_GOACTIVE:
        return goActive(state, object, *static_cast<gpInput*>(message));
    case GM_HANDLEINPUT:
        return GMR_NOREUSE;
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

Node* allocClickTabNode(const TagItem* tags)
{
    LabelNode* node = newLabelNode(LabelKind::ClickTab);
    if (!node)
        return nullptr;
    try {
        const uintptr_t text = getTagData(TNA_Text, 0, tags);
        node->text = text ? reinterpret_cast<const char*>(text) : "";
        // Going through the signed type keeps a negative number negative. A tab without the tag
        // gets 0 and so shows the first page.
        node->number = static_cast<int32_t>(static_cast<intptr_t>(getTagData(TNA_Number, 0, tags)));
    } catch (const std::bad_alloc&) {
        // A copy that runs out of memory must not leak the node.
        freeLabelNode(node, LabelKind::ClickTab);
        return nullptr;
    }
    return node;
}

void freeClickTabNode(Node* node)
{
    freeLabelNode(node, LabelKind::ClickTab);
}

IClass* clickTabGetClass() noexcept
{
    return findPublicClass(CLICKTAB_CLASS_NAME);
}

const detail::BuiltinClass& detail::clickTabGadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{CLICKTAB_CLASS_NAME, "gadgetclass", sizeof(TabState), dispatchTab};
    return s_info;
}

} // namespace ui
