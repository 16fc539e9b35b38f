/*
 * Builds the parts the window tests are made of: gadget classes that log the methods they get, a
 * container class that adopts gadgets, and a window object with its own message port. An input
 * method reaches RecordingGadgets::dispatch, which logs it and passes it to the test's behaviour;
 * the GMR_ value returned decides whether the gadget stays active, reports a gadget-up or hands
 * the event on. The class holders must outlive the objects made from them.
 */
#include "WindowScene.h"

#include "platform/Signals.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/boopsi/TagItems.h"

#include <cstdio>
#include <stdexcept>

namespace test {

using namespace ui;

namespace {

// Private tags between Containers::make(), which writes them, and the OM_NEW branch of its class,
// which reads them.
constexpr uint32_t CONTAINER_Member = TAG_USER | 0x7E0001;
constexpr uint32_t CONTAINER_Width = TAG_USER | 0x7E0002;
constexpr uint32_t CONTAINER_Height = TAG_USER | 0x7E0003;

// Instance data of each recording gadget. Sticky gadgets have it too, since the class is built
// with this size whatever the behaviour, but only the map-like behaviour uses it.
struct MapState {
    uint32_t ticks;
    uint16_t dragging;
};

std::string describe(const InputEvent* event)
{
    if (!event)
        return "NOEVENT";
    char line[32];
    switch (event->ie_Class) {
    case IECLASS_RAWMOUSE:
        std::snprintf(line, sizeof line, "MOUSE 0x%x", event->ie_Code);
        return line;
    case IECLASS_TIMER:
        return "TIMER";
    case IECLASS_MOUSEWHEEL:
        std::snprintf(line, sizeof line, "WHEEL %d,%d", event->ie_x, event->ie_y);
        return line;
    default:
        std::snprintf(line, sizeof line, "CLASS 0x%x", event->ie_Class);
        return line;
    }
}

// The mouse point is relative to the gadget's top left corner, and the far edges count as inside:
// a 60x30 gadget accepts 60,30.
bool inside(const Gadget& gadget, MousePoint mouse)
{
    return mouse.X >= 0 && mouse.X <= gadget.Width && mouse.Y >= 0 && mouse.Y <= gadget.Height;
}

} // namespace

GadgetBehaviour mapLikeBehaviour()
{
    return {
        [](Object* object, gpInput& input) -> uintptr_t {
            auto* state = static_cast<MapState*>(instData(objectClass(object), object));
            // Activation without an input event comes from a program call, not from the mouse, and
            // is refused.
            if (!input.gpi_IEvent)
                return GMR_NOREUSE;
            if (input.gpi_IEvent->ie_Class == IECLASS_RAWMOUSE) {
                *state = {};
                gadgetOf(object)->Flags |= GFLG_SELECTED;
            }
            return GMR_MEACTIVE;
        },
        [](Object* object, gpInput& input) -> uintptr_t {
            auto* state = static_cast<MapState*>(instData(objectClass(object), object));
            const InputEvent& event = *input.gpi_IEvent;
            if (event.ie_Class == IECLASS_RAWMOUSE && event.ie_Code == SELECTUP) {
                if (!inside(*gadgetOf(object), input.gpi_Mouse))
                    return GMR_REUSE;
                *input.gpi_Termination = SELECTUP;
                // GMR_VERIFY belongs only to the second branch: a click asks for a gadget-up, a
                // drag just ends. The termination code set above is what that gadget-up carries.
                return state->dragging ? GMR_NOREUSE : GMR_NOREUSE | GMR_VERIFY;
            }
            // The tests run left to right, so ticks are counted only until the drag has started:
            // the first two leave dragging at 0, the third sets it.
            if (event.ie_Class == IECLASS_TIMER && !state->dragging && ++state->ticks == 3)
                state->dragging = 1;
            return GMR_MEACTIVE;
        },
    };
}

GadgetBehaviour stickyBehaviour()
{
    return {
        [](Object*, gpInput&) -> uintptr_t { return GMR_MEACTIVE; },
        [](Object* object, gpInput& input) -> uintptr_t {
            const InputEvent& event = *input.gpi_IEvent;
            // Only a press outside ends the activity. Releases, moves, ticks and presses inside
            // all keep the gadget active.
            if (event.ie_Class == IECLASS_RAWMOUSE && event.ie_Code == SELECTDOWN
                && !inside(*gadgetOf(object), input.gpi_Mouse))
                return GMR_REUSE;
            return GMR_MEACTIVE;
        },
    };
}

// The dispatcher captures this, so the object must not be copied or moved once its class exists.
// The class is the last member and is destroyed first, while the log and the behaviour are still
// there.
RecordingGadgets::RecordingGadgets(GadgetBehaviour behaviour)
    : m_behaviour(std::move(behaviour))
    , m_class("gadgetclass", sizeof(MapState),
          [this](IClass* cls, Object* object, Msg* message) { return dispatch(cls, object, message); })
{
}

Object* RecordingGadgets::make(uint16_t id, int left, int top, int width, int height)
{
    const TagItem tags[] = {
        {GA_ID, id}, {GA_Left, static_cast<uintptr_t>(left)}, {GA_Top, static_cast<uintptr_t>(top)},
        {GA_Width, static_cast<uintptr_t>(width)}, {GA_Height, static_cast<uintptr_t>(height)},
        {GA_RelVerify, 1}, {TAG_DONE, 0}};
    return newObject(m_class.get(), nullptr, tags);
}

uintptr_t RecordingGadgets::dispatch(IClass* cls, Object* object, Msg* message)
{
    switch (message->MethodID) {
    case GM_GOACTIVE:
        m_log.push_back("GOACTIVE");
        return m_behaviour.goActive(object, *static_cast<gpInput*>(message));
    case GM_HANDLEINPUT:
        m_log.push_back(describe(static_cast<gpInput*>(message)->gpi_IEvent));
        return m_behaviour.handleInput(object, *static_cast<gpInput*>(message));
    case GM_GOINACTIVE:
        m_log.push_back("GOINACTIVE");
        // Takes back the selected flag that the map-like behaviour sets on a press, however the
        // activity ended.
        gadgetOf(object)->Flags &= ~GFLG_SELECTED;
        return 0;
    default:
        return doSuperMethod(cls, object, message);
    }
}

Containers::Containers()
    : m_class("gadgetclass", 2 * sizeof(int), [](IClass* cls, Object* object, Msg* message) -> uintptr_t {
        auto* size = static_cast<int*>(instData(cls, object));
        if (message->MethodID == GM_DOMAIN) {
            auto* domain = static_cast<gpDomain*>(message);
            domain->gpd_Domain = {0, 0, static_cast<int16_t>(size[0]), static_cast<int16_t>(size[1])};
            return 1;
        }
        // The superclass allocates the object, so it has to run first; a zero result means there
        // is nothing to fill in.
        const uintptr_t result = doSuperMethod(cls, object, message);
        if (message->MethodID != OM_NEW || !result)
            return result;
        auto* made = reinterpret_cast<Object*>(result);
        // During OM_NEW the object argument is not the new instance, so the pointer is taken again
        // from the object just made.
        size = static_cast<int*>(instData(cls, made));
        const TagItem* tags = static_cast<opSet*>(message)->ops_AttrList;
        size[0] = static_cast<int>(getTagData(CONTAINER_Width, 0, tags));
        size[1] = static_cast<int>(getTagData(CONTAINER_Height, 0, tags));
        const TagItem* cursor = tags;
        // The member tag can occur many times, so the whole list is walked instead of looking up a
        // single value; members are adopted in the order given.
        while (const TagItem* item = nextTagItem(&cursor))
            if (item->ti_Tag == CONTAINER_Member)
                adoptMember(made, reinterpret_cast<Object*>(item->ti_Data), true);
        return result;
    })
{
}

Object* Containers::make(uint16_t id, std::vector<Object*> members, int width, int height)
{
    std::vector<TagItem> tags{{GA_ID, id}, {CONTAINER_Width, static_cast<uintptr_t>(width)},
        {CONTAINER_Height, static_cast<uintptr_t>(height)}};
    for (Object* member : members)
        tags.push_back({CONTAINER_Member, reinterpret_cast<uintptr_t>(member)});
    tags.push_back({TAG_DONE, 0});
    return newObject(m_class.get(), nullptr, tags.data());
}

SceneWindow::SceneWindow(Screen* screen, Object* layout, std::vector<TagItem> extraTags)
{
    const TagItem portTags[] = {{ASOPORT_AllocSig, 1}, {TAG_DONE, 0}};
    m_port = static_cast<MsgPort*>(allocSysObject(ASOT_PORT, portTags));
    if (!m_port)
        throw std::runtime_error("no port");
    std::vector<TagItem> tags{
        {WA_PubScreen, reinterpret_cast<uintptr_t>(screen)},
        {WA_DepthGadget, 1},
        {WA_ReportMouse, 1},
        {WA_IDCMP, 0x048C0150},
        {WINDOW_SharedPort, reinterpret_cast<uintptr_t>(m_port)},
        {WINDOW_GadgetHelp, 1},
        {WINDOW_Layout, reinterpret_cast<uintptr_t>(layout)},
    };
    // Extra tags go behind the defaults, so a test can give its own value for a tag already set,
    // and in front of TAG_DONE, which ends the list.
    tags.insert(tags.end(), extraTags.begin(), extraTags.end());
    tags.push_back({TAG_DONE, 0});
    m_object = newObject(windowClass(), nullptr, tags.data());
    if (!m_object)
        throw std::runtime_error("no window object");
}

SceneWindow::~SceneWindow()
{
    // The window object refers to the port, so it goes first and the port is freed after it.
    disposeObject(m_object);
    freeSysObject(ASOT_PORT, m_port);
}

// Makes exactly two library calls, doMethod and activateWindow; a test in WindowTest.cpp compares
// the recorded names, so another call here would fail it.
Window* SceneWindow::open()
{
    Msg message{WM_OPEN};
    auto* window = reinterpret_cast<Window*>(doMethod(m_object, &message));
    activateWindow(window);
    return window;
}

void SceneWindow::close()
{
    Msg message{WM_CLOSE};
    doMethod(m_object, &message);
}

Window* SceneWindow::window() const
{
    uintptr_t window = 0;
    getAttr(WINDOW_Window, m_object, &window);
    return reinterpret_cast<Window*>(window);
}

std::vector<uint32_t> SceneWindow::drain()
{
    std::vector<uint32_t> results;
    wmHandle message{{WM_HANDLEINPUT}, nullptr};
    // A zero result means the port is empty and ends the loop. The window's IDCMP hook runs inside
    // these calls.
    while (const uintptr_t result = doMethod(m_object, &message))
        results.push_back(static_cast<uint32_t>(result));
    return results;
}

std::vector<uint32_t> SceneWindow::waitingClasses() const
{
    std::vector<uint32_t> classes;
    // Walks the list without removing anything, so it can be called repeatedly before a drain. The
    // cast relies on a message beginning with its list node.
    for (Node* node = getHead(&m_port->mp_MsgList); node; node = getSucc(node))
        classes.push_back(reinterpret_cast<IntuiMessage*>(node)->Class);
    return classes;
}

} // namespace test
