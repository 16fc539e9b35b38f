/*
 * Turns the display's raw events into gadget input, window activation, dragging and IntuiMessages.
 * handleRawEvent updates the pointer, buttons or keys in the one shared EngineState, then offers
 * the event to the menus, a running drag, the active gadget or the window under the pointer.
 * goActive starts a gadget, gadgetInput feeds it, and afterInput or gadgetLeaving ends it. Gadget
 * methods can call back into the engine, so its state is cleared before GM_GOINACTIVE is
 * dispatched and checked again after GM_HANDLEINPUT.
 */
#include "InputEngine.h"

#include "DisplayService.h"
#include "InputEvent.h"
#include "ScreenState.h"
#include "WindowClass.h"
#include "WindowState.h"

#include "platform/Signals.h"
#include "platform/ui/menus/MenuOperation.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/IdcmpUpdate.h"
#include "platform/ui/boopsi/ObjectStore.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/boopsi/WindowLink.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace ui::detail {

namespace {

using display::RawEvent;

// gadget and gadgetWindow are set together and cleared together, so code that finds a gadget may
// dereference gadgetWindow. tickWork is 0 when no tick is pending; dragX and dragY hold the grab
// point relative to the dragged window's corner.
struct EngineState {
    int x = 0; // the pointer on the screen
    int y = 0;
    uint16_t buttons = 0;
    uint16_t keys = 0;
    WindowState* active = nullptr;
    Object* gadget = nullptr; // the active gadget
    WindowState* gadgetWindow = nullptr;
    int32_t termination = 0;
    uint64_t tickWork = 0;
    WindowState* dragging = nullptr;
    int dragX = 0;
    int dragY = 0;
};

EngineState& engine()
{
    static EngineState s_engine;
    return s_engine;
}

// Events go to the newest screen: it is the one in front.
Screen* eventScreen()
{
    const std::vector<ScreenState*> open = openScreens();
    return open.empty() ? nullptr : &open.back()->record;
}

GadgetInfo infoFor(WindowState& window)
{
    GadgetInfo info{};
    if (windowLink().fillGadgetInfo)
        windowLink().fillGadgetInfo(info, &window.record);
    // Set after the hook, so the window is right even when no fillGadgetInfo is installed.
    info.gi_Window = &window.record;
    return info;
}

InputEvent inputEvent(uint8_t cls, uint16_t code)
{
    InputEvent event{};
    event.ie_Class = cls;
    event.ie_Code = code;
    event.ie_Qualifier = currentQualifier();
    event.ie_x = static_cast<int16_t>(engine().x);
    event.ie_y = static_cast<int16_t>(engine().y);
    return event;
}

// Gadget edges count from the window's corner, so both offsets come off: with the pointer at x
// 150, a window at 40 and a gadget at 10, the result is 100.
MousePoint relativeTo(const WindowState& window, const Gadget& gadget)
{
    return {static_cast<int16_t>(engine().x - window.record.LeftEdge - gadget.LeftEdge),
        static_cast<int16_t>(engine().y - window.record.TopEdge - gadget.TopEdge)};
}

bool isContainer(const Object* gadget)
{
    return std::any_of(gadget->members.begin(), gadget->members.end(),
        [](Object* member) { return gadgetOf(member) != nullptr; });
}

// Takes x and y in window coordinates, at every depth, because members' edges are window-relative
// too. The right and bottom edges are exclusive: LeftEdge 10 with Width 20 accepts 10 to 29. A
// disabled or missed container hides its members; otherwise the last member is tried first, and
// the container itself is asked only when no member accepts.
Object* hit(WindowState& window, Object* gadget, int x, int y)
{
    const Gadget* record = gadgetOf(gadget);
    if (!record || (record->Flags & GFLG_DISABLED) || x < record->LeftEdge || y < record->TopEdge
        || x >= record->LeftEdge + record->Width || y >= record->TopEdge + record->Height)
        return nullptr;
    for (auto member = gadget->members.rbegin(); member != gadget->members.rend(); ++member)
        if (Object* inner = hit(window, *member, x, y))
            return inner;
    GadgetInfo info = infoFor(window);
    gpHitTest test{{GM_HITTEST}, &info,
        {static_cast<int16_t>(x - record->LeftEdge), static_cast<int16_t>(y - record->TopEdge)}};
    return dispatch(gadget->cls, gadget, &test) == GMR_GADGETHIT ? gadget : nullptr;
}

void updatePointer(int x, int y)
{
    engine().x = x;
    engine().y = y;
    for (WindowState* window : windowsOf(eventScreen())) {
        window->record.MouseX = static_cast<int16_t>(x - window->record.LeftEdge);
        window->record.MouseY = static_cast<int16_t>(y - window->record.TopEdge);
    }
}

void tick();

void scheduleTick()
{
    engine().tickWork = scheduleDisplayWork(std::chrono::milliseconds{TICK_INTERVAL_MS}, tick, false);
}

// Cancels the pending tick as well, so a gadget started later does not get a timer event on the
// old one's schedule.
void clearGadget()
{
    EngineState& state = engine();
    if (state.tickWork)
        cancelDisplayWork(state.tickWork);
    state.tickWork = 0;
    state.gadget = nullptr;
    state.gadgetWindow = nullptr;
}

// The release of a gadget: a gadget-up of its own, or from inside a container an IDCMPUPDATE
// that says so.
void postGadgetUp(WindowState& window, Object* gadget, int32_t termination)
{
    const Gadget* record = gadgetOf(gadget);
    if (!record || !(record->Activation & GACT_RELVERIFY))
        return;
    const uint16_t code = static_cast<uint16_t>(termination);
    if (!gadgetOf(containerOf(gadget))) {
        postMessage(window, IDCMP_GADGETUP, code, gadget, gadget);
        return;
    }
    const TagItem release[] = {
        {LAYOUT_RelVerify, 1}, {LAYOUT_RelCode, code}, {GA_ID, record->GadgetID}, {TAG_DONE, 0}};
    // The message outlives this function, so it needs a copy of the local array. The copy is
    // passed both as the address and as the last argument; when it cannot be made, no release is
    // reported.
    TagItem* tags = cloneTagItems(release);
    if (tags)
        postMessage(window, IDCMP_IDCMPUPDATE, 0, tags, gadget, tags);
}

void redispatch(const InputEvent& event);

// The gadget's answer: it stays active, or ends (reporting a release, handing the event on).
void afterInput(WindowState& window, Object* gadget, uintptr_t result, const InputEvent& event, bool wasActive)
{
    if (result == GMR_MEACTIVE)
        return;
    // A gadget that ended straight from GM_GOACTIVE was never recorded as active: it gets no
    // GM_GOINACTIVE, and its event is not handed on, since the same press would find the same
    // gadget again.
    if (wasActive) {
        clearGadget();
        GadgetInfo info = infoFor(window);
        gpGoInactive inactive{{GM_GOINACTIVE}, &info, 0};
        dispatch(gadget->cls, gadget, &inactive);
    }
    if (result & GMR_VERIFY)
        postGadgetUp(window, gadget, engine().termination);
    if ((result & GMR_REUSE) && wasActive)
        redispatch(event);
}

void goActive(WindowState& window, Object* gadget, InputEvent* event)
{
    EngineState& state = engine();
    const Gadget* record = gadgetOf(gadget);
    GadgetInfo info = infoFor(window);
    // Reset for each activation, because a method need not write it and postGadgetUp would then
    // report the previous gadget's value.
    state.termination = 0;
    gpInput input{{GM_GOACTIVE}, &info, event, &state.termination, relativeTo(window, *record)};
    const uintptr_t result = dispatch(gadget->cls, gadget, &input);
    if (result == GMR_MEACTIVE) {
        state.gadget = gadget;
        state.gadgetWindow = &window;
        scheduleTick();
        return;
    }
    afterInput(window, gadget, result, event ? *event : InputEvent{}, false);
}

// Needs an active gadget. If the method ended that gadget or replaced it, afterInput is skipped,
// because the answer belongs to an activation that is already over.
void gadgetInput(InputEvent event)
{
    EngineState& state = engine();
    Object* gadget = state.gadget;
    WindowState& window = *state.gadgetWindow;
    GadgetInfo info = infoFor(window);
    gpInput input{{GM_HANDLEINPUT}, &info, &event, &state.termination, relativeTo(window, *gadgetOf(gadget))};
    const uintptr_t result = dispatch(gadget->cls, gadget, &input);
    if (state.gadget == gadget)
        afterInput(window, gadget, result, event, true);
}

// The id is dropped first, as this tick has already run. The next one is scheduled before the
// gadget is fed, so that clearGadget can cancel it if the gadget ends on this very event.
void tick()
{
    EngineState& state = engine();
    state.tickWork = 0;
    if (!state.gadget)
        return;
    scheduleTick();
    gadgetInput(inputEvent(IECLASS_TIMER, 0));
}

void postHelp(WindowState& window)
{
    if (!(window.record.Flags & WFLG_GADGETHELP))
        return;
    const int x = engine().x - window.record.LeftEdge;
    const int y = engine().y - window.record.TopEdge;
    if (!window.contains(engine().x, engine().y)) {
        postMessage(window, IDCMP_GADGETHELP, GADGETHELP_OUTSIDE, nullptr);
        return;
    }
    Object* gadget = gadgetAt(window, x, y);
    // A container under the pointer counts as no gadget: the help then carries GADGETHELP_NONE and
    // no address, so only the innermost gadgets name themselves.
    const Gadget* record = gadget && !isContainer(gadget) ? gadgetOf(gadget) : nullptr;
    postMessage(window, IDCMP_GADGETHELP, record ? record->GadgetID : GADGETHELP_NONE, record ? gadget : nullptr,
        record ? gadget : nullptr);
}

void pointerMoved()
{
    EngineState& state = engine();
    // The first taker wins: an open menu, then a drag. Otherwise the active window may get its
    // mouse-move message even while a gadget is active, but help is sent only when no gadget is.
    if (menuOpen()) {
        menuPointerMoved(state.x, state.y);
        return;
    }
    if (state.dragging) {
        WindowState& window = *state.dragging;
        // Keeps the grabbed point under the pointer: grabbed at 30,5 and moved to 130,45, the
        // window goes to 100,40. The top edge stops at 0, so the window cannot be pulled above the
        // screen's top.
        moveWindow(window, state.x - state.dragX, std::max(0, state.y - state.dragY));
        return;
    }
    if (WindowState* window = state.active; window && (window->record.Flags & WFLG_REPORTMOUSE))
        postMessage(*window, IDCMP_MOUSEMOVE, IECODE_NOBUTTON, nullptr);
    if (state.gadget) {
        gadgetInput(inputEvent(IECLASS_RAWMOUSE, IECODE_NOBUTTON));
        return;
    }
    if (state.active)
        postHelp(*state.active);
}

void depthArrange(WindowState& window)
{
    const bool backdrop = window.record.Flags & WFLG_BACKDROP;
    // Backdrop and ordinary windows are compared only with their own kind, and hidden ones are
    // passed over. The first window left decides: if it is this one it goes to the back, otherwise
    // this one comes to the front.
    for (WindowState* each : windowsOf(window.record.WScreen)) {
        if (((each->record.Flags & WFLG_BACKDROP) != 0) != backdrop || each->isHidden())
            continue;
        if (each == &window)
            windowToBack(&window.record);
        else
            windowToFront(&window.record);
        return;
    }
}

void pressed(InputEvent event)
{
    EngineState& state = engine();
    WindowState* window = windowAt(eventScreen(), state.x, state.y);
    if (!window)
        return;
    // Any button's press activates the window under the pointer; only the left one goes on to the
    // depth gadget, drag bar and gadgets.
    makeActive(window);
    if (event.ie_Code != SELECTDOWN)
        return;
    const int x = state.x - window->record.LeftEdge;
    const int y = state.y - window->record.TopEdge;
    if (depthGadgetArea(*window).contains(x, y)) {
        depthArrange(*window);
        return;
    }
    if (dragBarArea(*window).contains(x, y)) {
        state.dragging = window;
        state.dragX = x;
        state.dragY = y;
        return;
    }
    // Tested after the depth gadget and the drag bar, so a busy window can still be moved and
    // rearranged while its gadgets stay out of reach.
    if (window->isBusy())
        return;
    if (Object* gadget = gadgetAt(*window, x, y))
        goActive(*window, gadget, &event);
}

void redispatch(const InputEvent& event)
{
    // Only presses are replayed: a left press, 0x68, is below the release prefix 0x80, while its
    // release, 0xE8, and a move, 0xFF, are not.
    if (event.ie_Class == IECLASS_RAWMOUSE && event.ie_Code < IECODE_UP_PREFIX)
        pressed(event);
}

uint16_t buttonBit(int button)
{
    switch (button) {
    case 1: return IEQUALIFIER_LEFTBUTTON;
    case 2: return IEQUALIFIER_MIDBUTTON;
    case 3: return IEQUALIFIER_RBUTTON;
    default: return 0;
    }
}

uint16_t buttonCode(int button)
{
    switch (button) {
    case 1: return IECODE_LBUTTON;
    case 2: return IECODE_MBUTTON;
    default: return IECODE_RBUTTON;
    }
}

void button(const RawEvent& raw, bool down)
{
    EngineState& state = engine();
    const uint16_t bit = buttonBit(raw.button);
    if (!bit)
        return;
    // Updated before any event is made, since inputEvent reads the held buttons: a press carries
    // its own bit and a release no longer does.
    state.buttons = down ? state.buttons | bit : state.buttons & ~bit;
    // Menus are asked only when neither a gadget nor a drag is in progress, so they cannot take
    // the release that either one is waiting for.
    if (!state.gadget && !state.dragging && menuButton(state.active, raw.button, down, state.x, state.y))
        return;
    const uint16_t code = static_cast<uint16_t>(buttonCode(raw.button) | (down ? 0 : IECODE_UP_PREFIX));
    if (!down && raw.button == 1 && state.dragging) {
        state.dragging = nullptr;
        return;
    }
    if (state.gadget)
        gadgetInput(inputEvent(IECLASS_RAWMOUSE, code));
    else if (down)
        pressed(inputEvent(IECLASS_RAWMOUSE, code));
}

// Ctrl or Super with a letter is a command key, unless a text gadget keeps it for its clipboard.
bool commandKey(const RawEvent& raw)
{
    constexpr uint16_t amigaKeys = IEQUALIFIER_CONTROL | IEQUALIFIER_LCOMMAND | IEQUALIFIER_RCOMMAND;
    if (raw.kind != RawEvent::Kind::KeyDown || !(raw.qualifier & amigaKeys)
        || (!std::isalnum(raw.latin1) && raw.latin1 != '?'))
        return false;
    EngineState& state = engine();
    const char lower = static_cast<char>(std::tolower(raw.latin1));
    if (state.gadget && isTextGadget(state.gadget) && (lower == 'c' || lower == 'x' || lower == 'v'))
        return false;
    // True only when pickCommandKey takes the key; an unmatched combination goes on to the active
    // gadget as an ordinary key.
    return state.active && pickCommandKey(*state.active, raw.latin1);
}

void key(const RawEvent& raw, uint16_t code)
{
    // Stored even when the event is then swallowed, so currentQualifier stays right. The button
    // bits are masked out because button() keeps those itself, and a key event must not bring back
    // a released button.
    engine().keys = raw.qualifier & ~IEQUALIFIER_BUTTONS;
    if (raw.kind == RawEvent::Kind::KeyDown && raw.rawKey == RAWKEY_ESC && menuEscape())
        return;
    if (commandKey(raw) || !engine().gadget)
        return;
    InputEvent event = inputEvent(IECLASS_RAWKEY, code);
    event.ie_Latin1 = raw.latin1;
    gadgetInput(event);
}

void notified(const IdcmpUpdate& update)
{
    WindowState* window = windowState(update.window);
    // The tags arrive owned by this function: it frees them when the window is no longer known,
    // and otherwise hands them over with the message.
    if (!window) {
        freeTagItems(update.tags);
        return;
    }
    postMessage(*window, IDCMP_IDCMPUPDATE, 0, update.tags, update.gadget, update.tags);
}

// The wheel goes to the active gadget; with none, to the gadget under the pointer that scrolls
// with it (a list browser).
void wheelTurned(const RawEvent& raw)
{
    EngineState& state = engine();
    InputEvent wheel = inputEvent(IECLASS_MOUSEWHEEL, 0);
    // The steps replace the pointer position that inputEvent filled in. The vertical sign is
    // turned, so a raw step of 1 becomes -1, which means up.
    wheel.ie_x = static_cast<int16_t>(raw.wheelX);
    wheel.ie_y = static_cast<int16_t>(-raw.wheelY);
    if (state.gadget) {
        gadgetInput(wheel);
        return;
    }
    WindowState* window = menuOpen() || state.dragging ? nullptr : windowAt(eventScreen(), state.x, state.y);
    if (!window || window->isBusy())
        return;
    Object* gadget = gadgetAt(*window, state.x - window->record.LeftEdge, state.y - window->record.TopEdge);
    if (!gadget)
        return;
    GadgetInfo info = infoFor(*window);
    // This gadget is not activated by the wheel, so there is no termination to store and its
    // answer is not used.
    gpInput input{{GM_SCROLLWHEEL}, &info, &wheel, nullptr, relativeTo(*window, *gadgetOf(gadget))};
    dispatch(gadget->cls, gadget, &input);
}

} // namespace

void startInputEngine()
{
    // Runs again for each screen opened and installs the same two handlers.
    setInputEngine(handleRawEvent);
    setIdcmpUpdateSink(notified);
}

void handleRawEvent(const RawEvent& raw)
{
    EngineState& state = engine();
    switch (raw.kind) {
    case RawEvent::Kind::Move:
        updatePointer(raw.x, raw.y);
        pointerMoved();
        break;
    case RawEvent::Kind::ButtonDown:
    case RawEvent::Kind::ButtonUp:
        updatePointer(raw.x, raw.y);
        button(raw, raw.kind == RawEvent::Kind::ButtonDown);
        break;
    case RawEvent::Kind::Wheel:
        wheelTurned(raw);
        break;
    case RawEvent::Kind::KeyDown:
        key(raw, raw.rawKey);
        break;
    case RawEvent::Kind::KeyUp:
        key(raw, static_cast<uint16_t>(raw.rawKey | IECODE_UP_PREFIX));
        break;
    case RawEvent::Kind::Text:
        key(raw, IECODE_NOBUTTON);
        break;
    case RawEvent::Kind::Leave:
        // A position of -1,-1 stands for a pointer that has left the display, so the help that
        // follows can report it as outside. An active gadget suppresses that help.
        state.x = state.y = -1;
        if (state.active && !state.gadget)
            postHelp(*state.active);
        break;
    case RawEvent::Kind::CloseRequest:
        platform::raiseSignals(platform::CTRL_C_MASK);
        break;
    default:
        break;
    }
}

PointerPosition pointerPosition() noexcept
{
    return {engine().x, engine().y};
}

uint16_t currentQualifier() noexcept
{
    return engine().buttons | engine().keys;
}

WindowState* activeWindowState() noexcept
{
    return engine().active;
}

// The old window's gadget is ended first, while that window is still recorded as active. The new
// window is recorded before frames are drawn and messages posted. Null leaves no window active,
// and naming the window that is already active does nothing.
void makeActive(WindowState* window)
{
    EngineState& state = engine();
    WindowState* previous = state.active;
    if (previous == window)
        return;
    if (state.gadget && state.gadgetWindow == previous)
        gadgetLeaving(state.gadget, true);
    state.active = window;
    if (previous) {
        previous->record.Flags &= ~WFLG_WINDOWACTIVE;
        drawWindowFrame(*previous);
        postMessage(*previous, IDCMP_INACTIVEWINDOW, 0, nullptr);
    }
    if (window) {
        window->record.Flags |= WFLG_WINDOWACTIVE;
        drawWindowFrame(*window);
        postMessage(*window, IDCMP_ACTIVEWINDOW, 0, nullptr);
    }
}

Object* activeGadget() noexcept
{
    return engine().gadget;
}

// A busy window is refused before the running gadget is disturbed. The result is also false when
// the gadget ended at once in GM_GOACTIVE, even though its method did run.
bool startGadget(WindowState& window, Object* gadget)
{
    if (window.isBusy())
        return false;
    if (engine().gadget)
        gadgetLeaving(engine().gadget, true);
    goActive(window, gadget, nullptr);
    return engine().gadget == gadget;
}

void windowClosing(WindowState& window)
{
    EngineState& state = engine();
    if (state.gadgetWindow == &window)
        gadgetLeaving(state.gadget);
    if (state.dragging == &window)
        state.dragging = nullptr;
    menuWindowClosing(window);
    if (state.active != &window)
        return;
    // Cleared before a successor is chosen, so makeActive sees no previous window and neither
    // redraws the closing one nor posts to it. If no other visible window is left on the screen,
    // none is active.
    state.active = nullptr;
    for (WindowState* other : windowsOf(window.record.WScreen))
        if (other != &window && !other->isHidden()) {
            makeActive(other);
            return;
        }
}

void gadgetLeaving(Object* gadget, bool reportsEnd)
{
    EngineState& state = engine();
    Object* active = state.gadget;
    // Climbs from the active gadget through its containers, so removing a group also ends a gadget
    // active inside it. When the given gadget is not on that path, or is null, nothing happens.
    Object* level = active;
    while (level && level != gadget)
        level = containerOf(level);
    if (!level || !gadget)
        return;
    // Taken before clearGadget, which sets gadgetWindow to null; the window is still needed for
    // the method and the gadget-up.
    WindowState& window = *state.gadgetWindow;
    clearGadget();
    GadgetInfo info = infoFor(window);
    gpGoInactive inactive{{GM_GOINACTIVE}, &info, 1};
    if ((dispatch(active->cls, active, &inactive) & GMR_VERIFY) && reportsEnd)
        postGadgetUp(window, active, 0);
}

Object* gadgetAt(WindowState& window, int x, int y)
{
    // Walks a copy, last gadget first, so a hit-test method that changes the window's list cannot
    // upset the loop.
    const auto gadgets = window.gadgets;
    for (auto gadget = gadgets.rbegin(); gadget != gadgets.rend(); ++gadget)
        if (Object* found = hit(window, *gadget, x, y))
            return found;
    return nullptr;
}

} // namespace ui::detail
