// "window.class": keeps the window's description while closed, opens it at its root gadget's
// size with that gadget in it, passes changes on to the open window, and turns the window's
// IntuiMessages into results, calling the IDCMP hook for the classes it asks for first.

#include "WindowClass.h"

#include "DrawInfo.h"
#include "InputEngine.h"
#include "IntuiMessage.h"
#include "PubScreens.h"
#include "Screen.h"
#include "Window.h"
#include "WindowState.h"

#include "platform/ui/boopsi/ApiCalls.h"
#include "platform/ui/boopsi/BuiltinLevel.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/ObjectStore.h"
#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/menus/Menu.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ui {

namespace {

// One state block per object carries everything that must survive between openings, so the same
// object can be opened, closed and opened again. The dispatcher at the end is the way in: it
// answers opening, closing and input itself, leaves the plain attributes to a table, and
// afterwards walks the tag list a second time for tags that need an action. Whether the window
// pointer is null decides how a change is applied: while closed it is just stored, while open it
// also goes to the live window. Opening creates or borrows a message port, and input handling
// later picks this window's messages from it.
struct WindowClassState {
    // Null exactly while the window is closed; open() and close() are the two places that change
    // it.
    Window* window = nullptr;
    Object* layout = nullptr;
    uintptr_t userData = 0;
    // Given by the program and not freed here; while set, it takes precedence over ownPort.
    MsgPort* sharedPort = nullptr;
    // Made at the first opening that has no shared port, kept through later closings and freed in
    // dispose().
    MsgPort* ownPort = nullptr;
    // A WPOS_ value. With 0 the window stays where the kept tags put it.
    uintptr_t position = 0;
    Hook* hook = nullptr;
    uint32_t hookBits = 0;
    uintptr_t gadgetHelp = 0;
    uintptr_t menuStrip = 0;
    std::vector<TagItem> windowTags; // the WA_ tags, latest value of each, in first-seen order

    MsgPort* port() const noexcept { return sharedPort ? sharedPort : ownPort; }
};

// The WA_ tags are kept as given; the open window gets each change at once.
bool isWindowTag(uint32_t tag) noexcept
{
    // This relies on WA_Left and WA_GadgetHelp being the lowest and highest WA_ constants in
    // Window.h. A new constant outside that range would be neither kept nor passed on.
    return tag >= WA_Left && tag <= WA_GadgetHelp;
}

void keepWindowTag(WindowClassState& s, const TagItem& item)
{
    // Each tag has at most one entry, so repeated changes do not grow the list and the next
    // opening sees just the latest value.
    auto found = std::find_if(s.windowTags.begin(), s.windowTags.end(),
        [&item](const TagItem& kept) { return kept.ti_Tag == item.ti_Tag; });
    if (found != s.windowTags.end())
        found->ti_Data = item.ti_Data;
    else
        s.windowTags.push_back(item);
}

// A tag kept with the value 0 looks the same as a missing one when the fallback is 0. open() uses
// this: WA_Width 0 counts as no width given.
uintptr_t keptTag(const WindowClassState& s, uint32_t tag, uintptr_t fallback)
{
    for (const TagItem& kept : s.windowTags)
        if (kept.ti_Tag == tag)
            return kept.ti_Data;
    return fallback;
}

template <auto Field>
constexpr Attribute<WindowClassState> wordAttribute(uint32_t tag)
{
    // The cast goes to the field's own type, so hookBits takes just the low 32 bits of the value.
    return {tag, [](WindowClassState& s, uintptr_t value) { s.*Field = static_cast<std::remove_reference_t<decltype(s.*Field)>>(value); },
        [](const WindowClassState& s) { return static_cast<uintptr_t>(s.*Field); }, Invalidates::Nothing};
}

// Attributes that are simply stored and read back. WINDOW_Window has no setter because only
// opening and closing may change it, and the hook has its own entry because an integer needs
// reinterpret_cast to become a pointer.
const std::array<Attribute<WindowClassState>, 7> ATTRIBUTES{{
    {WINDOW_Window, nullptr, [](const WindowClassState& s) { return reinterpret_cast<uintptr_t>(s.window); },
     Invalidates::Nothing},
    wordAttribute<&WindowClassState::userData>(WINDOW_UserData),
    wordAttribute<&WindowClassState::position>(WINDOW_Position),
    wordAttribute<&WindowClassState::hookBits>(WINDOW_IDCMPHookBits),
    wordAttribute<&WindowClassState::gadgetHelp>(WINDOW_GadgetHelp),
    wordAttribute<&WindowClassState::menuStrip>(WINDOW_MenuStrip),
    {WINDOW_IDCMPHook, [](WindowClassState& s, uintptr_t value) { s.hook = reinterpret_cast<Hook*>(value); },
     [](const WindowClassState& s) { return reinterpret_cast<uintptr_t>(s.hook); }, Invalidates::Nothing},
}};

WindowClassState& stateOf(IClass* cls, Object* object)
{
    return detail::levelState<WindowClassState>(cls, object);
}

void placeLayout(Window* window, Object* layout);

void setLayout(Object* object, WindowClassState& s, Object* layout)
{
    // Setting the current layout again must stop here, or the steps below would dispose the very
    // gadget that is to be kept.
    if (s.layout == layout)
        return;
    // The old layout leaves the window before it is disposed, so that the window does not hold a
    // gadget that is gone.
    if (s.window && s.layout)
        removeGadget(s.window, s.layout);
    if (s.layout)
        disposeObject(s.layout);
    s.layout = layout;
    if (!layout)
        return;
    // From here the layout belongs to this object. With the window closed, nothing more happens
    // until open() places it.
    adoptMember(object, layout, true);
    if (s.window)
        placeLayout(s.window, layout);
}

// The open window shows the strip of WINDOW_MenuStrip, or none.
void showMenuStrip(const WindowClassState& s)
{
    if (!s.window)
        return;
    if (auto* strip = reinterpret_cast<Menu*>(s.menuStrip))
        setMenuStrip(s.window, strip);
    else
        clearMenuStrip(s.window);
}

// The tags the attribute table does not take: the window's own, the layout, the port, the order.
void applyOtherTags(Object* object, WindowClassState& s, const TagItem* tags)
{
    std::vector<TagItem> forWindow;
    const TagItem* cursor = tags;
    while (const TagItem* item = nextTagItem(&cursor)) {
        if (isWindowTag(item->ti_Tag)) {
            keepWindowTag(s, *item);
            // Collected rather than sent one by one, so the open window gets all its changes in a
            // single setWindowAttrs call after the loop.
            forWindow.push_back(*item);
        } else if (item->ti_Tag == WINDOW_Layout) {
            setLayout(object, s, reinterpret_cast<Object*>(item->ti_Data));
        } else if (item->ti_Tag == WINDOW_SharedPort) {
            s.sharedPort = reinterpret_cast<MsgPort*>(item->ti_Data);
        } else if (item->ti_Tag == WINDOW_FrontBack && s.window) {
            // Acts on an open window only. The order is not stored, so the tag has no effect while
            // closed.
            item->ti_Data == WT_FRONT ? windowToFront(s.window) : windowToBack(s.window);
        } else if (item->ti_Tag == WINDOW_GadgetHelp && s.window) {
            // The table has already stored the value for the next opening; this adds the matching
            // WA_ tag for the window that is open now.
            forWindow.push_back({WA_GadgetHelp, item->ti_Data});
        } else if (item->ti_Tag == WINDOW_MenuStrip) {
            // The strip is read from the state, not from the item. That works because the
            // dispatcher lets the attribute table store the value before this walk begins.
            showMenuStrip(s);
        }
    }
    if (s.window && !forWindow.empty()) {
        forWindow.push_back({TAG_DONE, 0});
        setWindowAttrs(s.window, forWindow.data());
    }
}

// The root gadget's nominal size, measured with the screen's font; false when it does not answer.
bool nominalSize(Object* layout, Screen* screen, IBox& size)
{
    if (!gadgetOf(layout))
        return false;
    DrawInfo* drawInfo = getScreenDrawInfo(screen);
    if (!drawInfo)
        return false;
    // The window does not exist yet, so a temporary RastPort with the screen's font stands in for
    // measuring text.
    display::RastPort rastPort;
    rastPort.setFont(drawInfo->dri_Font);
    GadgetInfo info{};
    info.gi_Screen = screen;
    info.gi_RastPort = &rastPort;
    info.gi_DrInfo = drawInfo;
    gpDomain domain{{GM_DOMAIN}, &info, &rastPort, GDOMAIN_NOMINAL, {}, nullptr};
    const bool answered = detail::dispatch(layout->cls, layout, &domain) != 0;
    freeScreenDrawInfo(screen, drawInfo);
    // A zero or negative size counts as no answer. The caller's box is then left untouched, which
    // open() relies on.
    if (!answered || domain.gpd_Domain.Width <= 0 || domain.gpd_Domain.Height <= 0)
        return false;
    size = domain.gpd_Domain;
    return true;
}

// The window moves to where WINDOW_Position puts a window of its size.
void placeOnScreen(const WindowClassState& s, Window* window)
{
    const Screen& screen = *window->WScreen;
    // The first row below the screen's bar. Example: a 640x480 screen with BarHeight 10 gives 11,
    // and a centred 300x200 window lands at left 170 and top 11 + 269 / 2 = 145.
    const int barBottom = screen.BarHeight + 1;
    int left = 0;
    int top = barBottom;
    if (s.position == WPOS_CENTERSCREEN) {
        left = (screen.Width - window->Width) / 2;
        top = barBottom + (screen.Height - barBottom - window->Height) / 2;
    } else if (s.position == WPOS_CENTERMOUSE) {
        const detail::PointerPosition pointer = detail::pointerPosition();
        left = pointer.x - window->Width / 2;
        top = pointer.y - window->Height / 2;
    } else if (s.position != WPOS_TOPLEFT) {
        return;
    }
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. A window wider than the screen gets left 0, and one too tall starts right below
    // the bar.
    left = std::clamp(left, 0, std::max(0, screen.Width - window->Width));
    top = std::clamp(top, barBottom, std::max(barBottom, screen.Height - window->Height));
    const TagItem place[] = {
        {WA_Left, static_cast<uintptr_t>(left)}, {WA_Top, static_cast<uintptr_t>(top)}, {TAG_DONE, 0}};
    // Goes straight to the window and not through the kept tags, so a computed place never
    // replaces the program's own WA_Left and WA_Top, and each opening works it out afresh.
    setWindowAttrs(window, place);
}

Screen* screenOf(const WindowClassState& s)
{
    auto* screen = reinterpret_cast<Screen*>(keptTag(s, WA_PubScreen, 0));
    return screen;
}

// The layout fills the inside of the window and is told so.
void placeLayout(Window* window, Object* layout)
{
    if (!gadgetOf(layout))
        return;
    // The inner size is the outer one less both borders: a width of 200 with borders of 4 and 4
    // leaves 192.
    const TagItem box[] = {
        {GA_Left, static_cast<uintptr_t>(window->BorderLeft)},
        {GA_Top, static_cast<uintptr_t>(window->BorderTop)},
        {GA_Width, static_cast<uintptr_t>(window->Width - window->BorderLeft - window->BorderRight)},
        {GA_Height, static_cast<uintptr_t>(window->Height - window->BorderTop - window->BorderBottom)},
        {TAG_DONE, 0},
    };
    // The order matters: the box is set first, the layout then arranges its members within it, and
    // only after that is it added to the window and drawn.
    setGadgetAttrs(layout, window, nullptr, box);
    gpLayout relayout{{GM_LAYOUT}, nullptr, 1};
    doGadgetMethod(layout, window, nullptr, &relayout);
    addGadget(window, layout);
    renderGadget(layout, window, GREDRAW_REDRAW);
}

bool ensurePort(WindowClassState& s)
{
    if (s.port())
        return true;
    const TagItem tags[] = {{ASOPORT_AllocSig, 1}, {TAG_DONE, 0}};
    s.ownPort = static_cast<MsgPort*>(allocSysObject(ASOT_PORT, tags));
    return s.ownPort != nullptr;
}

// Opening an open window just returns it, without moving it or applying tags again. On failure the
// result is 0 and the state stays closed, so a later call can try again.
uintptr_t open(WindowClassState& s)
{
    if (s.window)
        return reinterpret_cast<uintptr_t>(s.window);
    Screen* screen = screenOf(s);
    // Only the default public screen is locked here, to keep it from going away during the
    // opening. A screen given by WA_PubScreen is used without a lock.
    Screen* locked = screen ? nullptr : lockPubScreen(nullptr);
    if (!screen)
        screen = locked;
    if (!screen || !ensurePort(s)) {
        unlockPubScreen(nullptr, locked);
        return 0;
    }
    std::vector<TagItem> tags{{WA_PubScreen, reinterpret_cast<uintptr_t>(screen)}};
    // Starts at zero, so a height above 0 further down also means that the measurement succeeded.
    IBox nominal{};
    // The measured width is used only when the program gave no WA_Width; the height is treated
    // likewise below.
    if (nominalSize(s.layout, screen, nominal) && keptTag(s, WA_Width, 0) == 0)
        tags.push_back({WA_InnerWidth, static_cast<uintptr_t>(nominal.Width)});
    for (const TagItem& kept : s.windowTags)
        tags.push_back(kept);
    if (nominal.Height > 0 && keptTag(s, WA_Height, 0) == 0)
        tags.push_back({WA_InnerHeight, static_cast<uintptr_t>(nominal.Height)});
    tags.push_back({WA_UserPort, reinterpret_cast<uintptr_t>(s.port())});
    tags.push_back({WA_GadgetHelp, s.gadgetHelp});
    tags.push_back({TAG_DONE, 0});
    s.window = openWindowTagList(tags.data());
    unlockPubScreen(nullptr, locked);
    if (s.window) {
        placeOnScreen(s, s.window);
        placeLayout(s.window, s.layout);
        if (s.menuStrip)
            showMenuStrip(s);
    }
    return reinterpret_cast<uintptr_t>(s.window);
}

// Returns 1 if a window was closed and 0 if there was none, so calling it twice does no harm to
// the state.
uintptr_t close(WindowClassState& s)
{
    if (!s.window)
        return 0;
    // The layout belongs to the object, not the window, so it is taken out first and can be placed
    // again at the next opening.
    if (s.layout)
        removeGadget(s.window, s.layout);
    if (s.menuStrip)
        clearMenuStrip(s.window);
    closeWindow(s.window);
    s.window = nullptr;
    return 1;
}

// The next message of this window on the port, taken off it; null when none.
IntuiMessage* takeMessage(const WindowClassState& s)
{
    MsgPort* port = s.port();
    if (!port || !s.window)
        return nullptr;
    // A shared port may hold messages of other windows; those are passed over and stay queued in
    // their order. The walk ends at the first match, so no successor is asked of a removed node.
    for (Node* node = getHead(&port->mp_MsgList); node; node = getSucc(node)) {
        auto* message = reinterpret_cast<IntuiMessage*>(node);
        if (message->IDCMPWindow == s.window) {
            removeNode(node);
            return message;
        }
    }
    return nullptr;
}

// The result a message gives; WMHI_LASTMSG when it gives none.
uint32_t translate(const IntuiMessage& message)
{
    switch (message.Class) {
    case IDCMP_GADGETUP: {
        const Gadget* gadget = gadgetOf(static_cast<Object*>(message.IAddress));
        return gadget ? WMHI_GADGETUP | gadget->GadgetID : WMHI_LASTMSG;
    }
    case IDCMP_IDCMPUPDATE: {
        const auto* tags = static_cast<const TagItem*>(message.IAddress);
        // The presence of the tag marks a gadget's release, whatever its value. Other updates give
        // no result.
        if (!findTagItem(LAYOUT_RelVerify, tags))
            return WMHI_LASTMSG;
        // The mask keeps an id from spilling into the class half. Id 5 gives 0x20005; an id of
        // 0x10005 would unmasked give 0x30005, which reads as WMHI_INACTIVE.
        return WMHI_GADGETUP | static_cast<uint32_t>(getTagData(GA_ID, 0, tags) & WMHI_GADGETMASK);
    }
    case IDCMP_ACTIVEWINDOW:
        return WMHI_ACTIVE;
    case IDCMP_INACTIVEWINDOW:
        return WMHI_INACTIVE;
    case IDCMP_MENUPICK:
        return WMHI_MENUPICK | message.Code;
    case IDCMP_GADGETHELP:
        return WMHI_GADGETHELP | message.Code;
    case IDCMP_MOUSEMOVE:
        return WMHI_MOUSEMOVE;
    case IDCMP_CLOSEWINDOW:
        return WMHI_CLOSEWINDOW;
    case IDCMP_RAWKEY:
        return WMHI_RAWKEY | message.Code;
    default:
        return WMHI_LASTMSG;
    }
}

// Messages that translate to nothing are consumed and replied to, and the loop goes on, so one
// call may take several messages but returns at most one result. The caller repeats the call until
// it gets WMHI_LASTMSG.
uintptr_t handleInput(Object* object, WindowClassState& s, const wmHandle& message)
{
    while (IntuiMessage* taken = takeMessage(s)) {
        // The hook runs before translation and also sees messages that yield no result, provided
        // their class is in hookBits.
        if (s.hook && (taken->Class & s.hookBits)) {
            const detail::ProgramWork hookCalls;
            callHookPkt(s.hook, object, taken);
        }
        const uint32_t result = translate(*taken);
        // Written for each message taken, including those without a result. Codes from 0x8000 up
        // arrive negative: 0xFFFF becomes -1.
        if (message.wmh_Code)
            *message.wmh_Code = static_cast<int16_t>(taken->Code);
        // The reply gives the message back to its sender, so the result and the code are read out
        // before it.
        replyMsg(&taken->ExecMessage);
        if (result != WMHI_LASTMSG)
            return result;
    }
    return WMHI_LASTMSG;
}

void dispose(WindowClassState& s)
{
    // The window closes before its port is freed, because closing also frees the window's messages
    // still queued there.
    close(s);
    freeSysObject(ASOT_PORT, s.ownPort);
    s.ownPort = nullptr;
}

uintptr_t dispatchWindowClass(Hook* hook, void* address, void* raw)
{
    IClass* cls = dispatcherClass(hook);
    auto* object = static_cast<Object*>(address);
    auto* message = static_cast<Msg*>(raw);
    const detail::LayerWork ownCalls;
    switch (message->MethodID) {
    case OM_DISPOSE:
        // Runs ahead of the general disposal below, while the state and the layout still exist for
        // close() to use. The break then lets that disposal go on.
        dispose(stateOf(cls, object));
        break;
    case WM_OPEN:
        return open(stateOf(cls, object));
    case WM_CLOSE:
        return close(stateOf(cls, object));
    case WM_HANDLEINPUT:
        return handleInput(object, stateOf(cls, object), *static_cast<wmHandle*>(message));
    default:
        break;
    }
    auto result = detail::dispatchObjectMethod<WindowClassState>(ATTRIBUTES, cls, object, message);
    // An empty result means the shared object code does not handle this method, so the superclass
    // gets it.
    if (!result)
        return detail::dispatch(cls->cl_Super, object, message);
    // At creation the new object is the result, not the address passed in, and a zero result means
    // there is no state to fill. The window is still closed, so the tags are only stored.
    if (message->MethodID == OM_NEW && *result)
        applyOtherTags(reinterpret_cast<Object*>(*result), stateOf(cls, reinterpret_cast<Object*>(*result)),
            static_cast<opSet*>(message)->ops_AttrList);
    // Comes after the table has stored its attributes, which the menu strip handling depends on.
    if (message->MethodID == OM_SET)
        applyOtherTags(object, stateOf(cls, object), static_cast<opSet*>(message)->ops_AttrList);
    return *result;
}

} // namespace

IClass* windowClass()
{
    return findPublicClass(WINDOW_CLASS_NAME);
}

const detail::BuiltinClass& detail::windowClassInfo() noexcept
{
    // The state size given here must belong to the same type that stateOf() reads, since each
    // object's block is described by it.
    static const BuiltinClass s_info{WINDOW_CLASS_NAME, "rootclass", sizeof(WindowClassState), dispatchWindowClass};
    return s_info;
}

} // namespace ui
