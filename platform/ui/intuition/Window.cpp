/*
 * Opens, changes and closes windows, each a bitmap that programs draw in and that the compositor
 * shows as a plane of the screen. The Window a program holds is the record inside a WindowState;
 * one list owns these states, and calls look the address up there before they touch a window.
 * Drawing reports its area through the window's layer and becomes screen damage, composed later.
 * Events go to the program's port as messages, which a second list tracks until they are replied
 * to or dropped. Opening builds the window completely before it joins the screen, and closing
 * takes its plane off last.
 */
#include "Window.h"

#include "DisplayService.h"
#include "DrawInfo.h"
#include "InputEngine.h"
#include "PubScreens.h"
#include "ScreenState.h"
#include "WindowState.h"

#include "platform/display/ColorMap.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/ObjectStore.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/boopsi/WindowLink.h"

#include <algorithm>
#include <new>

namespace ui {

namespace detail {

namespace {

constexpr int FRAME_SIDE = 4;
constexpr int TITLE_PADDING = 6;
constexpr int DEFAULT_WIDTH = 200;
constexpr int DEFAULT_HEIGHT = 100;

// The states are held by pointer, so a record's address, which programs keep, stays the same when
// the vector grows or loses other windows.
std::vector<std::unique_ptr<WindowState>>& windows()
{
    static std::vector<std::unique_ptr<WindowState>> s_windows;
    return s_windows;
}

// The message must stay the first member: replies and ports deal in Message addresses, which are
// cast back to the whole PostedMessage. The tags are owned and freed with it; the gadget is only
// an address to compare.
struct PostedMessage {
    IntuiMessage message;
    Object* gadget;
    TagItem* tags;
};
static_assert(std::is_standard_layout_v<PostedMessage>, "a reply finds its message from the IntuiMessage");

// Leaves the outstanding list alone, so the caller has to take the entry out as well.
void freePosted(Message* message)
{
    auto* posted = reinterpret_cast<PostedMessage*>(message);
    freeTagItems(posted->tags);
    delete posted;
}

// Holds messages still waiting in a port as well as those a program has taken and not yet replied
// to.
std::vector<PostedMessage*>& outstanding()
{
    static std::vector<PostedMessage*> s_outstanding;
    return s_outstanding;
}

// Runs as the reply port's callback: a replied message is finished with, so it leaves the list and
// is freed at once instead of queueing.
void forget(Message* message)
{
    auto& list = outstanding();
    list.erase(std::remove(list.begin(), list.end(), reinterpret_cast<PostedMessage*>(message)), list.end());
    freePosted(message);
}

MsgPort& replyPort()
{
    static MsgPort s_port{};
    s_port.mp_SigBit = -1;
    s_port.mp_Replied = forget;
    return s_port;
}

// Drops the messages the predicate picks that still wait in a port.
template <typename Pick>
void dropWaiting(Pick pick) noexcept
{
    auto& list = outstanding();
    for (auto each = list.begin(); each != list.end();) {
        PostedMessage* posted = *each;
        // A linked node still waits in its port. One without a successor is in the program's hands
        // and must live until its reply, so it is passed over even when the predicate would pick
        // it.
        if (posted->message.ExecMessage.mn_Node.ln_Succ && pick(*posted)) {
            removeNode(&posted->message.ExecMessage.mn_Node);
            freePosted(&posted->message.ExecMessage);
            // Erasing yields the next entry, so the iterator advances only in the other branch.
            each = list.erase(each);
        } else {
            ++each;
        }
    }
}

// The layer calls this with the WindowState that makeBacking gave it as context.
void windowDrawn(void* context, const display::Bounds& area)
{
    auto* window = static_cast<WindowState*>(context);
    // Nothing of a hidden window is on the screen; setHidden damages its whole plane when it is
    // shown again, which covers what was drawn meanwhile.
    if (window->isHidden())
        return;
    // The area is in window coordinates and damage in screen coordinates: columns 0 to 9 of a
    // window whose plane is at left 100 become 100 to 109.
    damageScreen(window->record.WScreen, {area.minX + window->plane.left, area.minY + window->plane.top,
                                             area.maxX + window->plane.left, area.maxY + window->plane.top});
}

// Leaves the info as it was when the window is not open. It does not set gi_Window; renderGadget
// does that itself.
void fillGadgetInfo(GadgetInfo& info, Window* window)
{
    WindowState* state = windowState(window);
    if (!state)
        return;
    info.gi_Screen = window->WScreen;
    info.gi_RastPort = window->RPort;
    info.gi_Domain = {window->LeftEdge, window->TopEdge, window->Width, window->Height};
    info.gi_DrInfo = state->drawInfo;
}

// Clears out what still refers to a gadget about to vanish: its place in the windows' gadget lists
// and the waiting messages that name it, whose address would otherwise dangle.
void gadgetDisposed(Object* gadget)
{
    gadgetLeaving(gadget);
    for (auto& window : windows())
        std::erase(window->gadgets, gadget);
    dropWaiting([gadget](const PostedMessage& posted) { return posted.gadget == gadget; });
}

// A tag that is absent counts as off, the same as one with the value 0.
uint32_t windowFlags(const TagItem* tags)
{
    struct FlagTag {
        uint32_t tag;
        uint32_t flag;
    };
    static constexpr FlagTag FLAG_TAGS[] = {
        {WA_DragBar, WFLG_DRAGBAR}, {WA_DepthGadget, WFLG_DEPTHGADGET}, {WA_Backdrop, WFLG_BACKDROP},
        {WA_ReportMouse, WFLG_REPORTMOUSE}, {WA_Borderless, WFLG_BORDERLESS}, {WA_Activate, WFLG_ACTIVATE},
        {WA_NoCareRefresh, WFLG_NOCAREREFRESH}, {WA_Hidden, WFLG_HIDDEN}, {WA_BusyPointer, WFLG_BUSY},
        {WA_GadgetHelp, WFLG_GADGETHELP},
    };
    uint32_t flags = 0;
    for (const FlagTag& each : FLAG_TAGS)
        if (getTagData(each.tag, 0, tags))
            flags |= each.flag;
    return flags;
}

// Without a frame the borders keep their zeros. With one, a screen font 16 pixels high gives a top
// border of 22. placeWindow adds the borders to inner sizes, so they must be set before it runs.
void setBorders(WindowState& state, const ScreenState& screen)
{
    Window& record = state.record;
    if (!state.hasFrame())
        return;
    record.BorderLeft = record.BorderRight = record.BorderBottom = FRAME_SIDE;
    record.BorderTop = static_cast<int8_t>(screen.font->ySize() + TITLE_PADDING);
}

// A maximum of zero or less sets no limit. The minimum is applied last and wins a conflict: size
// 50 with minimum 80 and maximum 60 gives 80.
int limited(int size, int minimum, intptr_t maximum)
{
    if (maximum > 0)
        size = std::min<intptr_t>(size, maximum);
    return std::max(size, minimum);
}

// Size and place from the tags: at least the minimum, inside the screen under its bar with
// WA_AutoAdjust.
void placeWindow(WindowState& state, const Screen& screen, const TagItem* tags)
{
    Window& record = state.record;
    const int frameWidth = record.BorderLeft + record.BorderRight;
    const int frameHeight = record.BorderTop + record.BorderBottom;
    int width = static_cast<int>(getTagData(WA_Width, DEFAULT_WIDTH, tags));
    int height = static_cast<int>(getTagData(WA_Height, DEFAULT_HEIGHT, tags));
    // An inner size replaces the outer one, whatever the order of the tags: an inner width of 300
    // between two side borders of 4 makes the window 308 wide.
    if (findTagItem(WA_InnerWidth, tags))
        width = static_cast<int>(getTagData(WA_InnerWidth, 0, tags)) + frameWidth;
    if (findTagItem(WA_InnerHeight, tags))
        height = static_cast<int>(getTagData(WA_InnerHeight, 0, tags)) + frameHeight;
    record.MinWidth = static_cast<int16_t>(getTagData(WA_MinWidth, 0, tags));
    record.MinHeight = static_cast<int16_t>(getTagData(WA_MinHeight, 0, tags));
    // The signed value is kept beside the record's 16-bit one: a maximum of -1 means no limit to
    // limited(), while the record shows 65535.
    const auto maxWidth = static_cast<intptr_t>(getTagData(WA_MaxWidth, 0, tags));
    const auto maxHeight = static_cast<intptr_t>(getTagData(WA_MaxHeight, 0, tags));
    record.MaxWidth = static_cast<uint16_t>(maxWidth);
    record.MaxHeight = static_cast<uint16_t>(maxHeight);
    // However small the request, the window holds its own frame and at least one pixel, so the
    // backing bitmap never gets an empty size.
    width = std::max(limited(width, record.MinWidth, maxWidth), std::max(frameWidth, 1));
    height = std::max(limited(height, record.MinHeight, maxHeight), std::max(frameHeight, 1));
    const int top = screen.BarHeight + 1;
    int left = static_cast<int>(static_cast<intptr_t>(getTagData(WA_Left, 0, tags)));
    int topEdge = static_cast<int>(static_cast<intptr_t>(getTagData(WA_Top, static_cast<uintptr_t>(top), tags)));
    // The size is cut first so that each clamp below has a lower bound no greater than its upper
    // one. On a screen 600 high with a bar of 20, top is 21, the height at most 579, and a window
    // 300 high starts between 21 and 300. Fitting the screen takes precedence over the minimum
    // size.
    if (getTagData(WA_AutoAdjust, 0, tags)) {
        width = std::min(width, static_cast<int>(screen.Width));
        height = std::min(height, screen.Height - top);
        left = std::clamp(left, 0, screen.Width - width);
        topEdge = std::clamp(topEdge, top, screen.Height - height);
    }
    record.LeftEdge = static_cast<int16_t>(left);
    record.TopEdge = static_cast<int16_t>(topEdge);
    record.Width = static_cast<int16_t>(width);
    record.Height = static_cast<int16_t>(height);
}

// Keeps a copy, so the caller's string may go away afterwards. The record points into that copy
// and has to be set anew with each change; a null title stays null there, distinct from an empty
// one.
void setTitle(WindowState& state, const char* title)
{
    state.title = title ? title : "";
    state.record.Title = title ? state.title.c_str() : nullptr;
}

// The backing bitmap in the screen's ground, its RastPort over the whole window.
bool makeBacking(WindowState& state, ScreenState& screen)
{
    Window& record = state.record;
    state.backing = display::p96AllocBitMap(record.Width, record.Height, 32, nullptr, display::RGBFB_A8R8G8B8);
    if (!state.backing)
        return false;
    state.backing->setColorMap(screen.colorMap.get());
    // The layer's bounds include their last column and row, hence the width and height less one.
    state.layer = display::Layer{&state.layerInfo, state.backing.get(),
        {0, 0, record.Width - 1, record.Height - 1}, windowDrawn, &state, std::nullopt};
    state.rastPort.bitMap = state.backing.get();
    state.rastPort.layer = &state.layer;
    state.rastPort.setFont(screen.font);
    state.rastPort.setAPen(drawInfoPen(BACKGROUNDPEN));
    state.rastPort.rectFill(0, 0, static_cast<int16_t>(record.Width - 1), static_cast<int16_t>(record.Height - 1));
    // The ground is filled by now; this leaves the text pen as the one a program first draws with.
    state.rastPort.setAPen(drawInfoPen(TEXTPEN));
    record.RPort = &state.rastPort;
    return true;
}

// The caller has already changed the record, while the plane still has the old position. That
// place is damaged before the plane moves, or the window's old image would stay on the screen;
// then the new place is damaged.
void movePlane(WindowState& state)
{
    damageScreen(state.record.WScreen, state.plane.bounds());
    state.plane.left = state.record.LeftEdge;
    state.plane.top = state.record.TopEdge;
    damageScreen(state.record.WScreen, state.plane.bounds());
}

void setHidden(WindowState& state, bool hidden)
{
    if (hidden == state.isHidden())
        return;
    state.record.Flags = hidden ? state.record.Flags | WFLG_HIDDEN : state.record.Flags & ~WFLG_HIDDEN;
    state.plane.hidden = hidden;
    damageScreen(state.record.WScreen, state.plane.bounds());
    // A hidden window may not stay active; no other window is activated in its stead.
    if (hidden && activeWindowState() == &state)
        makeActive(nullptr);
}

// Runs later, as scheduled work, and so looks the window up again instead of relying on a state.
// The work id is cleared because there is nothing left to cancel.
void showBusyPointer(Window* window)
{
    if (WindowState* state = windowState(window)) {
        state->busyWork = 0;
        state->busyPointerShown = true;
    }
}

// Starts afresh on each call: a pending delay is cancelled and the busy pointer taken back before
// the new state is set, so asking for busy twice restarts the delay.
void setBusy(WindowState& state, bool busy)
{
    // The pointer shown may change: the display service gives it to the backend.
    requestDisplayService();
    if (state.busyWork)
        cancelDisplayWork(state.busyWork);
    state.busyWork = 0;
    state.busyPointerShown = false;
    state.record.Flags = busy ? state.record.Flags | WFLG_BUSY : state.record.Flags & ~WFLG_BUSY;
    if (!busy)
        return;
    // A busy window should not keep a gadget in use, so if one is active, each gadget of this
    // window is made to leave.
    if (activeGadget())
        for (Object* gadget : state.gadgets)
            gadgetLeaving(gadget);
    if (!state.pointerDelay) {
        state.busyPointerShown = true;
        return;
    }
    // The flag is set at once, but the pointer changes only after the delay, so a short busy spell
    // that ends earlier never shows it.
    Window* window = &state.record;
    state.busyWork = scheduleDisplayWork(std::chrono::milliseconds{BUSY_POINTER_DELAY_MS},
        [window] { showBusyPointer(window); });
}

void setFlag(WindowState& state, uint32_t flag, bool on)
{
    state.record.Flags = on ? state.record.Flags | flag : state.record.Flags & ~flag;
}

// The changes the tags make to an open window, in order.
void applyWindowTags(WindowState& state, const TagItem* tags)
{
    const TagItem* cursor = tags;
    bool moved = false;
    bool frame = false;
    while (const TagItem* item = nextTagItem(&cursor)) {
        switch (item->ti_Tag) {
        case WA_Title:
            setTitle(state, reinterpret_cast<const char*>(item->ti_Data));
            frame = true;
            break;
        case WA_DragBar:
            setFlag(state, WFLG_DRAGBAR, item->ti_Data != 0);
            break;
        case WA_ReportMouse:
            setFlag(state, WFLG_REPORTMOUSE, item->ti_Data != 0);
            break;
        case WA_GadgetHelp:
            setFlag(state, WFLG_GADGETHELP, item->ti_Data != 0);
            break;
        case WA_Hidden:
            setHidden(state, item->ti_Data != 0);
            break;
        case WA_PointerDelay:
            state.pointerDelay = item->ti_Data != 0;
            break;
        case WA_BusyPointer:
            // The delay is looked up in the whole list, so it counts even when its tag comes after
            // this one; without the tag the window's earlier setting holds.
            state.pointerDelay = getTagData(WA_PointerDelay, state.pointerDelay, tags) != 0;
            setBusy(state, item->ti_Data != 0);
            break;
        case WA_Pointer:
            state.pointer = reinterpret_cast<Object*>(item->ti_Data);
            requestDisplayService();
            break;
        case WA_IDCMP:
            state.record.IDCMPFlags = static_cast<uint32_t>(item->ti_Data);
            break;
        case WA_Left:
            state.record.LeftEdge = static_cast<int16_t>(item->ti_Data);
            moved = true;
            break;
        case WA_Top:
            state.record.TopEdge = static_cast<int16_t>(item->ti_Data);
            moved = true;
            break;
        default:
            break;
        }
    }
    // Moving waits until the list is done, so that left and top given together make one move and
    // one pair of damaged areas.
    if (moved)
        movePlane(state);
    if (frame)
        drawWindowFrame(state);
}

// Everything of the window made; throws std::bad_alloc.
std::unique_ptr<WindowState> makeWindow(Screen* screen, ScreenState& screenState, const TagItem* tags)
{
    auto state = std::make_unique<WindowState>();
    Window& record = state->record;
    record.WScreen = screen;
    record.Flags = windowFlags(tags);
    record.IDCMPFlags = static_cast<uint32_t>(getTagData(WA_IDCMP, 0, tags));
    record.UserPort = reinterpret_cast<MsgPort*>(getTagData(WA_UserPort, 0, tags));
    setTitle(*state, reinterpret_cast<const char*>(getTagData(WA_Title, 0, tags)));
    state->pointer = reinterpret_cast<Object*>(getTagData(WA_Pointer, 0, tags));
    state->pointerDelay = getTagData(WA_PointerDelay, 0, tags) != 0;
    // The order matters from here: borders go into the size, the size into the backing bitmap, and
    // the bitmap into the plane.
    setBorders(*state, screenState);
    placeWindow(*state, *screen, tags);
    state->drawInfo = getScreenDrawInfo(screen);
    if (!state->drawInfo || !makeBacking(*state, screenState))
        throw std::bad_alloc();
    state->plane = {state->backing.get(), record.LeftEdge, record.TopEdge,
        (record.Flags & WFLG_BACKDROP) ? PlaneLevel::Backdrop : PlaneLevel::Window, true, state->isHidden()};
    drawWindowFrame(*state);
    return state;
}

// Without a screen in the tags the default public screen is locked, and the flag tells the caller
// that it owes an unlock. A screen given by the caller gets no lock here.
Screen* windowScreen(const TagItem* tags, bool& locked)
{
    auto* screen = reinterpret_cast<Screen*>(getTagData(WA_PubScreen, 0, tags));
    locked = !screen;
    return screen ? screen : lockPubScreen(nullptr);
}

// Gives back only the draw info; the bitmap and the rest go when the state is destroyed.
void freeWindow(WindowState& state)
{
    freeScreenDrawInfo(state.record.WScreen, state.drawInfo);
    state.drawInfo = nullptr;
}

} // namespace

// The right and bottom edges are outside: a window at left 100 and 50 wide covers columns 100 to
// 149.
bool WindowState::contains(int x, int y) const noexcept
{
    return x >= record.LeftEdge && y >= record.TopEdge && x < record.LeftEdge + record.Width
        && y < record.TopEdge + record.Height;
}

// Only compares addresses and never reads through the one given, so it can be asked about a window
// that has been closed.
WindowState* windowState(const Window* window) noexcept
{
    if (!window)
        return nullptr;
    for (const auto& state : windows())
        if (&state->record == window)
            return state.get();
    return nullptr;
}

std::vector<WindowState*> windowsOf(const Screen* screen)
{
    std::vector<WindowState*> found;
    const ScreenState* state = screenState(screen);
    if (!state)
        return found;
    const auto& planes = state->compositor.planes();
    // Walks the planes in reverse to list the front window first, an order windowAt depends on. A
    // plane that belongs to no window matches nothing and is skipped.
    for (auto plane = planes.rbegin(); plane != planes.rend(); ++plane)
        for (const auto& window : windows())
            if (&window->plane == *plane)
                found.push_back(window.get());
    return found;
}

// Hidden windows are passed over, so a point on one finds the visible window behind it.
WindowState* windowAt(const Screen* screen, int x, int y)
{
    for (WindowState* window : windowsOf(screen))
        if (!window->isHidden() && window->contains(x, y))
            return window;
    return nullptr;
}

// Takes over the tags in every case: they are freed here when nothing is posted, else together
// with the message.
void postMessage(WindowState& window, uint32_t cls, uint16_t code, void* address, Object* gadget, TagItem* tags)
{
    Window& record = window.record;
    // Nothing is posted when the window did not ask for this class, has no port, or memory runs
    // out; the event is then lost silently.
    auto* posted = (record.IDCMPFlags & cls) && record.UserPort ? new (std::nothrow) PostedMessage{} : nullptr;
    if (!posted) {
        freeTagItems(tags);
        return;
    }
    posted->gadget = gadget;
    posted->tags = tags;
    IntuiMessage& message = posted->message;
    message.ExecMessage.mn_ReplyPort = &replyPort();
    message.ExecMessage.mn_Length = sizeof(IntuiMessage);
    message.Class = cls;
    message.Code = code;
    message.Qualifier = currentQualifier();
    message.IAddress = address;
    message.MouseX = record.MouseX;
    message.MouseY = record.MouseY;
    message.IDCMPWindow = &record;
    try {
        // Listed before it is sent: once in the port, the message could no longer be freed simply
        // if the list failed to grow.
        outstanding().push_back(posted);
    } catch (const std::bad_alloc&) {
        freePosted(&message.ExecMessage);
        return;
    }
    putMsg(record.UserPort, &message.ExecMessage);
}

// Messages the program has already taken out are left to be freed by their reply.
void dropMessages(const Window* window) noexcept
{
    dropWaiting([window](const PostedMessage& posted) { return posted.message.IDCMPWindow == window; });
}

void moveWindow(WindowState& window, int left, int top)
{
    window.record.LeftEdge = static_cast<int16_t>(left);
    window.record.TopEdge = static_cast<int16_t>(top);
    movePlane(window);
}

// The active window alone decides the pointer, and only on its own screen; elsewhere the result is
// the default one. Busy is reported only once any delay has passed.
ShownPointer shownPointer(const Screen* screen)
{
    WindowState* active = activeWindowState();
    if (!active || active->record.WScreen != screen)
        return {};
    return {active->pointer, active->isBusy() && active->busyPointerShown};
}

} // namespace detail

Window* openWindowTagList(const TagItem* tags)
{
    if (!detail::enterCall({.name = "openWindowTagList", .tags = tags, .canFail = true}))
        return nullptr;
    bool locked = false;
    Screen* screen = detail::windowScreen(tags, locked);
    detail::ScreenState* screenState = detail::screenState(screen);
    if (!screenState)
        return nullptr;
    Window* window = nullptr;
    try {
        auto state = detail::makeWindow(screen, *screenState, tags);
        // Room is made now so that the push_back below cannot fail after the plane has joined the
        // screen, which would leave the screen with a plane whose window is gone.
        detail::windows().reserve(detail::windows().size() + 1);
        detail::setWindowLink({detail::fillGadgetInfo, detail::gadgetDisposed});
        detail::startInputEngine();
        detail::addPlane(screen, &state->plane);
        window = &state->record;
        const detail::PointerPosition pointer = detail::pointerPosition();
        // Relative to the window's corner, so it is negative when the pointer is left of or above
        // it.
        window->MouseX = static_cast<int16_t>(pointer.x - window->LeftEdge);
        window->MouseY = static_cast<int16_t>(pointer.y - window->TopEdge);
        detail::windows().push_back(std::move(state));
        // The tags only set the flag. It is cleared and set again through setBusy, which starts
        // the delay, and only now because showBusyPointer finds the window through the list.
        if (window->Flags & WFLG_BUSY) {
            window->Flags &= ~WFLG_BUSY;
            detail::setBusy(*detail::windows().back(), true);
        }
    } catch (const std::bad_alloc&) {
        window = nullptr;
    }
    // The lock kept the screen open while the window was being made. From here the window's own
    // plane does that, and after a failure nothing needs the screen.
    if (locked)
        unlockPubScreen(nullptr, screen);
    // Comes after the window is listed, since activateWindow looks it up; one opened hidden is not
    // activated.
    if (window && (window->Flags & WFLG_ACTIVATE))
        activateWindow(window);
    return window;
}

// An address that is no open window is ignored. The gadgets are not disposed of, only made to
// leave; they remain their owner's.
void closeWindow(Window* window)
{
    detail::enterCall({.name = "closeWindow"});
    detail::WindowState* state = detail::windowState(window);
    if (!state)
        return;
    detail::windowClosing(*state);
    for (Object* gadget : state->gadgets)
        detail::gadgetLeaving(gadget);
    // Cancels a busy pointer still waiting for its delay.
    detail::setBusy(*state, false);
    detail::dropMessages(window);
    // The draw info belongs to the screen, so it goes back while the window's plane still keeps
    // that screen open.
    detail::freeWindow(*state);
    auto& all = detail::windows();
    const auto found = std::find_if(all.begin(), all.end(), [state](const auto& each) { return each.get() == state; });
    // Taken out of the list but kept alive to the end of the function, because removing the plane
    // still needs it, and the window's record is read for its screen.
    std::unique_ptr<detail::WindowState> closing = std::move(*found);
    all.erase(found);
    detail::removePlane(window->WScreen, &closing->plane);
}

void setWindowAttrs(Window* window, const TagItem* tags)
{
    detail::enterCall({.name = "setWindowAttrs", .tags = tags});
    if (detail::WindowState* state = detail::windowState(window))
        detail::applyWindowTags(*state, tags);
}

void activateWindow(Window* window)
{
    detail::enterCall({.name = "activateWindow"});
    detail::WindowState* state = detail::windowState(window);
    if (state && !state->isHidden())
        detail::makeActive(state);
}

void windowToFront(Window* window)
{
    detail::enterCall({.name = "windowToFront"});
    if (detail::WindowState* state = detail::windowState(window))
        detail::restackPlane(window->WScreen, &state->plane, true);
}

void windowToBack(Window* window)
{
    detail::enterCall({.name = "windowToBack"});
    if (detail::WindowState* state = detail::windowState(window))
        detail::restackPlane(window->WScreen, &state->plane, false);
}

// Affects only events posted from now on; messages already waiting in the port stay there.
bool modifyIDCMP(Window* window, uint32_t flags)
{
    detail::enterCall({.name = "modifyIDCMP"});
    if (!detail::windowState(window))
        return false;
    window->IDCMPFlags = flags;
    return true;
}

// Only the address is kept, so the pointer object has to outlive its use by the window. Null goes
// back to the normal pointer.
void setWindowPointer(Window* window, Object* pointer)
{
    detail::enterCall({.name = "setWindowPointer"});
    if (detail::WindowState* state = detail::windowState(window)) {
        state->pointer = pointer;
        requestDisplayService();
    }
}

bool isOpenWindow(const Window* window) noexcept
{
    return detail::windowState(window) != nullptr;
}

Window* activeWindow() noexcept
{
    detail::WindowState* state = detail::activeWindowState();
    return state ? &state->record : nullptr;
}

// Only enters the gadget in the window's list and draws nothing; renderGadget does the drawing.
void addGadget(Window* window, Object* gadget)
{
    detail::enterCall({.name = "addGadget"});
    detail::WindowState* state = detail::windowState(window);
    if (!state || !gadgetOf(gadget))
        return;
    // Adding a gadget again moves it to the end of the list rather than entering it twice.
    std::erase(state->gadgets, gadget);
    state->gadgets.push_back(gadget);
}

void removeGadget(Window* window, Object* gadget)
{
    detail::enterCall({.name = "removeGadget"});
    detail::WindowState* state = detail::windowState(window);
    if (!state)
        return;
    // Leaves first, while the window still lists it.
    detail::gadgetLeaving(gadget);
    std::erase(state->gadgets, gadget);
}

uintptr_t renderGadget(Object* gadget, Window* window, int32_t redraw)
{
    if (!detail::windowState(window) || !gadgetOf(gadget))
        return 0;
    GadgetInfo info{};
    detail::fillGadgetInfo(info, window);
    info.gi_Window = window;
    return doRender(gadget, &info, redraw);
}

// Sends GM_RENDER to the gadget's own class and returns its answer; 0 also stands for nothing to
// draw in or an object that is no gadget.
uintptr_t doRender(Object* gadget, GadgetInfo* info, int32_t redraw)
{
    if (!info || !info->gi_RastPort || !gadgetOf(gadget))
        return 0;
    gpRender message{{GM_RENDER}, info, info->gi_RastPort, redraw};
    return detail::dispatch(gadget->cls, gadget, &message);
}

// Copies the box from the gadget's record as it stands; the window and the two numbers have no
// part in it.
bool gadgetBox(Object* gadget, Window*, uint32_t, uint32_t, IBox* box)
{
    const Gadget* record = gadgetOf(gadget);
    if (!record || !box)
        return false;
    *box = {record->LeftEdge, record->TopEdge, record->Width, record->Height};
    return true;
}

// False when the window is not open, the object is no gadget, or startGadget declines; the last
// argument is ignored.
bool activateGadget(Object* gadget, Window* window, void*)
{
    detail::enterCall({.name = "activateGadget"});
    detail::WindowState* state = detail::windowState(window);
    return state && gadgetOf(gadget) && detail::startGadget(*state, gadget);
}

} // namespace ui
