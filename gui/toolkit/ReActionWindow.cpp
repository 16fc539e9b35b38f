/*
 * Runs one window: it builds the platform object over a message port, opens and closes it, and
 * turns its input into calls on gadgets, menus and listeners. A signal starts handleInput, which
 * passes results to dispatch, while pointer positions and gadget notifications come in through
 * idcmpHook. Gadgets are looked up by the ids registerGadget gives out; invalidate drops those ids
 * and attach brings them back. Handlers may close or delete the window, so they run inside a
 * Handling, which puts off the deletion or learns of it.
 */
#include "gui/toolkit/ReActionWindow.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "gui/toolkit/Cursor.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/toolkit/ReActionGadget.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/VideoScreen.h"
#include "gui/toolkit/WindowEvent.h"
#include "gui/toolkit/WindowListener.h"
#include "platform/ui/boopsi/MsgPort.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/menus/GadToolsMenus.h"
#include "platform/ui/menus/Menu.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <chrono>
#include <new>
#include <vector>

namespace {

constexpr uintptr_t ON = 1;
constexpr uintptr_t OFF = 0;

// The input the window asks for, and the part of it its hook sees.
constexpr uint32_t WINDOW_IDCMP = 0x048C0150;
constexpr uint32_t HOOK_BITS = 0x00800010;

// The notification's addressee: the toolkit gadget it is for.
constexpr uint32_t UPDATE_TARGET = TAG_USER + 1;

// The ids 0 and 65535 are left out, so that they can stand for no gadget in dispatchGadgetHelp.
constexpr uint16_t FIRST_GADGET_ID = 1;
constexpr uint16_t LAST_GADGET_ID = 65534;

uintptr_t word(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

ui::Object* pointerOf(const Cursor* cursor)
{
    return cursor ? cursor->getPointer() : nullptr;
}

} // namespace

struct ReActionWindow::CursorSignal {
    // HasCursor folds the slots' answers into one; updateCursor takes a null result as no wish and
    // shows the default cursor.
    boost::signals2::signal<const Cursor*(const Location&), HasCursor> signal;
};

struct ReActionWindow::HelpSignal {
    boost::signals2::signal<void()> signal;
};

// A handling links itself into its window for its scope and unlinks itself at its end, unless the
// window went first; the compiler cannot see the unlinking, so it warns of a dangling pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
struct ReActionWindow::Handling {
    // Nested handlings form a stack: m_handling is the innermost, and outer leads towards the
    // first.
    explicit Handling(ReActionWindow& window) noexcept
        : window(window)
        , outer(window.m_handling)
    {
        window.m_handling = this;
    }
    ~Handling()
    {
        // The window's destructor set this flag, so the reference no longer leads to a living
        // window.
        if (destroyed)
            return;
        // Unlinked before deleteIfDue, which deletes only when no handling is left; with two
        // nested handlings, the inner one leaves the outer one linked and the window stays.
        window.m_handling = outer;
        // The gadgets go while their window still stands.
        kept.clear();
        // This may delete the window, so nothing may touch it afterwards.
        window.deleteIfDue();
    }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

    // This handling must not go on: the window is gone or goes when the handling ends.
    bool ended() const noexcept { return destroyed || window.m_deletePending; }

    ReActionWindow& window;
    Handling* outer;
    bool destroyed = false;
    // The gadgets whose handlers ran, held by the outermost handling; released after the window
    // when a listener deleted it.
    std::vector<std::shared_ptr<ReActionObject>> kept;
};
#pragma GCC diagnostic pop

// Starts at an id that names no gadget, so the first help for a gadget counts as a change.
uint16_t ReActionWindow::s_lastHelpId = 0;

ReActionWindow::ReActionWindow()
    : m_helpCleared(std::make_unique<HelpSignal>())
    , m_cursorSignal(std::make_unique<CursorSignal>())
{
}

// Because the delegated constructor has finished, an exception thrown below runs the destructor,
// which releases whatever was made by then.
ReActionWindow::ReActionWindow(VideoScreen* screen, bool backdrop)
    : ReActionWindow()
{
    m_screen = screen;
    m_inputSignal = SystemProcess::instance().createSignal();
    // The slot captures this, so the destructor has to disconnect it.
    m_inputConnection = m_inputSignal->connect([this] { handleInput(); });
    // The port allocates no signal of its own but raises the bit of m_inputSignal, which is what
    // leads to handleInput.
    const TagItem portTags[] = {
        {ui::ASOPORT_AllocSig, OFF},
        {ui::ASOPORT_Signal, static_cast<uintptr_t>(m_inputSignal->getBit())},
        {TAG_DONE, 0},
    };
    m_port = static_cast<ui::MsgPort*>(ui::allocSysObject(ui::ASOT_PORT, portTags));
    if (!m_port)
        throw std::bad_alloc();
    makeObject(backdrop);
    m_hook.h_Entry = &ReActionWindow::idcmpHook;
}

void ReActionWindow::makeObject(bool backdrop)
{
    const uintptr_t screenWord = word(m_screen ? m_screen->getScreen() : nullptr);
    // A backdrop window takes the screen's size less its title bar: a screen 768 high with a bar
    // of 20 gives 748. Without a screen both sizes are 0.
    const TagItem backdropTags[] = {
        {ui::WA_Borderless, ON},
        {ui::WA_Backdrop, ON},
        {ui::WA_SmartRefresh, ON},
        {ui::WA_NoCareRefresh, ON},
        {ui::WA_AutoAdjust, ON},
        {ui::WA_NewLookMenus, ON},
        {ui::WA_ReportMouse, ON},
        {ui::WA_PubScreen, screenWord},
        {ui::WA_Width, static_cast<uintptr_t>(m_screen ? m_screen->getWidth() : 0)},
        {ui::WA_Height, static_cast<uintptr_t>(m_screen ? m_screen->getHeight() - m_screen->getTitleBarHeight() : 0)},
        {ui::WINDOW_GadgetHelp, ON},
        {ui::WINDOW_Position, ui::WPOS_TOPLEFT},
        {ui::WINDOW_SharedPort, word(m_port)},
        {ui::WINDOW_UserData, word(this)},
        {TAG_DONE, 0},
    };
    // An ordinary window can shrink to 640 by 400; the largest tag value serves as the upper
    // limit.
    const TagItem ordinaryTags[] = {
        {ui::WA_DepthGadget, ON},
        {ui::WA_SmartRefresh, ON},
        {ui::WA_NoCareRefresh, ON},
        {ui::WA_AutoAdjust, ON},
        {ui::WA_NewLookMenus, ON},
        {ui::WA_ReportMouse, ON},
        {ui::WA_PubScreen, screenWord},
        {ui::WA_MinWidth, 640},
        {ui::WA_MinHeight, 400},
        {ui::WA_MaxWidth, ~uintptr_t{0}},
        {ui::WA_MaxHeight, ~uintptr_t{0}},
        {ui::WINDOW_GadgetHelp, ON},
        {ui::WINDOW_SharedPort, word(m_port)},
        {ui::WINDOW_UserData, word(this)},
        {TAG_DONE, 0},
    };
    ui::Object* object = ui::newObject(ui::windowClass(), nullptr, backdrop ? backdropTags : ordinaryTags);
    if (!object) {
        ui::freeSysObject(ui::ASOT_PORT, m_port);
        // Cleared because the destructor still runs after this exception and would free the port a
        // second time.
        m_port = nullptr;
        throw std::bad_alloc();
    }
    setObject(object);
}

ReActionWindow::~ReActionWindow()
{
    // Handlings still on the stack are told first, so that on return they neither read the window
    // nor unlink themselves from it.
    for (Handling* handling = m_handling; handling; handling = handling->outer)
        handling->destroyed = true;
    // Both scheduled callbacks capture this and must not run after the window is gone.
    if (m_reattachWork != 0)
        ui::cancelDisplayWork(m_reattachWork);
    if (m_drawWork != 0)
        ui::cancelDisplayWork(m_drawWork);
    // Not close, which could delete the window again. The listener still hears of the closing if
    // the window was open.
    closeWindow();
    // closeWindow does nothing to a closed window, so the registry is emptied here too, before the
    // gadgets it points to can go with the layout.
    m_gadgets.clear();
    m_inputConnection.disconnect();
    // The layout's object leaves the closed window object as the layout goes; the window object
    // goes before the port it names.
    m_rootLayout.reset();
    if (ui::Object* object = getObject())
        ui::disposeObject(object);
    // The object is disposed already; the base destructor must not find it.
    setObject(nullptr);
    if (m_port)
        ui::freeSysObject(ui::ASOT_PORT, m_port);
}

void ReActionWindow::open()
{
    // Opening an open window, or one without a root layout, does nothing and reports nothing.
    if (m_open || !m_rootLayout)
        return;
    // The layout's cached sizes and, with them, the registry go stale.
    m_rootLayout->flushLayoutCache();
    ui::Msg openMessage{ui::WM_OPEN};
    auto* opened = reinterpret_cast<ui::Window*>(ui::doMethod(getObject(), &openMessage));
    if (!opened)
        throw std::bad_alloc();
    m_intuitionWindow = opened;
    m_open = true;
    // Gadgets get their ids here, after the Intuition window is known and before input is asked
    // for below.
    if (!m_attached) {
        try {
            attach();
        } catch (...) {
            // Closed directly instead of through closeWindow, which would report the closing of a
            // window whose opening was not reported.
            ui::Msg closeMessage{ui::WM_CLOSE};
            ui::doMethod(getObject(), &closeMessage);
            m_open = false;
            m_intuitionWindow = nullptr;
            throw;
        }
    }
    if (m_menuStrip) {
        m_menuStrip->attachTo(m_intuitionWindow);
        setAttrs({{ui::WINDOW_MenuStrip, word(m_menuStrip->getMenu())}});
    }
    setAttrs({{ui::WA_IDCMP, WINDOW_IDCMP}, {ui::WINDOW_IDCMPHook, word(&m_hook)},
        {ui::WINDOW_IDCMPHookBits, HOOK_BITS}});
    if (m_open)
        ui::activateWindow(m_intuitionWindow);
    // Sent last, since the listener may close the window and, with DELETE_ON_CLOSE, thereby delete
    // it.
    WindowEvent opened300(this, WindowEvent::OPENED);
    sendWindowEvent(opened300);
}

void ReActionWindow::close()
{
    if (!m_open)
        return;
    closeWindow();
    if (m_closeAction != DELETE_ON_CLOSE)
        return;
    // Inside a handling the deletion waits for the outermost one to end. Otherwise the window is
    // gone on return, so a window with DELETE_ON_CLOSE must come from new and the caller must not
    // use it again.
    if (m_handling)
        m_deletePending = true;
    else
        delete this;
}

void ReActionWindow::closeWindow()
{
    if (!m_open)
        return;
    // Drops the ids and the attached state, so that the next open attaches the whole tree again.
    invalidate();
    // The strip leaves while its window still exists; m_menuStrip stays set, so that open can
    // attach it again.
    if (m_menuStrip) {
        m_menuStrip->attachTo(nullptr);
        setAttrs({{ui::WINDOW_MenuStrip, 0}});
    }
    ui::Msg closeMessage{ui::WM_CLOSE};
    ui::doMethod(getObject(), &closeMessage);
    // The state changes before the event goes out: a listener that calls close again finds the
    // window closed and causes no second event.
    m_open = false;
    m_intuitionWindow = nullptr;
    WindowEvent closed(this, WindowEvent::CLOSED);
    sendWindowEvent(closed);
}

void ReActionWindow::deleteIfDue()
{
    if (!m_handling && m_deletePending)
        delete this;
}

void ReActionWindow::activate()
{
    if (m_open)
        ui::activateWindow(m_intuitionWindow);
}

void ReActionWindow::toFront()
{
    setAttrs({{ui::WINDOW_FrontBack, ui::WT_FRONT}});
}

void ReActionWindow::toBack()
{
    setAttrs({{ui::WINDOW_FrontBack, ui::WT_BACK}});
}

void ReActionWindow::setTitle(const std::string& title)
{
    // The tag carries only a pointer, so the text is kept in the member and the pointer is taken
    // from there, not from the argument.
    m_title = title;
    setAttrs({{ui::WA_Title, word(m_title.c_str())}, {ui::WA_DragBar, ON}});
}

void ReActionWindow::setPosition(int32_t position)
{
    // A value other than these two leaves the position as it was.
    if (position == CENTER_SCREEN)
        setAttrs({{ui::WINDOW_Position, ui::WPOS_CENTERSCREEN}});
    else if (position == CENTER_MOUSE)
        setAttrs({{ui::WINDOW_Position, ui::WPOS_CENTERMOUSE}});
}

void ReActionWindow::setWindowOption(bool hidden)
{
    setAttrs({{ui::WA_Hidden, hidden ? ON : OFF}});
}

void ReActionWindow::setMenuStrip(MenuStrip* strip)
{
    // The old strip is detached before the new one takes its place; null just removes it. While
    // the window is closed the new strip is only remembered, and open attaches it.
    if (m_menuStrip) {
        m_menuStrip->attachTo(nullptr);
        setAttrs({{ui::WINDOW_MenuStrip, 0}});
        m_menuStrip = nullptr;
    }
    m_menuStrip = strip;
    if (m_open && strip) {
        strip->attachTo(m_intuitionWindow);
        setAttrs({{ui::WINDOW_MenuStrip, word(strip->getMenu())}});
    }
}

void ReActionWindow::setRootLayout(const std::shared_ptr<ReActionRootLayout>& layout)
{
    m_rootLayout = layout;
    if (!layout)
        return;
    // Makes the window the top of the owner chain, which isWithin climbs and along which
    // invalidations travel up.
    layout->setOwner(this);
    setAttrs({{ui::WINDOW_Layout, word(layout->getObject())}});
}

void ReActionWindow::attach()
{
    if (m_attached)
        return;
    ReActionObject::attach();
    // A filled registry means that only single layouts changed, so just their new children are
    // attached. After invalidate it is empty and the whole tree is attached.
    if (!m_gadgets.empty()) {
        attachChanges();
    } else if (m_rootLayout) {
        m_rootLayout->setWindow(this);
        m_rootLayout->attach();
    }
    m_changedLayouts.clear();
    // Set last, so that an exception on the way leaves the window unattached and a later call
    // tries again.
    m_attached = true;
}

// All are laid out before any child attaches, so that the new children find their places; a
// layout that is new itself is attached whole by the layout it was added to.
void ReActionWindow::attachChanges()
{
    // Shared pointers keep the layouts alive through both passes. Layouts that have died or have
    // left this window's tree since they were noted are passed over.
    std::vector<std::shared_ptr<ReActionLayout>> changed;
    for (const std::weak_ptr<ReActionObject>& each : m_changedLayouts)
        if (auto layout = std::static_pointer_cast<ReActionLayout>(each.lock());
            layout && layout->getReActionWindow() == this && layout->isWithin(*this))
            changed.push_back(std::move(layout));
    for (const std::shared_ptr<ReActionLayout>& layout : changed)
        layout->relayoutChanges();
    for (const std::shared_ptr<ReActionLayout>& layout : changed)
        layout->attachNewChildren();
}

void ReActionWindow::invalidate()
{
    // Input that still carries an old id finds no gadget until the next attach.
    m_gadgets.clear();
    m_changedLayouts.clear();
    m_attached = false;
}

void ReActionWindow::layoutChanged(ReActionLayout& layout)
{
    std::weak_ptr<ReActionObject> kept = layout.weak_from_this();
    // Compares ownership instead of addresses, so it also works for entries whose layout has died.
    // A layout changed twice is noted once.
    const auto same = [&kept](const std::weak_ptr<ReActionObject>& other) {
        return !other.owner_before(kept) && !kept.owner_before(other);
    };
    if (std::none_of(m_changedLayouts.begin(), m_changedLayouts.end(), same))
        m_changedLayouts.push_back(std::move(kept));
    // The registry is kept, unlike in invalidate; that is what sends attach to attachChanges.
    m_attached = false;
}

void ReActionWindow::unregister(const ReActionObject& leaving)
{
    // Removes the object and whatever lies inside it. The owner links must still be in place, as
    // isWithin follows them.
    std::erase_if(m_gadgets, [&leaving](const auto& entry) {
        return entry.second == &leaving || entry.second->isWithin(leaving);
    });
}

void ReActionWindow::reattach()
{
    // An attach done now makes the scheduled one needless.
    if (m_reattachWork != 0) {
        ui::cancelDisplayWork(m_reattachWork);
        m_reattachWork = 0;
    }
    if (m_open && !m_attached)
        attach();
}

void ReActionWindow::reattachLater()
{
    // Several changes in a row share one scheduled attach. A closed window needs none, because
    // open attaches.
    if (!m_open || m_reattachWork != 0)
        return;
    m_reattachWork = ui::scheduleDisplayWork(std::chrono::milliseconds(0), [this] {
        // Cleared first, so that reattach does not try to cancel the work that is running.
        m_reattachWork = 0;
        reattach();
    });
}

void ReActionWindow::drawAtPresent(ReActionObject& gadget)
{
    std::weak_ptr<ReActionObject> kept = gadget.weak_from_this();
    // An object not held by a shared pointer cannot be watched until the next present, so it is
    // drawn at once.
    if (kept.expired()) {
        ui::renderGadget(gadget.getObject(), shownWindow(), ui::GREDRAW_REDRAW);
        return;
    }
    m_draws.push_back(std::move(kept));
    // The first request schedules the drawing; later ones only join the list.
    if (m_drawWork == 0)
        m_drawWork = ui::scheduleBeforePresent([this] { drawDue(); });
}

// A gadget drawn in full draws all that lies in it: one asked for twice, or inside another that
// is due, is drawn with that one.
void ReActionWindow::drawDue()
{
    // Cleared at the start, so that a request made while drawing schedules a new round.
    m_drawWork = 0;
    std::vector<std::shared_ptr<ReActionObject>> due;
    for (const std::weak_ptr<ReActionObject>& each : m_draws)
        if (std::shared_ptr<ReActionObject> gadget = each.lock();
            gadget && gadget->isWithin(*this) && std::find(due.begin(), due.end(), gadget) == due.end())
            due.push_back(std::move(gadget));
    // Emptied before the window is checked: requests for a window that is not shown are dropped,
    // not saved up.
    m_draws.clear();
    ui::Window* shown = shownWindow();
    if (!shown)
        return;
    for (const std::shared_ptr<ReActionObject>& gadget : due) {
        // With a layout and a button inside it both due, only the layout is rendered. An object is
        // not within itself, so it does not rule itself out.
        const auto holds = [&gadget](const std::shared_ptr<ReActionObject>& other) { return gadget->isWithin(*other); };
        if (std::none_of(due.begin(), due.end(), holds))
            ui::renderGadget(gadget->getObject(), shown, ui::GREDRAW_REDRAW);
    }
}

ui::Window* ReActionWindow::shownWindow() const noexcept
{
    // Asks the window object instead of trusting m_intuitionWindow, and then checks that the
    // window named is still open.
    uintptr_t window = 0;
    if (!getObject() || !ui::getAttr(ui::WINDOW_Window, getObject(), &window))
        return nullptr;
    auto* shown = reinterpret_cast<ui::Window*>(window);
    return ui::isOpenWindow(shown) ? shown : nullptr;
}

uint16_t ReActionWindow::registerGadget(ReActionGadget* gadget)
{
    const auto next = [](uint16_t id) {
        return id >= LAST_GADGET_ID ? FIRST_GADGET_ID : static_cast<uint16_t>(id + 1);
    };
    // Counts on from the last id instead of filling gaps: with 1, 2 and 3 given out and 2 removed,
    // the next gadget gets 4, so late input for 2 does not reach it. After 65534 the count returns
    // to 1 and skips ids in use.
    m_lastId = m_gadgets.empty() ? FIRST_GADGET_ID : next(m_lastId);
    while (m_gadgets.contains(m_lastId))
        m_lastId = next(m_lastId);
    m_gadgets.emplace(m_lastId, gadget);
    return m_lastId;
}

void ReActionWindow::sendWindowEvent(WindowEvent& event)
{
    if (!m_windowListener)
        return;
    switch (event.getCode()) {
    case WindowEvent::OPENED:
        m_windowListener->windowOpened(event);
        break;
    case WindowEvent::CLOSED:
        m_windowListener->windowClosed(event);
        break;
    case WindowEvent::ACTIVATED:
        m_windowListener->windowActivated(event);
        break;
    case WindowEvent::DEACTIVATED:
        m_windowListener->windowDeactivated(event);
        break;
    default:
        break;
    }
}

void ReActionWindow::setBusy(bool busy)
{
    if (busy) {
        setAttrs({{ui::WA_BusyPointer, ON}, {ui::WA_PointerDelay, ON}});
        m_busy = true;
        return;
    }
    setAttrs({{ui::WA_BusyPointer, OFF}});
    // Goes through setCursor so that m_currentCursor matches the pointer, which showCursor relies
    // on.
    setCursor(m_defaultCursor);
    m_busy = false;
}

void ReActionWindow::setDefaultCursor(const Cursor* cursor)
{
    m_defaultCursor = cursor;
    setCursor(cursor);
}

void ReActionWindow::setCursor(const Cursor* cursor)
{
    applyPointer(cursor);
    m_currentCursor = cursor;
}

void ReActionWindow::showCursor(const Cursor* cursor)
{
    // Pointer moves lead here again and again, so an unchanged cursor costs no call.
    if (cursor != m_currentCursor)
        setCursor(cursor);
}

void ReActionWindow::applyPointer(const Cursor* cursor)
{
    // An open window takes the pointer directly; for a closed one it is set as an attribute of the
    // window object.
    if (m_open)
        ui::setWindowPointer(m_intuitionWindow, pointerOf(cursor));
    else
        setAttrs({{ui::WA_Pointer, word(pointerOf(cursor))}});
}

ReActionGadget* ReActionWindow::findGadget(uint16_t id) const
{
    auto found = m_gadgets.find(id);
    return found == m_gadgets.end() ? nullptr : found->second;
}

boost::signals2::connection ReActionWindow::connectCursorSlot(const CursorSlot& slot)
{
    return m_cursorSignal->signal.connect(slot);
}

const Cursor* ReActionWindow::getCursorAt(const Location& location)
{
    return m_cursorSignal->signal(location);
}

boost::signals2::connection ReActionWindow::connectHelpCleared(const std::function<void()>& slot)
{
    return m_helpCleared->signal.connect(slot);
}

void ReActionWindow::serveUntil(const bool& done)
{
    SystemProcess& process = SystemProcess::instance();
    // The flag is a reference read anew in each round, so it must outlive the loop and be set by
    // something that runs during the wait.
    while (!process.isDone() && !done)
        process.wait();
}

void ReActionWindow::runModal(const bool& done)
{
    open();
    serveUntil(done);
    // With DELETE_ON_CLOSE this may delete the window, so it stays the last step.
    close();
}

void ReActionWindow::handleInput()
{
    Handling handling(*this);
    ui::wmHandle message{{ui::WM_HANDLEINPUT}, nullptr};
    while (!handling.ended()) {
        const auto result = static_cast<uint32_t>(ui::doMethod(getObject(), &message));
        // The method can run the hook, and a gadget's handler there may close or delete the
        // window, so the end is checked again before the result is used.
        if (result == ui::WMHI_LASTMSG || handling.ended())
            return;
        dispatch(result);
    }
}

void ReActionWindow::dispatch(uint32_t result)
{
    // One result packs a class and a code: WMHI_GADGETUP combined with 7 becomes
    // dispatchGadgetUp(7).
    const auto code = static_cast<uint16_t>(result & ui::WMHI_GADGETMASK);
    switch (result & ui::WMHI_CLASSMASK) {
    case ui::WMHI_GADGETUP:
        dispatchGadgetUp(code);
        break;
    case ui::WMHI_INACTIVE:
        handleInactive();
        break;
    case ui::WMHI_ACTIVE:
        handleActive();
        break;
    case ui::WMHI_MENUPICK:
        dispatchMenuPick(code);
        break;
    case ui::WMHI_GADGETHELP:
        dispatchGadgetHelp(code);
        break;
    case ui::WMHI_MOUSEMOVE:
        updateCursor();
        break;
    default:
        break;
    }
}

uintptr_t ReActionWindow::idcmpHook(ui::Hook*, void* windowObject, void* raw)
{
    uintptr_t userData = 0;
    // The hook is a static function; it finds its window through the user data that makeObject
    // stored.
    if (!ui::getAttr(ui::WINDOW_UserData, static_cast<ui::Object*>(windowObject), &userData) || !userData)
        return 0;
    auto* window = reinterpret_cast<ReActionWindow*>(userData);
    if (!window->m_open)
        return 0;
    const auto& message = *static_cast<const ui::IntuiMessage*>(raw);
    if (message.Class == ui::IDCMP_MOUSEMOVE) {
        // Only recorded here; updateCursor and the gadget handlers read the position later.
        window->m_pointerLocation = Location(message.MouseX, message.MouseY);
        window->m_buttonState = ButtonState(message.Code, message.Qualifier);
        return 0;
    }
    const auto* tags = static_cast<const TagItem*>(message.IAddress);
    // IAddress is read as a tag list only for update messages.
    if (message.Class != ui::IDCMP_IDCMPUPDATE || !tags)
        return 0;
    if (auto* gadget = reinterpret_cast<ReActionGadget*>(ui::getTagData(UPDATE_TARGET, 0, tags))) {
        window->updateGadget(gadget, tags);
    } else if (ui::findTagItem(ui::LAYOUT_RelVerify, tags)) {
        window->m_pointerLocation = Location(message.MouseX, message.MouseY);
        const auto releaseCode = static_cast<uint16_t>(ui::getTagData(ui::LAYOUT_RelCode, 0, tags));
        window->m_buttonState = ButtonState(releaseCode, message.Qualifier);
    }
    return 0;
}

void ReActionWindow::keepUntilHandled(ReActionGadget& gadget)
{
    // Needs a running handling, as m_handling is followed unchecked. The outermost one holds the
    // gadget, because outer handlers may still be working with it when an inner one ends.
    Handling* outermost = m_handling;
    while (outermost->outer)
        outermost = outermost->outer;
    std::shared_ptr<ReActionObject> shared = gadget.weak_from_this().lock();
    if (shared && std::find(outermost->kept.begin(), outermost->kept.end(), shared) == outermost->kept.end())
        outermost->kept.push_back(std::move(shared));
}

void ReActionWindow::updateGadget(ReActionGadget* gadget, const TagItem* tags)
{
    // Opened before the gadget is kept, since keepUntilHandled needs it, and the hook does not
    // depend on handleInput having made one.
    Handling handling(*this);
    keepUntilHandled(*gadget);
    gadget->update(tags);
}

void ReActionWindow::dispatchGadgetUp(uint16_t id)
{
    if (!takesInput())
        return;
    // A listener that closes the window keeps the window alive until its handler returns.
    Handling handling(*this);
    // An id whose gadget has left the registry is ignored.
    if (ReActionGadget* gadget = findGadget(id)) {
        keepUntilHandled(*gadget);
        gadget->gadgetUp(m_buttonState, m_pointerLocation);
    }
}

void ReActionWindow::dispatchGadgetHelp(uint16_t id)
{
    if (!takesInput())
        return;
    const bool namesGadget = id >= FIRST_GADGET_ID && id <= LAST_GADGET_ID;
    // For the ids 5, 5, 0 and 7 after a start at 0, the slots run at the first 5, at 0 and at 7,
    // while gadgetHelp is called for both 5s and for 7.
    const bool changed = !namesGadget || id != s_lastHelpId;
    s_lastHelpId = id;
    Handling handling(*this);
    if (changed)
        m_helpCleared->signal();
    // Looked up after the slots: one of them may have changed the tree.
    if (handling.ended() || !namesGadget)
        return;
    if (ReActionGadget* gadget = findGadget(id)) {
        keepUntilHandled(*gadget);
        gadget->gadgetHelp();
    }
}

void ReActionWindow::dispatchMenuPick(uint16_t number)
{
    if (m_busy || !m_open || number == ui::MENUNULL || !m_menuStrip)
        return;
    Handling handling(*this);
    // One pick can carry several items linked by NextSelect. The strip is read anew in each round,
    // because a listener may have removed or replaced it.
    while (m_menuStrip) {
        ui::MenuItem* item = ui::itemAddress(m_menuStrip->getMenu(), number);
        if (!item)
            return;
        // Read first: the listener may change or free the strip.
        const uint16_t next = item->NextSelect;
        if (auto* handle = static_cast<MenuStripItem*>(ui::menuItemUserData(item)))
            m_menuStrip->notifyListener(*handle);
        // Stops when a listener closed or deleted the window, or at the end of the chain.
        if (handling.ended() || !m_open || next == ui::MENUNULL)
            return;
        number = next;
    }
}

void ReActionWindow::handleActive()
{
    // Set before the event, so that a cursor chosen by the listener stays.
    setCursor(m_defaultCursor);
    WindowEvent activated(this, WindowEvent::ACTIVATED);
    sendWindowEvent(activated);
}

void ReActionWindow::handleInactive()
{
    WindowEvent deactivated(this, WindowEvent::DEACTIVATED);
    sendWindowEvent(deactivated);
}

void ReActionWindow::updateCursor()
{
    if (!takesInput())
        return;
    // Uses the position the hook recorded last, as the result being handled carries none.
    const Cursor* cursor = getCursorAt(m_pointerLocation);
    showCursor(cursor ? cursor : m_defaultCursor);
}
