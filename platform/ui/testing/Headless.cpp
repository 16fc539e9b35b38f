/*
 * Opens a public screen on a replaceable display backend and drives it as a user would. Input goes
 * in as raw events at a remembered pointer position, after which the display service runs until
 * its signal stays down, so a test can look at the result straight after the call. The backend
 * factory and the manual clock are process-wide state: the constructor replaces them, and both the
 * destructor and a failed construction put them back to their defaults.
 */
#include "Headless.h"

#include "platform/Signals.h"
#include "platform/display/BitMap.h"
#include "platform/display/Display.h"
#include "platform/display/TextAttr.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/intuition/InputEngine.h"
#include "platform/ui/intuition/WindowState.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/testing/WindowDump.h"

#include <stdexcept>

namespace ui::testing {

namespace {

constexpr int SETTLE_PASSES = 100;

// Repeats an 8-bit value through all four bytes, as 32-bit colour guns expect: 136 (0x88) becomes
// 0x88888888. The value must not exceed 255.
constexpr uint32_t gun(uint32_t value) noexcept
{
    return value * 0x01010101u;
}

constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    return red << 16 | green << 8 | blue;
}

const display::TextAttr SCREEN_FONT{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};

} // namespace

// Laid out as a LoadRGB32 table: a header with the count in the high half and the first pen in the
// low half, then red, green and blue for each pen, then a zero that ends it. A change in the
// number of pens must be matched in the header.
const uint32_t GAME_PALETTE[] = {
    15u << 16 | 0,
    gun(136), gun(136), gun(136), gun(0), gun(0), gun(0), gun(255), gun(255), gun(255),
    gun(102), gun(136), gun(255), gun(170), gun(34), gun(34), gun(119), gun(119), gun(119),
    gun(187), gun(136), gun(85), gun(238), gun(221), gun(34), gun(85), gun(119), gun(85),
    gun(102), gun(34), gun(0), gun(85), gun(85), gun(85), gun(119), gun(102), gun(68),
    gun(170), gun(153), gun(17), gun(51), gun(85), gun(51), gun(187), gun(204), gun(255),
    0,
};

Headless::Headless()
    : Headless(Options{})
{
}

Headless::Headless(const Options& options)
{
    // An existing backend is dropped first, so that the screen opens on one from the new factory.
    display::resetDisplayBackend();
    const display::DesktopSize desktop = options.desktop;
    if (options.factory)
        display::setBackendFactory(options.factory);
    else
        display::setBackendFactory([desktop] { return std::make_unique<display::HeadlessBackend>(desktop); });
    setManualDisplayTime(options.manualTime);
    const TagItem tags[] = {
        {SA_DisplayID, options.displayId},
        {SA_Depth, 24},
        {SA_Type, PUBLICSCREEN},
        {SA_PubName, reinterpret_cast<uintptr_t>(options.pubName.c_str())},
        {SA_PubSig, 4},
        {SA_Title, reinterpret_cast<uintptr_t>(options.title.c_str())},
        {SA_Font, reinterpret_cast<uintptr_t>(&SCREEN_FONT)},
        {SA_Colors32, reinterpret_cast<uintptr_t>(GAME_PALETTE)},
        {SA_SharePens, 1},
        {TAG_DONE, 0},
    };
    m_screen = openScreenTags(tags);
    if (!m_screen) {
        // The destructor does not run for an object whose constructor throws, so the global state
        // is put back here.
        restoreDisplay();
        throw std::runtime_error("the headless screen did not open");
    }
    // The pointer's pens lie beyond the palette table and are set one by one: 0xFF0000 for pen 19
    // gives guns of 0xFFFFFFFF, 0 and 0.
    for (uint32_t pen = 0; pen < 3; ++pen) {
        const uint32_t color = POINTER_COLORS[pen];
        setRGB32(&m_screen->ViewPort, 17 + pen, gun(color >> 16 & 0xFF), gun(color >> 8 & 0xFF), gun(color & 0xFF));
    }
    // In Intuition a public screen starts out private; status 0 opens it to visitors.
    pubScreenStatus(m_screen, 0);
}

Headless::~Headless()
{
    // The screen closes while its backend still exists.
    closeScreen(m_screen);
    restoreDisplay();
}

void Headless::restoreDisplay()
{
    setManualDisplayTime(false);
    display::resetDisplayBackend();
    display::setBackendFactory(nullptr);
}

display::HeadlessBackend& Headless::backend() const
{
    // The cast is unchecked, so it holds only while the factory makes a HeadlessBackend.
    return static_cast<display::HeadlessBackend&>(*display::displayBackend());
}

void Headless::inject(const display::RawEvent& event)
{
    // Does not settle, so several events can be queued before the service runs.
    backend().inject(event);
}

void Headless::move(int x, int y)
{
    // Presses, releases and wheel turns carry no position of their own and use this one.
    m_x = x;
    m_y = y;
    inject({display::RawEvent::Kind::Move, x, y});
    settle();
}

void Headless::press(int button)
{
    inject({display::RawEvent::Kind::ButtonDown, m_x, m_y, button});
    settle();
}

void Headless::release(int button)
{
    inject({display::RawEvent::Kind::ButtonUp, m_x, m_y, button});
    settle();
}

void Headless::click(int x, int y, int button)
{
    move(x, y);
    press(button);
    release(button);
}

void Headless::wheel(int dy, int dx)
{
    display::RawEvent event{display::RawEvent::Kind::Wheel, m_x, m_y};
    event.wheelX = dx;
    event.wheelY = dy;
    inject(event);
    settle();
}

bool Headless::moveToGadget(const Window* window, uint16_t id)
{
    const Gadget* gadget = gadgetOf(findGadget(window, id));
    if (!gadget)
        return false;
    // Gadget positions are relative to the window: a window at 100 with a gadget at 20 that is 51
    // wide gives x = 145.
    move(window->LeftEdge + gadget->LeftEdge + gadget->Width / 2, window->TopEdge + gadget->TopEdge + gadget->Height / 2);
    return true;
}

bool Headless::clickGadget(const Window* window, uint16_t id)
{
    if (!moveToGadget(window, id))
        return false;
    press();
    release();
    return true;
}

void Headless::tick(int n)
{
    // Steps one interval at a time and settles after each, so the service handles every tick
    // separately instead of one long jump.
    for (int i = 0; i < n; ++i)
        advance(std::chrono::milliseconds{detail::TICK_INTERVAL_MS});
}

std::string Headless::dump() const
{
    return dumpWindows(m_screen);
}

Headless::Pointer Headless::shownPointer() const
{
    const detail::ShownPointer shown = detail::shownPointer(m_screen);
    return {shown.pointer, shown.busy};
}

bool Headless::settle()
{
    const uint32_t mask = uint32_t{1} << displaySignalBit();
    for (int pass = 0; pass < SETTLE_PASSES; ++pass) {
        // The signal is taken before the service runs, so a request raised during that pass is
        // seen on the next round. The limit on passes keeps work that always asks again from
        // hanging the test.
        if (!platform::takeSignals(mask))
            return true;
        serviceDisplay();
    }
    return !platform::takeSignals(mask);
}

void Headless::advance(std::chrono::milliseconds step)
{
    advanceDisplayTime(step);
    settle();
}

std::unique_ptr<display::BitMap> Headless::capture() const
{
    return capture(m_screen);
}

std::unique_ptr<display::BitMap> Headless::capture(const ui::Screen* screen) const
{
    const detail::ScreenState* state = detail::screenState(screen);
    // A screen without a state gives null rather than a picture.
    return state ? backend().capture(*state->surface) : nullptr;
}

uint64_t Headless::presentCount() const
{
    const detail::ScreenState* state = detail::screenState(m_screen);
    return state ? display::HeadlessBackend::presentCount(*state->surface) : 0;
}

} // namespace ui::testing
