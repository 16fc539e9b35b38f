/*
 * Holds a display mode and lets the user pick one through the screen-mode requester. Each request
 * overload ends in the one taking a window pointer, which allocates a requester, finds a screen,
 * runs the requester and copies the choice into the members. The two local helper classes release
 * the requester and the screen lock on every return and exception. The filter hook belongs to the
 * ScreenMode object and is handed to each requester, so it has to outlive them.
 */
#include "gui/toolkit/ScreenMode.h"

#include "foundation/containers/TagList.h"
#include "gui/toolkit/ReActionWindow.h"
#include "platform/display/BitMap.h"
#include "platform/display/Display.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/intuition/PubScreens.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/requesters/AslRequest.h"

#include <new>

namespace {

// The requester's tags, its filter and isUsable share these limits, so change them here to keep
// the offered modes and the accepted ones in step.
constexpr uint32_t USABLE_WIDTH = 800;
constexpr uint32_t USABLE_HEIGHT = 600;
constexpr uint32_t USABLE_DEPTH = 24;

// A screen-mode requester of the layer, freed on every way out.
class Requester {
public:
    explicit Requester(const TagItem* tags)
        : m_requester(static_cast<ui::ScreenModeRequester*>(ui::allocAslRequest(ui::ASL_ScreenModeRequest, tags)))
    {
        // A constructor that throws never runs its own destructor, so freeAslRequest is not called
        // for the null requester.
        if (!m_requester)
            throw std::bad_alloc();
    }
    ~Requester() { ui::freeAslRequest(m_requester); }
    Requester(const Requester&) = delete;
    Requester& operator=(const Requester&) = delete;

    bool run(const TagItem* tags) { return ui::aslRequest(m_requester, tags); }
    const ui::ScreenModeRequester& choice() const noexcept { return *m_requester; }

private:
    ui::ScreenModeRequester* m_requester;
};

// The screen the requester opens on: the window's, else the default public screen, locked
// until the requester has returned; none when the default one cannot open (no display).
class RequesterScreen {
public:
    explicit RequesterScreen(ui::Window* window)
        : m_screen(window ? window->WScreen : ui::lockPubScreen(nullptr))
        , m_locked(!window && m_screen)
    {
    }
    ~RequesterScreen() { unlock(); }
    RequesterScreen(const RequesterScreen&) = delete;
    RequesterScreen& operator=(const RequesterScreen&) = delete;

    ui::Screen* get() const noexcept { return m_screen; }
    void unlock() noexcept
    {
        if (m_locked)
            ui::unlockPubScreen(nullptr, m_screen);
        // Clearing the flag makes a second call do nothing: request unlocks early and the
        // destructor calls this again.
        m_locked = false;
    }

private:
    ui::Screen* m_screen;
    bool m_locked;
};

TagList allocationTags(ui::Hook* filterHook)
{
    TagList tags;
    tags.add(ui::ASLSM_Activate, 1);
    tags.add(ui::ASLSM_PopToFront, 1);
    tags.add(ui::ASLSM_PrivateIDCMP, 1);
    tags.add(ui::ASLSM_DoWidth, 1);
    tags.add(ui::ASLSM_DoHeight, 1);
    tags.add(ui::ASLSM_DoAutoScroll, 1);
    tags.add(ui::ASLSM_MinWidth, USABLE_WIDTH);
    tags.add(ui::ASLSM_MinHeight, USABLE_HEIGHT);
    tags.add(ui::ASLSM_MinDepth, USABLE_DEPTH);
    tags.add(ui::ASLSM_MaxDepth, USABLE_DEPTH);
    tags.add(ui::ASLSM_InitialAutoScroll, 0);
    tags.add(ui::ASLSM_FilterFunc, filterHook);
    return tags;
}

// Where the requester opens and the mode it starts from: the screen's current one.
TagList runTags(ui::Window* window, ui::Screen* screen)
{
    uint32_t displayId = ScreenMode::INVALID_ID;
    uint32_t width = USABLE_WIDTH;
    uint32_t height = USABLE_HEIGHT;
    // The entries carry the addresses of the locals, so the query writes its answers straight into
    // them; their starting values are the fallback for whatever it leaves unwritten.
    const TagItem query[] = {{ui::SA_DisplayID, reinterpret_cast<uintptr_t>(&displayId)},
        {ui::SA_Width, reinterpret_cast<uintptr_t>(&width)},
        {ui::SA_Height, reinterpret_cast<uintptr_t>(&height)}, {TAG_END, 0}};
    ui::getScreenAttrs(screen, query);
    TagList tags;
    if (window) {
        tags.add(ui::ASLSM_Window, window);
        tags.add(ui::ASLSM_SleepWindow, 1);
    } else {
        tags.add(ui::ASLSM_Screen, screen);
    }
    tags.add(ui::ASLSM_InitialDisplayID, displayId);
    tags.add(ui::ASLSM_InitialDisplayWidth, width);
    tags.add(ui::ASLSM_InitialDisplayHeight, height);
    return tags;
}

} // namespace

ScreenMode::ScreenMode()
{
    // The hook gets no data pointer, because filterMode is static and judges a mode by its id
    // alone.
    const TagItem tags[] = {{ui::ASOHOOK_Entry, reinterpret_cast<uintptr_t>(&ScreenMode::filterMode)}, {TAG_END, 0}};
    m_filterHook = static_cast<ui::Hook*>(ui::allocSysObject(ui::ASOT_HOOK, tags));
    if (!m_filterHook)
        throw std::bad_alloc();
}

ScreenMode::~ScreenMode()
{
    ui::freeSysObject(ui::ASOT_HOOK, m_filterHook);
}

uint32_t ScreenMode::setDisplayId(uint32_t displayId)
{
    // A refused id leaves the previous one in place; size and depth are not touched either way.
    const uint32_t notAvailable = display::modeNotAvailable(displayId);
    if (notAvailable == 0)
        m_displayId = displayId;
    return notAvailable;
}

void ScreenMode::setSize(uint32_t width, uint32_t height, uint32_t depth) noexcept
{
    // Values are taken unchecked; isUsable judges them later.
    m_width = width;
    m_height = height;
    m_depth = depth;
}

bool ScreenMode::isUsable() const noexcept
{
    // 1024 x 768 at depth 24 with an id passes; the same size at depth 16 fails, as does 1024 x
    // 576.
    return m_displayId != INVALID_ID && m_width >= USABLE_WIDTH && m_height >= USABLE_HEIGHT
        && m_depth == USABLE_DEPTH;
}

bool ScreenMode::request(ui::Window* window)
{
    const TagList allocation = allocationTags(m_filterHook);
    Requester requester(allocation.getTags());
    // Declared after the requester, so on every way out the lock is released before the requester
    // is freed.
    RequesterScreen screen(window);
    // A requester that cannot open is as good as cancelled.
    if (!screen.get())
        return false;
    const TagList run = runTags(window, screen.get());
    const bool chosen = requester.run(run.getTags());
    // The lock is needed only while the requester runs; the choice below is read from the
    // requester, not the screen.
    screen.unlock();
    if (chosen) {
        // This refers to the requester's own memory, so the fields are copied out before it is
        // freed at the end of the function.
        const ui::ScreenModeRequester& choice = requester.choice();
        m_displayId = choice.sm_DisplayID;
        m_width = choice.sm_DisplayWidth;
        m_height = choice.sm_DisplayHeight;
        m_depth = choice.sm_DisplayDepth;
        m_autoScroll = choice.sm_AutoScroll;
    }
    return chosen;
}

bool ScreenMode::request(const ReActionWindow& window)
{
    // If the attribute comes back as 0, the call below gets a null window and uses the default
    // public screen.
    uintptr_t open = 0;
    ui::getAttr(ui::WINDOW_Window, window.getObject(), &open);
    return request(reinterpret_cast<ui::Window*>(open));
}

bool ScreenMode::request()
{
    return request(static_cast<ui::Window*>(nullptr));
}

uintptr_t ScreenMode::filterMode(ui::Hook* /*hook*/, void* /*requester*/, void* displayId)
{
    // The hook's message argument is the mode id itself carried in a pointer, so it is converted
    // and never dereferenced.
    const auto id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(displayId));
    return display::p96GetModeIDAttr(id, display::P96IDA_RGBFORMAT) == display::RGBFB_A8R8G8B8
        && display::p96GetModeIDAttr(id, display::P96IDA_WIDTH) >= USABLE_WIDTH
        && display::p96GetModeIDAttr(id, display::P96IDA_HEIGHT) >= USABLE_HEIGHT;
}
