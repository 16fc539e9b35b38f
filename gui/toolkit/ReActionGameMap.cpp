/*
 * Runs a gadget class whose dispatcher turns input and render messages into notifications. A press
 * makes the gadget active and clears its tick count, the third timer event makes it a drag, and
 * from then on pointer and wheel events are reported until the gadget goes inactive. The drag
 * state lives in each object's Instance, the box and cursors in the wrapper, which the class finds
 * through the gadget's UserData. createClass must have run before a map is constructed.
 */
#include "gui/toolkit/ReActionGameMap.h"

#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionWindow.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/Window.h"

#include <initializer_list>
#include <new>

namespace {

using Instance = ReActionGameMap::Instance;
// One 32-bit count and two 16-bit flags make 4 + 2 + 2 = 8 bytes; another field stops the build
// here.
static_assert(sizeof(Instance) == 8, "the class keeps two words per object");

// The most values a kind adds to the wrapper and the kind.
constexpr size_t MOST_VALUES = 4;

Instance& instanceOf(ui::IClass* cls, ui::Object* object) noexcept
{
    return *static_cast<Instance*>(ui::instData(cls, object));
}

// Keeps the sign through the unsigned tag word: a pointer 3 pixels left of the gadget goes out as
// -3 widened to the full word, and a cast back to intptr_t gives -3 again.
uintptr_t widened(int16_t value) noexcept
{
    return static_cast<uintptr_t>(static_cast<intptr_t>(value));
}

// All four edges count as inside: an area with left 10 and right 16 holds x = 16 but not x = 17.
bool contains(const Rectangle& area, const Location& at) noexcept
{
    return at.x >= area.left && at.x <= area.right && at.y >= area.top && at.y <= area.bottom;
}

// OM_NOTIFY to gadgetclass, which hands the tags on to the window: the wrapper, the kind and the
// kind's own values; interim while the gadget is pressed.
void notify(ui::IClass* cls, ui::Object* object, ui::GadgetInfo* info, uintptr_t kind,
    std::initializer_list<TagItem> values = {})
{
    const ui::Gadget& gadget = *ui::gadgetOf(object);
    // Seven slots: the wrapper, the kind, four values and the end tag. The loop below stores
    // nothing once count is 6, so the last slot stays free for TAG_DONE and a fifth value would be
    // dropped silently.
    TagItem tags[MOST_VALUES + 3]{
        {ReActionGameMap::MAP_Gadget, reinterpret_cast<uintptr_t>(gadget.UserData)},
        {ReActionGameMap::MAP_Kind, kind},
    };
    size_t count = 2;
    for (const TagItem& value : values)
        if (count < MOST_VALUES + 2)
            tags[count++] = value;
    tags[count] = {TAG_DONE, 0};
    // goActive sets the selected flag on a mouse press and goInactive clears it before it
    // notifies, so drag input goes out as interim and the end of the drag as final.
    const uint32_t flags = (gadget.Flags & ui::GFLG_SELECTED) ? ui::OPUF_INTERIM : 0;
    ui::opUpdate message{{ui::OM_NOTIFY}, tags, info, flags};
    ui::doSuperMethod(cls, object, &message);
}

// A drag's pointer input (kind 4), then the render in update mode that posts kind 2.
void notifyDragInput(ui::IClass* cls, ui::Object* object, const ui::gpInput& input)
{
    // Relies on an event being there: handleInput has returned already when it is null.
    const ui::InputEvent& event = *input.gpi_IEvent;
    notify(cls, object, input.gpi_GInfo, ReActionGameMap::KIND_DRAG_INPUT,
        {{ReActionGameMap::MAP_Code, event.ie_Code}, {ReActionGameMap::MAP_Qualifier, event.ie_Qualifier},
            {ReActionGameMap::MAP_MouseX, widened(input.gpi_Mouse.X)},
            {ReActionGameMap::MAP_MouseY, widened(input.gpi_Mouse.Y)}});
    // Comes after the notification, so the receiver has the new pointer position before it is told
    // to bring the map up to date.
    ui::doRender(object, input.gpi_GInfo, ui::GREDRAW_UPDATE);
}

void notifyWheel(ui::IClass* cls, ui::Object* object, const ui::gpInput& input)
{
    const ui::InputEvent& event = *input.gpi_IEvent;
    notify(cls, object, input.gpi_GInfo, ReActionGameMap::KIND_DRAG_WHEEL,
        {{ReActionGameMap::MAP_WheelX, widened(event.ie_x)}, {ReActionGameMap::MAP_WheelY, widened(event.ie_y)}});
    ui::doRender(object, input.gpi_GInfo, ui::GREDRAW_UPDATE);
}

uintptr_t newObject(ui::IClass* cls, ui::Object* object, ui::opSet& message)
{
    // For OM_NEW the object argument is not yet an object, so the superclass has to make it first,
    // and the instance data is found through its result.
    const uintptr_t made = ui::doSuperMethod(cls, object, &message);
    if (!made)
        return 0;
    Instance& instance = instanceOf(cls, reinterpret_cast<ui::Object*>(made));
    instance.ticks = 0;
    instance.dragging = 0;
    instance.readOnly = ui::getTagData(ui::GA_ReadOnly, 0, message.ops_AttrList) != 0;
    return made;
}

uintptr_t set(ui::IClass* cls, ui::Object* object, ui::opSet& message)
{
    const uintptr_t result = ui::doSuperMethod(cls, object, &message);
    // The flag is read back from the superclass instead of searched for in the tags, so a change
    // that does not mention GA_ReadOnly leaves it right. If the read fails, the old value stays.
    uintptr_t readOnly = 0;
    if (ui::getAttr(ui::GA_ReadOnly, object, &readOnly))
        instanceOf(cls, object).readOnly = readOnly != 0;
    return result;
}

// A press on a map that takes input makes it active, not yet dragging.
uintptr_t goActive(ui::IClass* cls, ui::Object* object, const ui::gpInput& input)
{
    Instance& instance = instanceOf(cls, object);
    // Refuses activation when read-only, and also when no input event caused it, as when a program
    // activates the gadget itself.
    if (instance.readOnly || !input.gpi_IEvent)
        return ui::GMR_NOREUSE;
    if (input.gpi_IEvent->ie_Class != ui::IECLASS_RAWMOUSE)
        return ui::GMR_MEACTIVE;
    instance.dragging = 0;
    instance.ticks = 0;
    ui::gadgetOf(object)->Flags |= ui::GFLG_SELECTED;
    return ui::GMR_MEACTIVE;
}

// The release: outside the box it is handed on; inside it ends a click with a gadget-up, a drag
// without one. Both ends of the box count as inside.
uintptr_t released(const ui::Gadget& gadget, const Instance& instance, const ui::gpInput& input)
{
    const ui::MousePoint mouse = input.gpi_Mouse;
    if (mouse.X < 0 || mouse.X > gadget.Width || mouse.Y < 0 || mouse.Y > gadget.Height)
        return ui::GMR_REUSE;
    // With GMR_VERIFY this value becomes the code of the gadget-up message; a drag returns without
    // that flag, so no such message follows.
    if (input.gpi_Termination)
        *input.gpi_Termination = ui::SELECTUP;
    return instance.dragging ? ui::GMR_NOREUSE : ui::GMR_NOREUSE | ui::GMR_VERIFY;
}

// The third timer event after the press starts the drag.
uintptr_t ticked(ui::IClass* cls, ui::Object* object, const ui::gpInput& input)
{
    Instance& instance = instanceOf(cls, object);
    // The count is raised before the comparison: 1 and 2 stay a press, 3 starts the drag. Once
    // dragging, the first test short-circuits, so the start happens once for each press and the
    // count stands still.
    if (instance.dragging || ++instance.ticks <= 2)
        return ui::GMR_MEACTIVE;
    instance.dragging = 1;
    // The timer event itself is sent as the first drag input, so the receiver learns where the
    // pointer is even if it has not moved. MAP_Code and MAP_Qualifier are then those of the timer
    // event.
    notifyDragInput(cls, object, input);
    return ui::GMR_MEACTIVE;
}

uintptr_t handleInput(ui::IClass* cls, ui::Object* object, const ui::gpInput& input)
{
    const ui::InputEvent* event = input.gpi_IEvent;
    if (!event)
        return ui::GMR_MEACTIVE;
    const Instance& instance = instanceOf(cls, object);
    switch (event->ie_Class) {
    case ui::IECLASS_RAWMOUSE:
        // Tested before the drag, so that the release ends the drag and is not reported as one
        // more pointer move.
        if (event->ie_Code == ui::SELECTUP)
            return released(*ui::gadgetOf(object), instance, input);
        // Before the third tick pointer moves are dropped and the gadget just stays active, so a
        // slightly unsteady click sends nothing.
        if (instance.dragging)
            notifyDragInput(cls, object, input);
        return ui::GMR_MEACTIVE;
    case ui::IECLASS_TIMER:
        return ticked(cls, object, input);
    case ui::IECLASS_MOUSEWHEEL:
        if (instance.dragging)
            notifyWheel(cls, object, input);
        return ui::GMR_MEACTIVE;
    default:
        return ui::GMR_MEACTIVE;
    }
}

// The end of a drag is reported, and the map drawn in full.
uintptr_t goInactive(ui::IClass* cls, ui::Object* object, const ui::gpGoInactive& message)
{
    ui::Gadget& gadget = *ui::gadgetOf(object);
    gadget.Flags &= static_cast<uint16_t>(~ui::GFLG_SELECTED);
    Instance& instance = instanceOf(cls, object);
    instance.ticks = 0;
    // Remembered and then cleared before anything is sent, so whatever runs during the
    // notification or the redraw finds the drag already over.
    const bool wasDragging = instance.dragging != 0;
    instance.dragging = 0;
    // UserData is null once the wrapper is destroyed; the state is still reset, but nobody is told
    // and nothing is drawn.
    if (gadget.UserData && wasDragging) {
        notify(cls, object, message.gpgi_GInfo, ReActionGameMap::KIND_DRAG_ENDED);
        ui::doRender(object, message.gpgi_GInfo, ui::GREDRAW_REDRAW);
    }
    return 0;
}

} // namespace

ui::IClass* ReActionGameMap::s_class = nullptr;

ui::IClass* ReActionGameMap::createClass()
{
    ui::IClass* cls = ui::makeClass(nullptr, "gadgetclass", nullptr, sizeof(Instance));
    if (!cls)
        throw std::bad_alloc();
    cls->cl_Dispatcher = {&ReActionGameMap::dispatch, nullptr, nullptr};
    s_class = cls;
    return cls;
}

void ReActionGameMap::freeClass(ui::IClass* cls)
{
    // s_class is cleared only when the class was really freed and is the one in use. Freeing fails
    // while objects of the class exist, and then s_class still points to a living class.
    if (cls && ui::freeClass(cls) && cls == s_class)
        s_class = nullptr;
}

ReActionGameMap::ReActionGameMap()
{
    // UserData must hold the ReActionGadget pointer, since render casts the untyped value back to
    // that type before it goes down to the map. The target sends the object's notifications to the
    // window as IDCMP messages.
    const TagItem tags[] = {
        {ui::GA_ReadOnly, 1},
        {ui::GA_RelVerify, 1},
        {ui::GA_UserData, reinterpret_cast<uintptr_t>(static_cast<ReActionGadget*>(this))},
        {ui::ICA_TARGET, ui::ICTARGET_IDCMP},
        {TAG_DONE, 0},
    };
    ui::Object* object = ui::newObject(s_class, nullptr, tags);
    if (!object)
        throw std::bad_alloc();
    setObject(object);
}

ReActionGameMap::~ReActionGameMap()
{
    // Whatever the object does while it is disposed (a drag ended, a redraw) no longer reaches
    // this wrapper.
    if (ui::Gadget* gadget = ui::gadgetOf(getObject()))
        gadget->UserData = nullptr;
}

void ReActionGameMap::attach()
{
    ReActionGadget::attach();
    if (ui::Window* window = getWindow()) {
        // Gives the cursor look-ups a box before the first full redraw; when the box cannot be
        // had, the rectangles stay as they were.
        ui::IBox box{};
        if (ui::gadgetBox(getObject(), window, 0, 0, &box))
            setBox(box.Left, box.Top, box.Width, box.Height);
    }
    // The slot captures this wrapper, so it must not outlive it: the scoped connection cuts it on
    // destruction. Assigning a new one also drops the old, so attaching twice does not answer
    // twice.
    if (ReActionWindow* window = getReActionWindow())
        m_cursorConnection = window->connectCursorSlot([this](const Location& at) { return cursorAt(at); });
}

void ReActionGameMap::invalidate()
{
    m_cursorConnection.disconnect();
    ReActionGadget::invalidate();
}

void ReActionGameMap::setReadOnly(bool readOnly)
{
    setAttrs({{ui::GA_ReadOnly, readOnly}});
}

const Cursor* ReActionGameMap::cursorAt(const Location& location) const noexcept
{
    if (!getReActionWindow() || !contains(m_mapBounds, location))
        return nullptr;
    if (contains(m_rightStrip, location))
        return m_rightCursor;
    if (contains(m_leftStrip, location))
        return m_leftCursor;
    return m_mapCursor;
}

uintptr_t ReActionGameMap::dispatch(ui::Hook* classHook, void* address, void* raw)
{
    ui::IClass* cls = ui::dispatcherClass(classHook);
    auto* object = static_cast<ui::Object*>(address);
    auto* message = static_cast<ui::Msg*>(raw);
    switch (message->MethodID) {
    case ui::GM_HITTEST:
        return ui::GMR_GADGETHIT;
    case ui::GM_RENDER:
        return render(cls, object, *static_cast<ui::gpRender*>(message));
    case ui::GM_GOACTIVE:
        return goActive(cls, object, *static_cast<ui::gpInput*>(message));
    case ui::GM_HANDLEINPUT:
        return handleInput(cls, object, *static_cast<ui::gpInput*>(message));
    case ui::GM_GOINACTIVE:
        return goInactive(cls, object, *static_cast<ui::gpGoInactive*>(message));
    case ui::OM_NEW:
        return newObject(cls, object, *static_cast<ui::opSet*>(message));
    case ui::OM_SET:
        return set(cls, object, *static_cast<ui::opSet*>(message));
    case ui::OM_GET:
        // The window dump names the map, so that tests find it by what it is.
        if (auto* get = static_cast<ui::opGet*>(message); get->opg_AttrID == ui::GA_DumpText) {
            *get->opg_Storage = reinterpret_cast<uintptr_t>("game map");
            return 1;
        }
        // Its frame covers the whole box, the drag preview too; without its wrapper it draws nothing.
        if (auto* get = static_cast<ui::opGet*>(message); get->opg_AttrID == ui::GA_FillsBox) {
            *get->opg_Storage = ui::gadgetOf(object)->UserData != nullptr;
            return 1;
        }
        return ui::doSuperMethod(cls, object, message);
    default:
        return ui::doSuperMethod(cls, object, message);
    }
}

uintptr_t ReActionGameMap::render(ui::IClass* cls, ui::Object* object, ui::gpRender& message)
{
    const ui::Gadget& gadget = *ui::gadgetOf(object);
    auto* wrapper = static_cast<ReActionGameMap*>(static_cast<ReActionGadget*>(gadget.UserData));
    if (!wrapper)
        return 0;
    switch (message.gpr_Redraw) {
    case ui::GREDRAW_REDRAW:
        // A gadget without an area keeps its earlier rectangles, and neither redrawn nor a
        // notification follows.
        if (gadget.Width == 0 || gadget.Height == 0)
            return 0;
        wrapper->setBox(gadget.LeftEdge, gadget.TopEdge, gadget.Width, gadget.Height);
        wrapper->redrawn();
        notify(cls, object, message.gpr_GInfo, KIND_REDRAW);
        return 1;
    case ui::GREDRAW_UPDATE:
        notify(cls, object, message.gpr_GInfo, KIND_UPDATE);
        return 1;
    default:
        return 1;
    }
}

void ReActionGameMap::setBox(int32_t left, int32_t top, int32_t width, int32_t height) noexcept
{
    m_mapBounds.set(left, top, width, height);
    // With left 10 and width 100 the right strip starts at 10 + 100 - 7 = 103 and the left one at
    // 10. In a box narrower than 14 pixels the two overlap, which is why cursorAt tests the right
    // one first.
    m_rightStrip.set(left + width - STRIP_WIDTH, top, STRIP_WIDTH, height);
    m_leftStrip.set(left, top, STRIP_WIDTH, height);
}
