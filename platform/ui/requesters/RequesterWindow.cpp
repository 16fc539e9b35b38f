/*
 * Opens a modal window for a requester, feeds its input to a handler and restores the surroundings
 * afterwards. The constructor settles the screen, open makes the window and marks the owner busy,
 * and run loops until the handler stops it or waiting fails. The destructor undoes these steps in
 * reverse, so the object must live as long as the window is needed.
 */
#include "RequesterWindow.h"

#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/IntuiMessage.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"

#include <vector>

namespace ui {

RequesterWindow::RequesterWindow(Window* owner, Screen* screen)
    : m_owner(isOpenWindow(owner) ? owner : nullptr)
{
    if (m_owner) {
        m_screen = m_owner->WScreen;
    } else if (screen) {
        m_screen = screen;
    } else {
        // This is the one case that takes a lock, and m_lockedScreen makes the destructor give it
        // back.
        m_screen = lockPubScreen(nullptr);
        m_lockedScreen = m_screen != nullptr;
    }
}

RequesterWindow::~RequesterWindow()
{
    // The window goes before the screen lock, as it stands on that screen.
    if (m_object) {
        Msg close{WM_CLOSE};
        doMethod(m_object, &close);
        disposeObject(m_object);
    }
    // The owner may have closed in the meantime, so it is checked again; one that was busy
    // beforehand stays busy.
    if (m_owner && isOpenWindow(m_owner) && !m_ownerWasBusy) {
        const TagItem awake[] = {{WA_BusyPointer, 0}, {TAG_DONE, 0}};
        setWindowAttrs(m_owner, awake);
    }
    if (m_lockedScreen)
        unlockPubScreen(nullptr, m_screen);
}

bool RequesterWindow::open(const char* title, Object* layout)
{
    if (!m_screen || m_object) {
        disposeObject(layout);
        return false;
    }
    m_object = make(WINDOW_CLASS_NAME,
        {{WA_PubScreen, tagOf(m_screen)}, {WA_Title, tagOf(title)}, {WA_DragBar, 1}, {WA_DepthGadget, 1},
         {WA_Activate, 1}, {WA_AutoAdjust, 1}, {WA_IDCMP, IDCMP_GADGETUP | IDCMP_IDCMPUPDATE},
         {WINDOW_Position, WPOS_CENTERSCREEN}, {WINDOW_Layout, tagOf(layout)}});
    // No window object took the layout over, so it is disposed here. If just the opening fails
    // below, m_object stays for the destructor.
    if (!m_object) {
        disposeObject(layout);
        return false;
    }
    Msg open{WM_OPEN};
    m_window = reinterpret_cast<Window*>(doMethod(m_object, &open));
    if (!m_window)
        return false;
    if (m_owner) {
        m_ownerWasBusy = (m_owner->Flags & WFLG_BUSY) != 0;
        const TagItem asleep[] = {{WA_BusyPointer, 1}, {TAG_DONE, 0}};
        setWindowAttrs(m_owner, asleep);
    }
    return true;
}

bool RequesterWindow::run(const Handler& handler)
{
    if (!m_window)
        return false;
    for (;;) {
        int16_t code = 0;
        wmHandle handle{{WM_HANDLEINPUT}, &code};
        // Takes all waiting results before sleeping again. A handler that stops leaves the rest
        // unread.
        for (uint32_t result; (result = static_cast<uint32_t>(doMethod(m_object, &handle))) != WMHI_LASTMSG;)
            if (handler(result, code))
                return true;
        if (!waitDisplayStep())
            return false;
    }
}

void RequesterWindow::set(Object* gadget, std::initializer_list<TagItem> tags) const
{
    // The end tag is added here, so callers leave it out.
    std::vector<TagItem> list(tags);
    list.push_back({TAG_DONE, 0});
    setGadgetAttrs(gadget, m_window, nullptr, list.data());
}

Object* RequesterWindow::make(const char* className, std::initializer_list<TagItem> tags)
{
    std::vector<TagItem> list(tags);
    list.push_back({TAG_DONE, 0});
    return newObject(nullptr, className, list.data());
}

void RequesterWindow::addChild(Object* layout, Object* child, std::initializer_list<TagItem> childTags)
{
    std::vector<TagItem> tags{{LAYOUT_AddChild, tagOf(child)}};
    tags.insert(tags.end(), childTags);
    tags.push_back({TAG_DONE, 0});
    setAttrs(layout, tags.data());
}

} // namespace ui
