/*
 * Keeps a layout's child list, the platform's layout object and the window's bookkeeping in step,
 * and limits new layout passes to the parts of a tree that changed. Adding or removing a child
 * updates the object, raises m_relayoutPending here and on the layouts above when a window is
 * known, then tells the window at the top of the owner chain. A later attach() or
 * relayoutChanges() reads those flags: relayout() settles everything nested when it runs, and when
 * it declines the work passes further in. The attribute setters translate enumerations into
 * platform values before handing them on.
 */
#include "gui/toolkit/ReActionLayout.h"

#include "gui/toolkit/Color.h"
#include "gui/toolkit/ReActionImage.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/TiledBackFill.h"
#include "gui/toolkit/VideoScreen.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

constexpr uintptr_t BVJ_TOP_CENTER = 0;

// The enumeration has a fixed underlying type, so a cast can bring in any int32_t. A value such as
// 3 matches no case and reaches the nullopt at the end, and setOrientation() then leaves the
// object as it was.
std::optional<uintptr_t> orientationOf(ReActionLayout::Orientation orientation) noexcept
{
    switch (orientation) {
    case ReActionLayout::HORIZONTAL:
        return ui::LAYOUT_ORIENT_HORIZ;
    case ReActionLayout::VERTICAL:
        return ui::LAYOUT_ORIENT_VERT;
    }
    return std::nullopt;
}

// The one Alignment enumeration serves both axes, so TOP and BOTTOM are valid values with no
// meaning here: setHorizontalAlignment(TOP) gives nullopt and sets nothing. CENTRE is the one
// value both axes accept.
std::optional<uintptr_t> horizontalOf(ReActionLayout::Alignment alignment) noexcept
{
    switch (alignment) {
    case ReActionLayout::LEFT:
        return ui::LALIGN_LEFT;
    case ReActionLayout::CENTRE:
        return ui::LALIGN_CENTER;
    case ReActionLayout::RIGHT:
        return ui::LALIGN_RIGHT;
    default:
        return std::nullopt;
    }
}

std::optional<uintptr_t> verticalOf(ReActionLayout::Alignment alignment) noexcept
{
    switch (alignment) {
    case ReActionLayout::TOP:
        return ui::LALIGN_TOP;
    case ReActionLayout::CENTRE:
        return ui::LALIGN_CENTER;
    case ReActionLayout::BOTTOM:
        return ui::LALIGN_BOTTOM;
    default:
        return std::nullopt;
    }
}

// Unlike the other translations this one has an answer for any value, so setBevelStyle() and
// setLabel() always set a style and can take a frame away again.
uintptr_t bevelOf(ReActionLayout::BevelStyle style) noexcept
{
    switch (style) {
    case ReActionLayout::THIN_FRAME:
        return ui::BVS_THIN;
    case ReActionLayout::BUTTON_FRAME:
        return ui::BVS_BUTTON;
    case ReActionLayout::GROUP_FRAME:
        return ui::BVS_GROUP;
    case ReActionLayout::FIELD_FRAME:
        return ui::BVS_FIELD;
    case ReActionLayout::PANEL:
        return ui::BVS_PANEL;
    default:
        return ui::BVS_NONE;
    }
}

} // namespace

ReActionLayout::ReActionLayout()
{
    make({});
}

ReActionLayout::ReActionLayout(TiledBackFill& backFill)
{
    make({{ui::GA_BackFill, backFill.getHook()}});
}

ReActionLayout::ReActionLayout(Color& color, const uint16_t* pattern)
{
    make({{ui::LAYOUT_FillPen, color.getPen()}, {ui::LAYOUT_FillPattern, pattern}});
}

// This constructor and the two after it are protected, and ReActionRootLayout reaches them from
// its own constructors.
ReActionLayout::ReActionLayout(const VideoScreen& screen)
{
    make({{ui::GA_DrawInfo, screen.getDrawInfo()}, {ui::LAYOUT_DeferLayout, 1}});
}

ReActionLayout::ReActionLayout(const VideoScreen& screen, TiledBackFill& backFill)
{
    make({{ui::GA_DrawInfo, screen.getDrawInfo()}, {ui::GA_BackFill, backFill.getHook()}, {ui::LAYOUT_DeferLayout, 1}});
}

ReActionLayout::ReActionLayout(const VideoScreen& screen, Color& color, const uint16_t* pattern)
{
    make({{ui::GA_DrawInfo, screen.getDrawInfo()}, {ui::LAYOUT_FillPen, color.getPen()}, {ui::LAYOUT_FillPattern, pattern},
        {ui::LAYOUT_DeferLayout, 1}});
}

ReActionLayout::~ReActionLayout()
{
    // The children go first; the object goes with the base.
    m_children.clear();
}

std::shared_ptr<ReActionLayout> ReActionLayout::create()
{
    return std::make_shared<ReActionLayout>();
}

std::shared_ptr<ReActionLayout> ReActionLayout::create(TiledBackFill& backFill)
{
    return std::make_shared<ReActionLayout>(backFill);
}

std::shared_ptr<ReActionLayout> ReActionLayout::create(Color& color, const uint16_t* pattern)
{
    return std::make_shared<ReActionLayout>(color, pattern);
}

// The constructors differ only in the pairs they pass; the list may be empty. The object is stored
// only once it exists, so a throw leaves nothing behind to dispose.
void ReActionLayout::make(std::initializer_list<TagPair> pairs)
{
    TagList tags;
    for (const TagPair& pair : pairs)
        tags.add(pair.tag, pair.data);
    ui::Object* object = ui::newObject(ui::layoutGetClass(), nullptr, tags.getTags());
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

// The flag stays up while the children attach, so that they know the change was measured afresh
// above them.
void ReActionLayout::attach()
{
    // This comes before the children attach. When relayout() runs it also lowers the flags of the
    // nested layouts, so their own attach() does not lay them out a second time; when it declines,
    // their flags stay up and each deals with its own change.
    if (m_relayoutPending)
        relayout();
    ReActionGadget::attach();
    for (const std::shared_ptr<ReActionObject>& child : m_children) {
        // The window is set again even when it is the same one, because setWindow() also looks up
        // the open platform window, which the child's attach() may need for its own relayout.
        child->setWindow(getReActionWindow());
        child->attach();
    }
    m_relayoutPending = false;
}

// Only the layouts whose children move are laid out and drawn again: when this one's children
// stay where they are, the change is further in, where a layout below lays itself out. One that
// is laid out again places all the layouts in it as well, at once, so that clicks find them, with
// the sizes its check has just measured; it is drawn at the display's next present, so that the
// changes of a batch of views draw it once. Only what changed is measured again: a change of
// children, or of a size anywhere in the tree, has already made the layouts it is in forget
// their measures, and the rest of the window keeps its own.
bool ReActionLayout::relayout()
{
    // Null also when the window known from the last attach has closed since.
    ui::Window* window = getWindow();
    if (!window)
        return false;
    if (ui::placementHolds(getObject(), window))
        return false;
    ReActionWindow* shown = getReActionWindow();
    ui::rethinkLayout(getObject(), window, nullptr, !shown, ui::Measures::Kept);
    if (shown)
        shown->drawAtPresent(*this);
    // Reached only after this layout was really laid out. On the early returns above the nested
    // flags must stay up, since they tell settleChanges() and attach() where work is left.
    settleNested();
    return true;
}

// Climbs only while the layout above is waiting too. Take A holding B holding C, with a change in
// C: all three flags are up, so a call on C starts at A. Once A is settled, a second call on C
// finds B's flag down, stays at C and returns at once.
void ReActionLayout::relayoutChanges()
{
    ReActionLayout* outermost = this;
    for (auto* parent = dynamic_cast<ReActionLayout*>(getOwner()); parent && parent->m_relayoutPending;
         parent = dynamic_cast<ReActionLayout*>(parent->getOwner()))
        outermost = parent;
    outermost->settleChanges();
}

// With A, B and C nested and all waiting, A may find that its children stay put and pass the work
// to B. If B is laid out, relayout() clears C's flag, then B's and A's are lowered on the way
// back. Siblings that are not waiting return at the first test.
void ReActionLayout::settleChanges()
{
    if (!m_relayoutPending)
        return;
    if (!relayout())
        for (const std::shared_ptr<ReActionObject>& child : m_children)
            if (auto* layout = dynamic_cast<ReActionLayout*>(child.get()))
                layout->settleChanges();
    m_relayoutPending = false;
}

// A child counts as new when its window differs from this layout's; detachChild() resets the
// window to null, so a child taken out and added again is attached again. Only direct children are
// compared, but attaching a nested layout attaches all it holds.
void ReActionLayout::attachNewChildren()
{
    ReActionWindow* window = getReActionWindow();
    for (const std::shared_ptr<ReActionObject>& child : m_children)
        if (child->getReActionWindow() != window) {
            child->setWindow(window);
            child->attach();
        }
}

// Goes down through every nested layout, whether its flag is up or not, because the pass that
// placed this layout placed them too. A flag left up would cause a needless second pass.
void ReActionLayout::settleNested() noexcept
{
    for (const std::shared_ptr<ReActionObject>& child : m_children)
        if (auto* layout = dynamic_cast<ReActionLayout*>(child.get())) {
            layout->m_relayoutPending = false;
            layout->settleNested();
        }
}

void ReActionLayout::setOrientation(Orientation orientation)
{
    if (std::optional<uintptr_t> value = orientationOf(orientation))
        setAttrs({{ui::LAYOUT_Orientation, *value}});
}

void ReActionLayout::setHorizontalAlignment(Alignment alignment)
{
    if (std::optional<uintptr_t> value = horizontalOf(alignment))
        setAttrs({{ui::LAYOUT_HorizAlignment, *value}});
}

void ReActionLayout::setVerticalAlignment(Alignment alignment)
{
    if (std::optional<uintptr_t> value = verticalOf(alignment))
        setAttrs({{ui::LAYOUT_VertAlignment, *value}});
}

void ReActionLayout::setFixedHoriz(bool fixed)
{
    setAttrs({{ui::LAYOUT_FixedHoriz, fixed}});
}

void ReActionLayout::setFixedVert(bool fixed)
{
    setAttrs({{ui::LAYOUT_FixedVert, fixed}});
}

void ReActionLayout::setShrinkWrap(bool shrinkWrap)
{
    setAttrs({{ui::LAYOUT_ShrinkWrap, shrinkWrap}});
}

void ReActionLayout::setEvenSize(bool evenSize)
{
    setAttrs({{ui::LAYOUT_EvenSize, evenSize}});
}

void ReActionLayout::setSpaceInner(bool space)
{
    setAttrs({{ui::LAYOUT_SpaceInner, space}});
}

void ReActionLayout::setSpaceOuter(bool space)
{
    setAttrs({{ui::LAYOUT_SpaceOuter, space}});
}

void ReActionLayout::setLayoutOption(bool option)
{
    setAttrs({{ui::LAYOUT_Option, option}});
}

void ReActionLayout::setBevelStyle(BevelStyle style)
{
    setAttrs({{ui::LAYOUT_BevelStyle, bevelOf(style)}});
}

void ReActionLayout::setLabel(const std::string& text, BevelStyle style)
{
    setAttrs({{ui::LAYOUT_Label, text.c_str()}, {ui::LAYOUT_LabelPlace, BVJ_TOP_CENTER},
        {ui::LAYOUT_BevelStyle, bevelOf(style)}});
}

// LAYOUT_ModifyChild has to be the first tag: it names the child that the CHILD_ tags after it
// apply to. The child must therefore have been added before any of the setChild methods is called
// for it.
void ReActionLayout::setChild(const std::shared_ptr<ReActionObject>& child, std::initializer_list<TagPair> pairs)
{
    TagList tags;
    tags.add(ui::LAYOUT_ModifyChild, child->getObject());
    for (const TagPair& pair : pairs)
        tags.add(pair.tag, pair.data);
    ui::setGadgetAttrs(getObject(), getWindow(), nullptr, tags.getTags());
}

void ReActionLayout::setChildNominalSize(const std::shared_ptr<ReActionObject>& child, bool nominal)
{
    setChild(child, {{ui::CHILD_NominalSize, nominal}});
}

void ReActionLayout::setChildWeightedWidth(const std::shared_ptr<ReActionObject>& child, int32_t weight)
{
    setChild(child, {{ui::CHILD_WeightedWidth, weight}});
}

void ReActionLayout::setChildWeightedHeight(const std::shared_ptr<ReActionObject>& child, int32_t weight)
{
    setChild(child, {{ui::CHILD_WeightedHeight, weight}});
}

void ReActionLayout::setChildMinWidth(const std::shared_ptr<ReActionObject>& child, int32_t width)
{
    setChild(child, {{ui::CHILD_MinWidth, width}});
}

void ReActionLayout::setChildMinHeight(const std::shared_ptr<ReActionObject>& child, int32_t height)
{
    setChild(child, {{ui::CHILD_MinHeight, height}});
}

// Both sizes go in one call, so the object sees them as a single change.
void ReActionLayout::setChildMinSize(const std::shared_ptr<ReActionObject>& child, const Size& size)
{
    setChild(child, {{ui::CHILD_MinWidth, size.getWidth()}, {ui::CHILD_MinHeight, size.getHeight()}});
}

void ReActionLayout::setChildLabel(const std::shared_ptr<ReActionObject>& child, const std::string& text)
{
    const TagItem tags[] = {{ui::LABEL_Text, reinterpret_cast<uintptr_t>(text.c_str())}, {TAG_DONE, 0}};
    ui::Object* label = ui::newObject(nullptr, ui::LABEL_CLASS_NAME, tags);
    if (!label)
        throw std::bad_alloc();
    setChild(child, {{ui::CHILD_Label, label}});
}

// The kind of child is settled before anything is touched, which is what lets the throw leave the
// layout unchanged. Null fails both casts and ends in the same throw.
void ReActionLayout::add(const std::shared_ptr<ReActionObject>& child)
{
    uint32_t tag = 0;
    if (dynamic_cast<ReActionGadget*>(child.get()))
        tag = ui::LAYOUT_AddChild;
    else if (dynamic_cast<ReActionImage*>(child.get()))
        tag = ui::LAYOUT_AddImage;
    else
        throw std::invalid_argument("invalid ReActionObject passed to add");
    m_children.push_back(child);
    // CHILD_NoDispose follows the tag that adds the child, as it applies to that child. Without it
    // the layout's object would dispose the child's object, and ~ReActionObject would dispose it
    // again.
    setAttrs({{tag, child->getObject()}, {ui::CHILD_NoDispose, 1}});
    // The flags go up before treeChanged() tells the window, so that they are in place whenever
    // the window comes to call relayoutChanges().
    childrenChanged();
    child->setOwner(this);
    treeChanged();
}

// Children are compared by address, and null matches none, since add() refuses it. The parameter
// is not used once the entry is found, so it may be a reference into getChildren().
void ReActionLayout::remove(const std::shared_ptr<ReActionObject>& child)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
        [&](const std::shared_ptr<ReActionObject>& entry) { return entry.get() == child.get(); });
    if (found == m_children.end())
        return;
    // Detach first, erase second: erasing may drop the last reference and dispose the child's
    // object, which must be out of the platform's layout by then.
    detachChild(**found);
    m_children.erase(found);
    treeChanged();
}

// All children are detached while the list still holds them, and the window hears of it once,
// after the list is empty.
void ReActionLayout::clear()
{
    for (const std::shared_ptr<ReActionObject>& child : m_children)
        detachChild(*child);
    m_children.clear();
    treeChanged();
}

// Leaves m_children alone and does not call treeChanged(); the callers do both afterwards.
void ReActionLayout::detachChild(ReActionObject& child)
{
    // The window is looked up through the owners, so it is found even if this layout was never
    // attached. It is told while the child still has its window and owner, which are reset below.
    if (ReActionWindow* window = findTreeWindow())
        window->unregister(child);
    setAttrs({{ui::LAYOUT_RemoveChild, child.getObject()}});
    childrenChanged();
    child.setWindow(nullptr);
    child.setOwner(nullptr);
}

void ReActionLayout::childrenChanged() noexcept
{
    // A layout with no window, such as one still being built, raises no flag. Once it is added to
    // a layout that has a window, that layout's flag covers it.
    if (!getWindowObject())
        return;
    m_relayoutPending = true;
    // A nested layout's new size changes the room its containers give it: they are laid out
    // again too, from the outermost down.
    for (auto* parent = dynamic_cast<ReActionLayout*>(getOwner()); parent;
         parent = dynamic_cast<ReActionLayout*>(parent->getOwner()))
        parent->m_relayoutPending = true;
}

// A layout that is not shared cannot be told apart later: its window numbers its tree anew.
void ReActionLayout::treeChanged()
{
    // While a constructor is still adding children, as ReActionNumber's does, no shared_ptr owns
    // the layout, so weak_from_this() is expired and the change goes to invalidate().
    ReActionWindow* window = findTreeWindow();
    if (window && !weak_from_this().expired())
        window->layoutChanged(*this);
    else
        invalidate();
}

Size ReActionLayout::getMinimumSize(const VideoScreen& screen) const
{
    ui::LayoutLimits limits{};
    ui::layoutLimits(getObject(), &limits, nullptr, screen.getScreen());
    return Size(limits.MinWidth, limits.MinHeight);
}

ReActionRootLayout::ReActionRootLayout(const VideoScreen& screen)
    : ReActionLayout(screen)
{
}

ReActionRootLayout::ReActionRootLayout(const VideoScreen& screen, TiledBackFill& backFill)
    : ReActionLayout(screen, backFill)
{
}

ReActionRootLayout::ReActionRootLayout(const VideoScreen& screen, Color& color, const uint16_t* pattern)
    : ReActionLayout(screen, color, pattern)
{
}

// Runs before the base destructors, so with the pointer set to null ~ReActionObject finds nothing
// to dispose. A layout that has no container keeps its object and disposes it there as usual.
ReActionRootLayout::~ReActionRootLayout()
{
    // The window object that shows the layout disposes it; one never shown is disposed here.
    if (ui::containerOf(getObject()))
        setObject(nullptr);
}

std::shared_ptr<ReActionRootLayout> ReActionRootLayout::create(const VideoScreen& screen)
{
    return std::make_shared<ReActionRootLayout>(screen);
}

std::shared_ptr<ReActionRootLayout> ReActionRootLayout::create(const VideoScreen& screen, TiledBackFill& backFill)
{
    return std::make_shared<ReActionRootLayout>(screen, backFill);
}

std::shared_ptr<ReActionRootLayout> ReActionRootLayout::create(
    const VideoScreen& screen, Color& color, const uint16_t* pattern)
{
    return std::make_shared<ReActionRootLayout>(screen, color, pattern);
}

void ReActionRootLayout::flushLayoutCache()
{
    ui::flushLayoutDomainCache(getObject());
    invalidate();
}
