#pragma once

#include "gui/toolkit/ButtonState.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/ReActionObject.h"
#include "platform/ui/boopsi/Hook.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {
struct MsgPort;
struct Window;
} // namespace ui

class Cursor;
class MenuStrip;
class ReActionGadget;
class ReActionLayout;
class ReActionRootLayout;
class SystemSignal;
class VideoScreen;
class WindowEvent;
class WindowListener;

// A toolkit window: a window.class object on a screen that shows one root layout, optionally a
// menu strip, reports opening, closing and activation to one listener and hands its input to the
// gadgets of its tree. It is the top of every owner chain of that tree; while attached, it holds
// the id of every gadget of the tree: an attach after an open or an invalidate numbers the whole
// tree, one after changes of layouts in the tree only what they added. Its own port raises a
// signal of the process, whose slot drains and dispatches the window's input.
class ReActionWindow : public ReActionObject {
public:
    // The combiner of the cursor signal: the first answer that is not null; the slots after it
    // are not called. Null when there is no slot or none answers.
    struct HasCursor {
        using result_type = const Cursor*;
        template <typename Iterator>
        result_type operator()(Iterator first, Iterator last) const
        {
            for (; first != last; ++first)
                if (const Cursor* cursor = *first)
                    return cursor;
            return nullptr;
        }
    };
    // Asked for the cursor at a pointer position in window coordinates; null: no answer.
    using CursorSlot = std::function<const Cursor*(const Location&)>;

    enum Position : int32_t { CENTER_SCREEN = 0, CENTER_MOUSE = 1 };
    // The close action that deletes the window after its close.
    static constexpr int32_t DELETE_ON_CLOSE = 1;

    // A closed window on the screen: the game window's borderless backdrop (true) or an ordinary
    // dialog window. Throws std::bad_alloc when no signal, port or window object can be made,
    // leaving nothing made.
    ReActionWindow(VideoScreen* screen, bool backdrop);
    // Closes an open window (301 is sent, the close action is not applied), then frees the port
    // and the window object with the root layout's object.
    ~ReActionWindow() override;

    // Opens the window with its root layout (its measured sizes flushed), attaches the tree, shows the menu strip, activates
    // it and sends 300. Nothing when open already or without a root layout. Throws
    // std::bad_alloc when it does not open; an exception of the attach closes it again and
    // passes on; in both cases no event is sent.
    void open();
    // Sends 301 after the close; with the close action 1 the window is then deleted (at the end
    // of its own input handling when it is closed from inside it). Nothing when closed.
    void close();
    void setVisible(bool visible) { visible ? open() : close(); }
    // A modal dialog's loop: serves the program's wait until done is set or the process is done.
    static void serveUntil(const bool& done);
    // Opens the window, serves the wait until done, and closes it again.
    void runModal(const bool& done);
    bool isOpen() const noexcept { return m_open; }
    void activate();
    void toFront();
    void toBack();
    // The title and a drag bar, in one tag list.
    void setTitle(const std::string& title);
    // Other values change nothing.
    void setPosition(int32_t position);
    void setCloseAction(int32_t closeAction) noexcept { m_closeAction = closeAction; }
    // True takes the open window out of view without closing it; false shows it again.
    void setWindowOption(bool hidden);
    // Takes the old strip off the window and shows the new one while open (null: none); a closed
    // window shows it from its next open. Not owned.
    void setMenuStrip(MenuStrip* strip);
    // The window owns the layout's object from now on; neither invalidates nor attaches.
    void setRootLayout(const std::shared_ptr<ReActionRootLayout>& layout);
    std::shared_ptr<ReActionRootLayout> getRootLayout() const { return m_rootLayout; }

    // Attaches the root layout's tree with this window, once until the next invalidate or change
    // of a layout; after changes only, it lays out again the layouts whose children changed and
    // attaches the children they gained.
    void attach() override;
    // The ids go stale: the registry is emptied until the next attach. Not passed on.
    void invalidate() override;
    // A layout of this window's tree gained or lost children: the window takes no input until its
    // next attach, and the ids of the rest stay. The layout must be shared.
    void layoutChanged(ReActionLayout& layout);
    // The ids of the gadget and of all in it leave the registry: it is leaving this window's tree.
    void unregister(const ReActionObject& leaving);
    // Attaches again after a change of an open window's tree; nothing while closed.
    void reattach();
    // The same put off, so that several changes cost one layout: to the next reattach (the
    // refresh that ends a batch of views), at the latest to the display's next pass.
    void reattachLater();

    // Draws the gadget of this window's tree in full at the display's next present, once however
    // often it is asked for until then, and not at all when a gadget around it is drawn as well
    // or it has left the tree. Drawn at once when it is not shared.
    void drawAtPresent(ReActionObject& gadget);

    // The gadget's id in this window: 1 for the first gadget after the registry was emptied,
    // then the next one after the last given that no gadget holds, from 65534 on to 1 again.
    uint16_t registerGadget(ReActionGadget* gadget);

    // Replaces the one listener of window events; null removes it.
    void setWindowListener(WindowListener* listener) noexcept { m_windowListener = listener; }
    // Opened, closed, activated and deactivated go to the listener's matching operation; any
    // other code, or no listener, reaches nobody.
    void sendWindowEvent(WindowEvent& event);

    // Busy: the busy pointer (after a delay) and no gadget, menu or pointer input. Leaving it
    // shows the default cursor.
    void setBusy(bool busy);
    bool isBusy() const noexcept { return m_busy; }
    // The pointer shown when nothing asks for another (null: the system pointer), shown now.
    void setDefaultCursor(const Cursor* cursor);
    // Shows the cursor without changing the default.
    void setCursor(const Cursor* cursor);
    // As setCursor, but nothing when it is shown already.
    void showCursor(const Cursor* cursor);
    const Cursor* getCurrentCursor() const noexcept { return m_currentCursor; }

    // Adds a slot to the cursor signal, after those connected before it.
    boost::signals2::connection connectCursorSlot(const CursorSlot& slot);
    // The slots' answer for the location, in the order of connection (HasCursor).
    const Cursor* getCursorAt(const Location& location);
    // Adds a slot that runs when the gadget under the pointer changes.
    boost::signals2::connection connectHelpCleared(const std::function<void()>& slot);

    // Drains the window's input and dispatches each result; the slot of the input signal. Ends
    // at once when a listener closes the window with close action 1 or deletes it.
    void handleInput();
    // The window's IDCMP hook: records the pointer and buttons of moves and layout releases and
    // hands update notifications to the gadget they name.
    static uintptr_t idcmpHook(ui::Hook* hook, void* windowObject, void* message);

    // The handlers of a gadget run with the gadget kept until the window's input handling ends,
    // so a listener may drop the gadget's last reference from inside them.

    // The registered gadget's release, with the recorded buttons and position; nothing while
    // closed, unattached or busy, or for an id not registered.
    void dispatchGadgetUp(uint16_t id);
    // Help for the id under the pointer (0 and 65535: none): helpCleared when it changes or
    // names no gadget, the gadget's help for every message over it.
    void dispatchGadgetHelp(uint16_t id);
    // The picked items of one menu operation to the strip's listener, in order, until the
    // window closes; items without a handle are passed over.
    void dispatchMenuPick(uint16_t number);
    // Shows the default cursor, then sends 302.
    void handleActive();
    // Sends 303.
    void handleInactive();
    // Shows the cursor the slots offer for the pointer position, else the default one.
    void updateCursor();
    void updateGadget(ReActionGadget* gadget, const TagItem* tags);

protected:
    // No window object, port or signal: the derived constructor makes the object.
    ReActionWindow();

    bool isAttached() const noexcept { return m_attached; }
    // The gadget registered under id, or null.
    ReActionGadget* findGadget(uint16_t id) const;

private:
    struct CursorSignal;
    struct HelpSignal;
    // One input handling of this window on the stack; the destructor marks every one it ends.
    struct Handling;

    // Shared by every window of the program.
    static uint16_t s_lastHelpId;

    void makeObject(bool backdrop);
    void attachChanges();
    void closeWindow();
    void dispatch(uint32_t result);
    // Keeps a shared gadget until the outermost input handling of this window ends.
    void keepUntilHandled(ReActionGadget& gadget);
    // Gives the pointer to the open window, or to the window object while closed.
    void applyPointer(const Cursor* cursor);
    // The deferred deletion is due: no input handling of this window is left on the stack.
    void deleteIfDue();
    void drawDue();
    // The Intuition window of the window object while it is open, else null.
    ui::Window* shownWindow() const noexcept;
    bool takesInput() const noexcept { return m_open && m_attached && !m_busy; }

    VideoScreen* m_screen = nullptr;
    // The window object keeps a pointer to its title, so the title lives here.
    std::string m_title;
    std::shared_ptr<ReActionRootLayout> m_rootLayout;
    std::shared_ptr<SystemSignal> m_inputSignal;
    boost::signals2::scoped_connection m_inputConnection;
    ui::MsgPort* m_port = nullptr;
    ui::Window* m_intuitionWindow = nullptr;
    bool m_open = false;
    bool m_busy = false;
    bool m_attached = false;
    int32_t m_closeAction = 0;
    MenuStrip* m_menuStrip = nullptr;
    WindowListener* m_windowListener = nullptr;
    const Cursor* m_defaultCursor = nullptr;
    const Cursor* m_currentCursor = nullptr;
    std::map<uint16_t, ReActionGadget*> m_gadgets;
    // The last id given; each window numbers its own gadgets, so that ids given after a change
    // are not those of gadgets another window numbered since.
    uint16_t m_lastId = 0;
    // The layouts whose children changed since the last attach.
    std::vector<std::weak_ptr<ReActionObject>> m_changedLayouts;
    ui::Hook m_hook{};
    std::unique_ptr<HelpSignal> m_helpCleared;
    std::unique_ptr<CursorSignal> m_cursorSignal;
    Location m_pointerLocation;
    ButtonState m_buttonState;
    Handling* m_handling = nullptr;
    bool m_deletePending = false;
    // The display work of a reattach put off; 0 when none waits.
    uint64_t m_reattachWork = 0;
    // The gadgets to draw before the next present, and the work that draws them; 0 for none.
    std::vector<std::weak_ptr<ReActionObject>> m_draws;
    uint64_t m_drawWork = 0;
};
