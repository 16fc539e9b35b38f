/*
 * Arranges gadgets and images in a row or column inside a gadget's box, and draws the frame,
 * caption and ground around them. Tags build the list of children; measuring asks each child for
 * its limits, adds the room of its label and keeps the sum until something changes. Placing turns
 * the same figures into boxes and sends them down, so nested layouts place their own children in
 * turn. Rendering places first when the box has changed or the placement was forgotten, then
 * paints ground, frame and children in that order. Changes must go through forgetMeasures, as
 * sizes and placements are otherwise taken from the last pass.
 */
#include "LayoutGadget.h"

#include "Domain.h"
#include "Look.h"
#include "PageGadget.h"

#include "platform/display/Bounds.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
namespace {

// Pixels between a label and its child. They are counted into the label's width while measuring
// and taken off again when the label's own box is cut.
constexpr int32_t LABEL_GAP = 4;
// The least distance of the caption from the layout's left edge. Measuring adds it on both sides,
// so a caption 60 wide asks for a layout at least 76 wide.
constexpr int32_t CAPTION_MARGIN = 8;

// What the layout keeps for one member: the object, the wishes given for it by CHILD_ tags, and
// the label image shown left of it. The label is a member of the layout too, but has no entry of
// its own.
struct Child {
    Object* object = nullptr;
    bool image = false;
    // Must agree with the ownership given to adoptMember, whose last argument is the opposite of
    // this; childTag sets both together.
    bool noDispose = false;
    Extent minimumAsked;
    uint32_t weightedWidth = 100;
    uint32_t weightedHeight = 100;
    bool nominalSize = false;
    Object* label = nullptr;
};

// The instance data of a layout object. The last fields are results rather than settings: measured
// and placedIn are empty whenever the layout has to work them out again.
struct LayoutState {
    bool vertical = false;
    uint8_t horizontal = LALIGN_LEFT;
    uint8_t verticalAlignment = LALIGN_TOP;
    bool fixedHoriz = false;
    bool fixedVert = false;
    bool shrinkWrap = false;
    bool evenSize = false;
    bool spaceInner = true;
    bool spaceOuter = false;
    uintptr_t option = 0;
    bool deferLayout = false;
    uint32_t bevelStyle = BVS_NONE;
    std::string label;
    uintptr_t labelPlace = 0;
    Hook* backFill = nullptr;
    DrawInfo* drawInfo = nullptr;
    // Empty is not the same as pen 0: an empty one lets the ground of a container show, while pen
    // 0 is painted. Reading the attribute gives 0 for both.
    std::optional<uint16_t> fillPen;
    const uint16_t* fillPattern = nullptr;
    std::vector<Child> children;
    // Points into children, so growing or erasing the vector would leave it dangling. It is set
    // only while applyChildTags runs and is null again afterwards.
    Child* current = nullptr;
    LookFont font;
    std::optional<SizeLimits> measured;
    // The layout's own box at the last placing. Render compares it with the present box and places
    // again when they differ.
    std::optional<Box> placedIn;
    // Whether the children fitted where they were placed last: then none reaches over another.
    bool fits = true;
};

// Looks the class up on the first call and keeps the answer for later ones.
IClass* layoutClass()
{
    static IClass* s_class = findPublicClass(LAYOUT_CLASS_NAME);
    return s_class;
}

// Null for an object that is no layout. The walks up the containers count on this to pass over
// other kinds of object.
LayoutState* layoutState(Object* object)
{
    return isInstanceOf(object, layoutClass()) ? &detail::levelState<LayoutState>(layoutClass(), object) : nullptr;
}

// The field is a template argument so that the lambdas need no capture and one function serves
// every boolean attribute.
template <bool LayoutState::*Field>
constexpr Attribute<LayoutState> flag(uint32_t tag)
{
    return {tag, [](LayoutState& s, uintptr_t v) { s.*Field = v != 0; },
            [](const LayoutState& s) -> uintptr_t { return s.*Field; }, Invalidates::Relayout};
}

// The plain attributes, each with its setter, its getter and what a change calls for. Tags about
// children are not here, as their meaning depends on their order; applyChildTags handles those.
// Alignments are cut to 0..2, so 7 is stored as 2, which keeps the later cast to Alignment in
// range. The caption text is copied, but hook, DrawInfo and pattern are kept as pointers and must
// outlive their use here.
const std::array<Attribute<LayoutState>, 18> ATTRIBUTES{{
    {LAYOUT_Orientation, [](LayoutState& s, uintptr_t v) { s.vertical = v == LAYOUT_ORIENT_VERT; },
     [](const LayoutState& s) -> uintptr_t { return s.vertical; }, Invalidates::Relayout},
    {LAYOUT_HorizAlignment, [](LayoutState& s, uintptr_t v) { s.horizontal = static_cast<uint8_t>(std::min<uintptr_t>(v, 2)); },
     [](const LayoutState& s) -> uintptr_t { return s.horizontal; }, Invalidates::Relayout},
    {LAYOUT_VertAlignment, [](LayoutState& s, uintptr_t v) { s.verticalAlignment = static_cast<uint8_t>(std::min<uintptr_t>(v, 2)); },
     [](const LayoutState& s) -> uintptr_t { return s.verticalAlignment; }, Invalidates::Relayout},
    flag<&LayoutState::fixedHoriz>(LAYOUT_FixedHoriz),
    flag<&LayoutState::fixedVert>(LAYOUT_FixedVert),
    flag<&LayoutState::shrinkWrap>(LAYOUT_ShrinkWrap),
    flag<&LayoutState::evenSize>(LAYOUT_EvenSize),
    flag<&LayoutState::spaceInner>(LAYOUT_SpaceInner),
    flag<&LayoutState::spaceOuter>(LAYOUT_SpaceOuter),
    flag<&LayoutState::deferLayout>(LAYOUT_DeferLayout),
    {LAYOUT_Option, [](LayoutState& s, uintptr_t v) { s.option = v; }, [](const LayoutState& s) { return s.option; },
     Invalidates::Nothing},
    {LAYOUT_BevelStyle, [](LayoutState& s, uintptr_t v) { s.bevelStyle = static_cast<uint32_t>(v); },
     [](const LayoutState& s) -> uintptr_t { return s.bevelStyle; }, Invalidates::Relayout},
    {LAYOUT_Label, [](LayoutState& s, uintptr_t v) { s.label = v ? reinterpret_cast<const char*>(v) : ""; },
     [](const LayoutState& s) { return reinterpret_cast<uintptr_t>(s.label.c_str()); }, Invalidates::Relayout},
    {LAYOUT_LabelPlace, [](LayoutState& s, uintptr_t v) { s.labelPlace = v; },
     [](const LayoutState& s) { return s.labelPlace; }, Invalidates::Nothing},
    {GA_BackFill, [](LayoutState& s, uintptr_t v) { s.backFill = reinterpret_cast<Hook*>(v); },
     [](const LayoutState& s) { return reinterpret_cast<uintptr_t>(s.backFill); }, Invalidates::Redraw},
    {GA_DrawInfo, [](LayoutState& s, uintptr_t v) { s.drawInfo = reinterpret_cast<DrawInfo*>(v); },
     [](const LayoutState& s) { return reinterpret_cast<uintptr_t>(s.drawInfo); }, Invalidates::Redraw},
    {LAYOUT_FillPen, [](LayoutState& s, uintptr_t v) { s.fillPen = static_cast<uint16_t>(v & 0xFF); },
     [](const LayoutState& s) -> uintptr_t { return s.fillPen.value_or(0); }, Invalidates::Redraw},
    {LAYOUT_FillPattern, [](LayoutState& s, uintptr_t v) { s.fillPattern = reinterpret_cast<const uint16_t*>(v); },
     [](const LayoutState& s) { return reinterpret_cast<uintptr_t>(s.fillPattern); }, Invalidates::Redraw},
}};

// ---- the children ----

Child* findChild(LayoutState& state, Object* object)
{
    for (Child& child : state.children) {
        if (child.object == object)
            return &child;
    }
    return nullptr;
}

// Whether the object is the layout or holds it, so that taking it would make a loop.
bool holds(Object* object, Object* layout)
{
    // The walk starts at the layout itself, so adding a layout to itself is refused like adding
    // one of its containers.
    for (Object* at = layout; at; at = containerOf(at)) {
        if (at == object)
            return true;
    }
    return false;
}

// Refuses without an error an object of the wrong kind, one that would make a loop and one already
// here. In those cases current stays null, so the CHILD_ tags that follow are passed over and do
// not land on the child before.
void addChild(Object* layout, LayoutState& state, Object* object, bool image)
{
    state.current = nullptr;
    const bool fits = image ? imageOf(object) != nullptr : gadgetOf(object) != nullptr;
    if (!fits || holds(object, layout) || findChild(state, object))
        return;
    adoptMember(layout, object, true);
    Child child;
    child.object = object;
    child.image = image;
    state.children.push_back(child);
    // Taken only after the push, which may have moved the whole vector.
    state.current = &state.children.back();
}

// The field is emptied before the object is disposed of, so the child never points at a label that
// is gone.
void dropLabel(Child& child)
{
    Object* label = std::exchange(child.label, nullptr);
    disposeObject(label);
}

// Takes the label with it: that is disposed of even when the child itself is spared by noDispose.
// An object that is no child here is left alone.
void removeChild(LayoutState& state, Object* object, bool disposeIt)
{
    state.current = nullptr;
    auto it = std::find_if(state.children.begin(), state.children.end(),
                           [object](const Child& child) { return child.object == object; });
    if (it == state.children.end())
        return;
    dropLabel(*it);
    // Worked out while the entry still exists, since the flag goes with it at the erase.
    const bool dispose = disposeIt && !it->noDispose;
    releaseMember(object);
    state.children.erase(it);
    // Comes last, when neither the container nor the list refers to the object any more.
    if (dispose)
        disposeObject(object);
}

void setLabel(Object* layout, LayoutState& state, Child& child, Object* label)
{
    // An image already in this layout is refused, be it a child or a label. This also covers
    // giving a child the label it has: without the check, dropLabel would dispose of the very
    // object about to be adopted.
    if (!imageOf(label) || findChild(state, label) || containerOf(label) == layout)
        return;
    dropLabel(child);
    adoptMember(layout, label, true);
    child.label = label;
}

// A CHILD_ tag for the child the tags are at; false for any other tag.
bool childTag(Object* layout, LayoutState& state, Child& child, const TagItem& item)
{
    // Wishes are stored as given, with no range check here; measureLayout and computeLayout get
    // them through childSpec.
    switch (item.ti_Tag) {
    case CHILD_MinWidth:
        child.minimumAsked.width = static_cast<int32_t>(item.ti_Data);
        return true;
    case CHILD_MinHeight:
        child.minimumAsked.height = static_cast<int32_t>(item.ti_Data);
        return true;
    case CHILD_WeightedWidth:
        child.weightedWidth = static_cast<uint32_t>(item.ti_Data);
        return true;
    case CHILD_WeightedHeight:
        child.weightedHeight = static_cast<uint32_t>(item.ti_Data);
        return true;
    case CHILD_NominalSize:
        child.nominalSize = item.ti_Data != 0;
        return true;
    case CHILD_NoDispose:
        child.noDispose = item.ti_Data != 0;
        // Adopts the object again to pass on the new ownership, since addChild adopted it as one
        // to be disposed of with the layout.
        adoptMember(layout, child.object, !child.noDispose);
        return true;
    case CHILD_Label:
        setLabel(layout, state, child, reinterpret_cast<Object*>(item.ti_Data));
        return true;
    default:
        return false;
    }
}

// The tags that add, change and remove children, in their order; non-zero when any did.
uintptr_t applyChildTags(Object* layout, LayoutState& state, const TagItem* tags)
{
    // The tags work like a cursor: an add or modify tag picks the child, and the CHILD_ tags after
    // it apply to that one until the next pick. With add A, minimum width 40, add B, weighted
    // width 0, the 40 goes to A and the 0 to B. CHILD_ tags before any pick do nothing.
    uintptr_t changed = 0;
    state.current = nullptr;
    const TagItem* cursor = tags;
    while (const TagItem* item = nextTagItem(&cursor)) {
        auto* object = reinterpret_cast<Object*>(item->ti_Data);
        switch (item->ti_Tag) {
        case LAYOUT_AddChild:
        case LAYOUT_AddImage:
            addChild(layout, state, object, item->ti_Tag == LAYOUT_AddImage);
            break;
        case LAYOUT_RemoveChild:
            removeChild(state, object, true);
            break;
        case LAYOUT_ModifyChild:
            state.current = findChild(state, object);
            break;
        default:
            // The continue belongs to the while loop, so a tag that is not for a child leaves
            // changed as it was. This matters because the list holds the plain attributes as well.
            if (!state.current || !childTag(layout, state, *state.current, *item))
                continue;
        }
        // Reached for add, remove and modify tags whether or not they found a fitting object, and
        // for each CHILD_ tag that was taken.
        changed = static_cast<uintptr_t>(Invalidates::Relayout);
    }
    state.current = nullptr;
    // Containers have to measure again too, as their sizes include this one.
    if (changed)
        forgetMeasures(layout);
    return changed;
}

// ---- measuring ----

GadgetInfo measuringInfo(const LayoutState& state, GadgetInfo* given)
{
    // Works on a copy, so the layout's own DrawInfo can take precedence without changing what the
    // caller passed. With nothing given the rest stays zero.
    GadgetInfo info = given ? *given : GadgetInfo{};
    if (state.drawInfo)
        info.gi_DrInfo = state.drawInfo;
    return info;
}

// The room kept free of children on each side. With a bevel inset of 4 at the top and a font 10
// high, a group needs max(4, 14) = 14, as its caption sits on the bevel line; other styles need 4
// + 10 + 2 = 16, as the caption stands above the bevel. These figures have to match the drop in
// drawFrame.
Insets frameOf(LayoutState& state)
{
    Insets insets = bevelInsets(state.bevelStyle);
    if (!state.label.empty()) {
        display::TextFont* font = state.font.font();
        const int32_t height = font ? font->ySize() : 0;
        insets.top = state.bevelStyle == BVS_GROUP ? std::max(insets.top, height + 4) : insets.top + height + 2;
    }
    if (state.spaceOuter) {
        insets.left += SPACE_OUTER;
        insets.top += SPACE_OUTER;
        insets.right += SPACE_OUTER;
        insets.bottom += SPACE_OUTER;
    }
    return insets;
}

// The width includes the gap to the child; without a label both measures are 0, so no gap is left
// either.
Extent labelExtent(Object* label, GadgetInfo* info)
{
    if (!label)
        return {};
    const SizeLimits limits = domainOf(label, info);
    return {limits.nominal.width + LABEL_GAP, limits.nominal.height};
}

// The room a child's label takes: in a column, that of the column's widest label, so that the
// gadgets beside the labels line up; in a row, the label's own.
int32_t labelColumn(const LayoutState& state, GadgetInfo* info)
{
    // Stays 0 in a row, where labelRoom then falls back on the label's own width.
    int32_t widest = 0;
    if (state.vertical)
        for (const Child& child : state.children)
            widest = std::max(widest, labelExtent(child.label, info).width);
    return widest;
}

// With labels 30 and 50 wide in a column, the extents are 34 and 54 and both children start 54 in.
// A child without a label gets no room and starts at the left edge of its slot.
Extent labelRoom(const Child& child, GadgetInfo* info, int32_t column)
{
    Extent label = labelExtent(child.label, info);
    if (child.label)
        label.width = std::max(label.width, column);
    return label;
}

// Describes child and label as one block, so that the layout sums need not know of labels;
// placementsOf splits the block again.
ChildSpec childSpec(const Child& child, GadgetInfo* info, bool vertical, int32_t column)
{
    // The child is told which way the layout runs along with the question, so its answer may
    // depend on it.
    const TagItem across[] = {{LAYOUT_Orientation, vertical ? LAYOUT_ORIENT_VERT : LAYOUT_ORIENT_HORIZ}, {TAG_DONE, 0}};
    const SizeLimits limits = domainOf(child.object, info, across);
    const Extent label = labelRoom(child, info, column);
    // The label adds to the width, while the height is that of the taller one: a child of 20 by 10
    // with a label room of 54 by 12 becomes 74 by 12. Only the maximum is capped, so that a child
    // without a limit does not go past UNLIMITED_SIZE.
    auto grow = [&label](Extent e, bool capped) {
        e.width = capped ? std::min(e.width + label.width, UNLIMITED_SIZE) : e.width + label.width;
        e.height = std::max(e.height, label.height);
        return e;
    };
    ChildSpec spec;
    spec.minimum = grow(limits.minimum, false);
    spec.nominal = grow(limits.nominal, false);
    spec.maximum = grow(limits.maximum, true);
    spec.minimumAsked = child.minimumAsked;
    spec.weightedWidth = child.weightedWidth;
    spec.weightedHeight = child.weightedHeight;
    spec.nominalIsMinimum = child.nominalSize;
    return spec;
}

// Gathers the input shared by measuring and placing; both must use it, or the sizes promised would
// differ from the boxes given. The specs are in the order of the children, and placementsOf relies
// on that to match boxes by index.
LayoutSpec layoutSpec(LayoutState& state, GadgetInfo* given)
{
    GadgetInfo info = measuringInfo(state, given);
    LayoutSpec spec;
    spec.vertical = state.vertical;
    spec.horizontalAlignment = static_cast<Alignment>(state.horizontal);
    spec.verticalAlignment = static_cast<Alignment>(state.verticalAlignment);
    spec.evenSize = state.evenSize;
    // Shrink wrapping is treated as being fixed in both directions.
    spec.fixedWidth = state.fixedHoriz || state.shrinkWrap;
    spec.fixedHeight = state.fixedVert || state.shrinkWrap;
    spec.spaceInner = state.spaceInner ? SPACE_INNER : 0;
    spec.frame = frameOf(state);
    const int32_t column = labelColumn(state, &info);
    for (const Child& child : state.children)
        spec.children.push_back(childSpec(child, &info, state.vertical, column));
    return spec;
}

// The first answer is kept whatever info comes later, so a change that affects sizes has to reset
// it first. The reference points into the state and holds until then.
const SizeLimits& measure(LayoutState& state, GadgetInfo* info)
{
    if (!state.measured) {
        SizeLimits limits = measureLayout(layoutSpec(state, info));
        if (!state.label.empty()) {
            // The caption can widen the layout beyond what its children need. Children with
            // minimum and maximum 50 under a caption 60 wide give 76 for both; the maximum is
            // raised just enough not to fall below the minimum.
            const int32_t caption = textWidth(state.font.font(), state.label.c_str(),
                                              static_cast<uint32_t>(state.label.size())) + 2 * CAPTION_MARGIN;
            limits.minimum.width = std::max(limits.minimum.width, caption);
            limits.nominal.width = std::max(limits.nominal.width, caption);
            limits.maximum.width = std::max(limits.maximum.width, limits.minimum.width);
        }
        state.measured = limits;
    }
    return *state.measured;
}

// ---- placing ----

Box gadgetBoxOf(Object* object)
{
    // An object that is no gadget gives an empty box at 0, 0.
    const Gadget* gadget = gadgetOf(object);
    return gadget ? Box{gadget->LeftEdge, gadget->TopEdge, gadget->Width, gadget->Height} : Box{};
}

// The pen of the ground under the layout's images.
uint16_t groundPen(const LayoutState& state, const DrawInfo* drawInfo)
{
    // Images can be given just one pen to stand on, so under a pattern they get the background
    // pen.
    return state.fillPen && !state.fillPattern ? *state.fillPen : lookPen(drawInfo, BACKGROUNDPEN);
}

// Gives the object its box in one OM_SET. Gadgets and images name their edges by different tags,
// and only an image is told the pen beneath it.
void placeObject(Object* object, bool image, const Box& box, uint16_t pen, GadgetInfo* info)
{
    // Widened with its sign first, so that a negative edge such as -3 is still -3 when read back
    // from the tag.
    const auto edge = [](int32_t v) { return static_cast<uintptr_t>(static_cast<intptr_t>(v)); };
    const TagItem tags[] = {{image ? IA_Left : GA_Left, edge(box.left)},
                            {image ? IA_Top : GA_Top, edge(box.top)},
                            {image ? IA_Width : GA_Width, edge(box.width)},
                            {image ? IA_Height : GA_Height, edge(box.height)},
                            {image ? IA_BGPen : TAG_IGNORE, pen},
                            {TAG_DONE, 0}};
    opSet set{{OM_SET}, tags, nullptr}; // placed, not yet drawn
    sendMethod(object, &set);
    // Must follow the OM_SET: a nested layout answers GM_LAYOUT by placing its children in the box
    // it has just been given. Images have nothing to lay out.
    if (!image) {
        gpLayout layout{{GM_LAYOUT}, info, 0};
        sendMethod(object, &layout);
    }
}

Box imageBoxOf(Object* object)
{
    const Image* image = imageOf(object);
    return image ? Box{image->LeftEdge, image->TopEdge, image->Width, image->Height} : Box{};
}

// Where a child and its label go in the layout.
struct Placement {
    // Stays empty for a child without a label.
    Box label;
    Box object;
};

// One entry per child, in the order of the layout's children; the code that reads it uses the same
// index for both.
struct Placements {
    bool fits = true;
    std::vector<Placement> children;
};

// Where placementHolds found the children of a layout go when they do not stay: the rethinkLayout
// that keeps the measures and follows it takes them rather than ask every child again.
struct CheckedPlacements {
    Object* layout = nullptr;
    Box box;
    Placements placements;
};
// Holds one layout's result at most; each new check replaces it.
std::optional<CheckedPlacements> s_checked;
// True only while rethinkLayout places with kept measures, so that a placing from elsewhere always
// computes its own boxes.
bool s_takeChecked = false;

// Takes the stored result only for the same layout in the same box, and only once: it is moved out
// and the store emptied.
std::optional<Placements> takeChecked(Object* layout)
{
    if (!s_takeChecked || !s_checked || s_checked->layout != layout || !(s_checked->box == gadgetBoxOf(layout)))
        return std::nullopt;
    Placements taken = std::move(s_checked->placements);
    s_checked.reset();
    return taken;
}

// Where the children go in the layout's box, the label of each left of it.
Placements placementsOf(LayoutState& state, Object* layout, GadgetInfo* info)
{
    if (std::optional<Placements> checked = takeChecked(layout))
        return std::move(*checked);
    const LayoutResult result = computeLayout(layoutSpec(state, info), gadgetBoxOf(layout));
    const int32_t column = labelColumn(state, info);
    Placements placements{result.fits, {}};
    // Cuts the label's part off the left of each slot. A slot at 10, 200 wide, with a label room
    // of 54 gives the label 10 to 59, leaves a gap of 4 and gives the child 146 from 64 on. In a
    // slot narrower than its label the child's width becomes 0, not negative.
    for (size_t i = 0; i < state.children.size(); ++i) {
        const Child& child = state.children[i];
        Placement placement{{}, result.boxes[i]};
        Box& slot = placement.object;
        if (child.label) {
            const Extent label = labelRoom(child, info, column);
            placement.label = {slot.left, slot.top, label.width - LABEL_GAP, slot.height};
            slot.left += label.width;
            slot.width = std::max(0, slot.width - label.width);
        }
        placements.children.push_back(placement);
    }
    return placements;
}

// Places the children in the layout's box; false when they do not fit.
bool place(LayoutState& state, Object* layout, GadgetInfo* given)
{
    GadgetInfo info = measuringInfo(state, given);
    // All boxes are known before the first object is moved.
    const Placements placements = placementsOf(state, layout, &info);
    const uint16_t pen = groundPen(state, info.gi_DrInfo);
    for (size_t i = 0; i < state.children.size(); ++i) {
        const Child& child = state.children[i];
        if (child.label)
            placeObject(child.label, true, placements.children[i].label, pen, &info);
        placeObject(child.object, child.image, placements.children[i].object, pen, &info);
    }
    // Recorded even when the children do not fit; otherwise render would place them again at each
    // drawing.
    state.placedIn = gadgetBoxOf(layout);
    state.fits = placements.fits;
    return placements.fits;
}

// ---- painting ----

void backFill(Hook* hook, display::RastPort& rastPort, const Box& box)
{
    // The hook works in bitmap coordinates, while the box is relative to the layer. With the layer
    // at 100, 50, a box at 10, 20 of 30 by 40 is passed as 110, 70 to 139, 109, both ends
    // included; the offsets stay 10 and 20.
    const int32_t originX = rastPort.layer ? rastPort.layer->bounds.minX : 0;
    const int32_t originY = rastPort.layer ? rastPort.layer->bounds.minY : 0;
    // A RastPort without a layer, as the bounds already include the layer's origin and must not be
    // shifted again.
    display::RastPort target;
    target.bitMap = rastPort.bitMap;
    BackFillMessage message{rastPort.layer,
                            {static_cast<int16_t>(originX + box.left), static_cast<int16_t>(originY + box.top),
                             static_cast<int16_t>(originX + box.left + box.width - 1),
                             static_cast<int16_t>(originY + box.top + box.height - 1)},
                            box.left, box.top};
    callHookPkt(hook, &target, &message);
    // The hook draws into the bitmap itself, past the layer: its area is shown as drawn.
    display::noteDrawn(rastPort.layer, {message.Bounds.MinX, message.Bounds.MinY, message.Bounds.MaxX, message.Bounds.MaxY});
}

// Without either, the ground comes from the nearest container that has one. A pattern alone does
// not count, as it needs the fill pen.
bool ownGround(const LayoutState& state)
{
    return state.backFill || state.fillPen;
}

// Call only when ownGround is true: past the hook case the fill pen is read without a check. The
// hook comes before pen and pattern.
void paintOwnGround(const LayoutState& state, display::RastPort& rastPort, const Box& box, const DrawInfo* drawInfo)
{
    if (box.width <= 0 || box.height <= 0)
        return;
    if (state.backFill) {
        backFill(state.backFill, rastPort, box);
        return;
    }
    if (!state.fillPattern) {
        fillBox(rastPort, *state.fillPen, box);
        return;
    }
    // The pattern is drawn in two colours, fill pen and background pen. Pattern and draw mode are
    // reset afterwards, or later fills through the same RastPort would be patterned too.
    const uint8_t mode = rastPort.drawMode();
    rastPort.setBPen(lookPen(drawInfo, BACKGROUNDPEN));
    rastPort.setDrMd(display::JAM2);
    rastPort.setAfPt(state.fillPattern, 1);
    fillBox(rastPort, *state.fillPen, box);
    rastPort.setAfPt(nullptr, 0);
    rastPort.setDrMd(mode);
}

void drawCaption(LayoutState& state, display::RastPort& rastPort, const Box& box, const DrawInfo* drawInfo,
                 Object* layout)
{
    display::TextFont* font = state.font.font();
    if (state.label.empty() || !font)
        return;
    const auto length = static_cast<uint32_t>(state.label.size());
    const int32_t width = textWidth(font, state.label.c_str(), length);
    // Centred, but never closer to the left than the margin: in a box 100 wide a caption of 60
    // starts 20 in, while one of 90 would start at 5 and is moved to 8.
    const int32_t x = box.left + std::max(CAPTION_MARGIN, (box.width - width) / 2);
    // Clears a strip 2 pixels wider than the text on each side, which opens the bevel line where a
    // group's caption crosses it.
    paintGroundUnder(layout, rastPort, {x - 2, box.top, width + 4, font->ySize()}, drawInfo);
    drawText(rastPort, font, lookPen(drawInfo, TEXTPEN), x, box.top, state.label.c_str(), length);
}

// The bevel is drawn first because the caption clears its own ground on top of it. With a font 10
// high, a group's bevel starts 5 lower, so that its line runs through the middle of the text;
// other styles start 12 lower, below it.
void drawFrame(LayoutState& state, Object* layout, display::RastPort& rastPort, const DrawInfo* drawInfo)
{
    Box box = gadgetBoxOf(layout);
    Box bevel = box;
    if (!state.label.empty()) {
        display::TextFont* font = state.font.font();
        const int32_t height = font ? font->ySize() : 0;
        const int32_t drop = state.bevelStyle == BVS_GROUP ? height / 2 : height + 2;
        bevel.top += drop;
        bevel.height -= drop;
    }
    drawBevel(rastPort, drawInfo, bevel, state.bevelStyle, false);
    drawCaption(state, rastPort, box, drawInfo, layout);
}

// The layout whose children are being drawn, right after it painted its ground under them all.
Object* s_drawingChildrenOf = nullptr;

// A layout among the children of one that has just painted its ground stands on that ground when
// it paints none of its own: painting it again would change no pixel. A tiled ground is painted
// again, as each box gives its tiles their own offset.
bool standsOnPaintedGround(const LayoutState& state, Object* layout)
{
    Object* container = containerOf(layout);
    // Only the direct container counts, since its ground has just been painted and nothing else
    // lies between.
    if (ownGround(state) || !container || container != s_drawingChildrenOf)
        return false;
    // Finds the layout whose ground really shows here. A hook's ground gives false and is painted
    // again; a pen or pattern gives true, and so does the plain background when no layout above
    // has a ground.
    for (Object* at = container; at; at = containerOf(at))
        if (const LayoutState* above = layoutState(at); above && ownGround(*above))
            return !above->backFill;
    return true;
}

void renderChildren(LayoutState& state, Object* layout, gpRender& message, const DrawInfo* drawInfo)
{
    // Saved and put back, because a nested layout sets it for its own children while this loop is
    // still running.
    Object* const outer = s_drawingChildrenOf;
    // Children that did not fit may overlap, so the ground can no longer be taken as untouched;
    // null makes nested layouts paint theirs.
    s_drawingChildrenOf = state.fits ? layout : nullptr;
    for (const Child& child : state.children) {
        for (Object* object : {child.label, child.object}) {
            if (!object)
                continue;
            if (gadgetOf(object)) {
                sendMethod(object, &message);
            } else {
                // The offset is 0, 0 because placeObject has already given the image its place in
                // the layout.
                impDraw draw{{IM_DRAW}, message.gpr_RPort, {0, 0}, 0, const_cast<DrawInfo*>(drawInfo), {0, 0}};
                sendMethod(object, &draw);
            }
        }
    }
    s_drawingChildrenOf = outer;
}

// Whether the child draws every pixel of its box.
bool fillsBox(const Child& child)
{
    // Starts at 0, and a child that does not answer the question counts as not filling its box, so
    // the ground is painted under it.
    uintptr_t fills = 0;
    opGet get{{OM_GET}, GA_FillsBox, &fills};
    return !child.image && sendMethod(child.object, &get) != 0 && fills != 0;
}

// The far edges are included: a box at 10, 20 of 30 by 40 becomes 10, 20 to 39, 59.
display::Bounds boundsOf(const Box& box)
{
    return {box.left, box.top, box.left + box.width - 1, box.top + box.height - 1};
}

// The layout's ground, but for the boxes of the children that draw all of theirs: a game map's
// frame covers it at once, and a ground painted under it would make the whole frame change.
void paintGround(const LayoutState& state, Object* layout, display::RastPort& rastPort, const DrawInfo* drawInfo)
{
    // Begins with the whole box and cuts each filling child out of all the parts left so far. In a
    // layout of 100 by 50 with such a child over the top 40 rows, one part remains, 0, 40 to 99,
    // 49. When nothing remains, no ground is painted.
    std::vector<display::Bounds> parts{boundsOf(gadgetBoxOf(layout))}, left;
    for (const Child& child : state.children) {
        if (!fillsBox(child))
            continue;
        left.clear();
        for (const display::Bounds& part : parts)
            display::forEachPartOutside(part, boundsOf(gadgetBoxOf(child.object)),
                [&left](const display::Bounds& piece) { left.push_back(piece); });
        parts.swap(left);
    }
    for (const display::Bounds& part : parts)
        paintGroundUnder(layout, rastPort, {part.minX, part.minY, part.maxX - part.minX + 1, part.maxY - part.minY + 1}, drawInfo);
}

void render(LayoutState& state, Object* layout, gpRender& message)
{
    if (!message.gpr_RPort)
        return;
    GadgetInfo info = measuringInfo(state, message.gpr_GInfo);
    // Catches a layout that was moved, resized or forgotten since the last placing, so the
    // children are never drawn at boxes meant for another size.
    if (!state.placedIn || !(*state.placedIn == gadgetBoxOf(layout)))
        place(state, layout, &info);
    display::RastPort& rastPort = *message.gpr_RPort;
    const DrawInfo* drawInfo = info.gi_DrInfo;
    if (!standsOnPaintedGround(state, layout))
        paintGround(state, layout, rastPort, drawInfo);
    drawFrame(state, layout, rastPort, drawInfo);
    // The children are asked for a full redraw whatever kind was asked of the layout, as the
    // ground beneath them may just have been painted over.
    gpRender forChildren{{GM_RENDER}, &info, message.gpr_RPort, GREDRAW_REDRAW};
    renderChildren(state, layout, forChildren, drawInfo);
}

// The shared object methods come first; an empty result means the message is for the switch below.
// Methods not known there go to the superclass.
uintptr_t dispatchLayout(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    if (auto result = detail::dispatchObjectMethod<LayoutState>(ATTRIBUTES, cls, object, message)) {
        // For OM_NEW the new object is the result, not the address passed in. Its children can be
        // added only now, when it exists and has its state.
        if (message->MethodID == OM_NEW && *result) {
            auto* made = reinterpret_cast<Object*>(*result);
            applyChildTags(made, detail::levelState<LayoutState>(cls, made), static_cast<opSet*>(message)->ops_AttrList);
        } else if (message->MethodID == OM_SET) {
            auto* set = static_cast<opSet*>(message);
            // Both results are flags of what the change calls for, so they are joined and handed
            // back to the caller together.
            const uintptr_t changed = *result | applyChildTags(object, detail::levelState<LayoutState>(cls, object), set->ops_AttrList);
            if (changed & static_cast<uintptr_t>(Invalidates::Relayout))
                forgetMeasures(object);
            return changed;
        }
        return *result;
    }
    LayoutState& state = detail::levelState<LayoutState>(cls, object);
    switch (message->MethodID) {
    // Only forgets the object, as child or as label, and disposes of nothing. A child's label
    // remains a member when its child leaves this way.
    case OM_REMMEMBER: {
        Object* gone = static_cast<opMember*>(message)->opam_Object;
        for (Child& child : state.children) {
            if (child.label == gone)
                child.label = nullptr;
        }
        std::erase_if(state.children, [gone](const Child& child) { return child.object == gone; });
        forgetMeasures(object);
        return 0;
    }
    // Answers from the kept measures, which makes repeated questions from containers cheap.
    case GM_DOMAIN: {
        auto* domain = static_cast<gpDomain*>(message);
        answerDomain(domain->gpd_Domain, domain->gpd_Which, measure(state, domain->gpd_GInfo));
        return 1;
    }
    case GM_LAYOUT:
        place(state, object, static_cast<gpLayout*>(message)->gpl_GInfo);
        return 0;
    case GM_RENDER:
        render(state, object, *static_cast<gpRender*>(message));
        return 0;
    case GM_HITTEST:
        return 0; // only what it holds is hit
    default:
        return detail::dispatch(cls->cl_Super, object, message);
    }
}

} // namespace

IClass* layoutGetClass() noexcept
{
    return layoutClass();
}

IClass* pageGetClass() noexcept
{
    return findPublicClass(PAGE_CLASS_NAME);
}

// Font and screen are not used. An object that is no layout, or a null limits, leaves everything
// as it is.
void layoutLimits(Object* layout, LayoutLimits* limits, display::TextFont*, Screen*)
{
    LayoutState* state = layoutState(layout);
    if (!state || !limits)
        return;
    const SizeLimits measured = measure(*state, nullptr);
    // The fields are 16 bits wide: 70000 becomes 65535 rather than wrapping round to 4464.
    const auto cut = [](int32_t v) { return static_cast<uint16_t>(std::clamp<int32_t>(v, 0, 0xFFFF)); };
    *limits = {cut(measured.minimum.width), cut(measured.minimum.height), cut(measured.maximum.width),
               cut(measured.maximum.height)};
}

// Goes upwards, from the object through all its containers, since each layout's size depends on
// what it holds. The object itself need not be a layout.
void forgetMeasures(Object* object)
{
    for (Object* at = object; at; at = containerOf(at)) {
        if (LayoutState* state = layoutState(at)) {
            state->measured.reset();
            state->placedIn.reset();
        }
    }
}

// Goes downwards, unlike forgetMeasures: this layout and the layouts nested in it measure again,
// while its containers keep their figures. A child that is no layout ends the descent.
void flushLayoutDomainCache(Object* layout)
{
    LayoutState* state = layoutState(layout);
    if (!state)
        return;
    state->measured.reset();
    state->placedIn.reset();
    // The stored boxes were computed from the measures now dropped.
    s_checked.reset();
    for (const Child& child : state->children)
        flushLayoutDomainCache(child.object);
}

namespace {

// Whether each child and its label would stay where it is, fitting.
bool holds(const LayoutState& state, const Placements& placements)
{
    // Children that do not fit never count as staying, even if no box would change. The placements
    // must have been computed for this same state, as the two lists are read by one index.
    if (!placements.fits)
        return false;
    for (size_t i = 0; i < state.children.size(); ++i) {
        const Child& child = state.children[i];
        const Placement& placement = placements.children[i];
        if (child.label && !(imageBoxOf(child.label) == placement.label))
            return false;
        if (!((child.image ? imageBoxOf(child.object) : gadgetBoxOf(child.object)) == placement.object))
            return false;
    }
    return true;
}

} // namespace

// Tries a placing without moving anything. True means the children may stay where they are; on
// false the boxes found are stored for a rethinkLayout with kept measures. An object that is no
// layout also gives false.
bool placementHolds(Object* layout, Window* window)
{
    LayoutState* state = layoutState(layout);
    if (!state)
        return false;
    GadgetInfo given{};
    given.gi_Window = window;
    GadgetInfo info = measuringInfo(*state, &given);
    s_checked.reset();
    Placements placements = placementsOf(*state, layout, &info);
    if (!holds(*state, placements)) {
        s_checked = CheckedPlacements{layout, gadgetBoxOf(layout), std::move(placements)};
        return false;
    }
    return true;
}

// Places the children anew and, if asked and the window is open, draws the layout. The result
// tells whether they fit; they are placed and drawn either way.
bool rethinkLayout(Object* layout, Window* window, Requester* requester, bool refresh, Measures measures)
{
    detail::enterCall({.name = "rethinkLayout"});
    LayoutState* state = layoutState(layout);
    if (!state)
        return false;
    // Kept measures let nested layouts answer from their last figures; afresh makes them all be
    // asked again.
    if (measures == Measures::Afresh)
        flushLayoutDomainCache(layout);
    GadgetInfo info{};
    info.gi_Window = window;
    info.gi_Requester = requester;
    info.gi_DrInfo = state->drawInfo;
    s_takeChecked = measures == Measures::Kept;
    const bool fits = place(*state, layout, &info);
    // Both are cleared even when the stored boxes were not used, so that no later placing picks up
    // an old result.
    s_takeChecked = false;
    s_checked.reset();
    if (refresh && isOpenWindow(window))
        renderGadget(layout, window, GREDRAW_REDRAW);
    return fits;
}

// Restores the ground behind part of an object. The search begins at the object itself, so a
// layout with its own ground uses that; the nearest one found decides, and without any the
// background pen is used.
void paintGroundUnder(Object* object, display::RastPort& rastPort, const Box& box, const DrawInfo* drawInfo)
{
    for (Object* at = object; at; at = containerOf(at)) {
        const LayoutState* state = layoutState(at);
        if (state && ownGround(*state)) {
            paintOwnGround(*state, rastPort, box, drawInfo);
            return;
        }
    }
    fillBox(rastPort, lookPen(drawInfo, BACKGROUNDPEN), box);
}

// Static, so the reference stays valid after the call. The size given is that of the state this
// class keeps in each object.
const detail::BuiltinClass& detail::layoutGadgetClassInfo() noexcept
{
    static const BuiltinClass s_info{LAYOUT_CLASS_NAME, "gadgetclass", sizeof(LayoutState), dispatchLayout};
    return s_info;
}

} // namespace ui
