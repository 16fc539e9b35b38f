// The SDL2 backend on an X server (scripts/bench runs this under xvfb-run): how long a click takes
// from its release reaching the X server (sent through XTest) to the end of the service pass that
// presented the released button and gave its gadget-up; and how many times a second the layer
// composes and presents a screen redrawn all over, as an 800 x 600 window and full screen.

#include "tools/zel-gui-demo/WindowsScene.h"

#include "platform/Wait.h"
#include "platform/display/RastPort.h"
#include "platform/display_sdl/SdlBackend.h"
#include "platform/ui/GuiLibraries.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t WINDOW_800X600 = 0x10C80258;
constexpr uint32_t FULL_SCREEN_1920X1080 = 2u << 28 | 1920u << 14 | 1080u;

// A screen of the mode shown through the SDL backend; null with why in error when none opens.
struct ShownScreen {
    ui::GuiLibraries libraries;
    std::unique_ptr<ui::testing::Headless> shown;

    ShownScreen(uint32_t displayId, std::string& error)
    {
        auto why = std::make_shared<std::string>();
        ui::testing::Headless::Options options;
        options.displayId = displayId;
        options.manualTime = false;
        options.factory = [why] { return display::openSdlBackend(*why); };
        try {
            shown = std::make_unique<ui::testing::Headless>(options);
        } catch (const std::runtime_error& failure) {
            error = why->empty() ? failure.what() : *why;
        }
    }
    ui::Screen* screen() const { return shown->screen(); }
};

// Serves the display until it has been quiet for the time given, so the window is mapped and
// drawn before anything is measured.
void serveUntilQuiet(std::chrono::milliseconds quiet)
{
    for (;;) {
        platform::DescriptorSet none;
        uint32_t signals = uint32_t{1} << ui::displaySignalBit();
        platform::waitSelect(none, quiet, signals);
        if (!signals)
            return;
        ui::serviceDisplay();
    }
}

// Another client of the X server, playing the user through XTest.
class FakeUser {
public:
    FakeUser() : m_display(XOpenDisplay(nullptr)) { }
    ~FakeUser()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    FakeUser(const FakeUser&) = delete;
    FakeUser& operator=(const FakeUser&) = delete;

    // The pointer to a point of the top-level window of that name; false when there is none.
    bool moveTo(const char* windowName, int x, int y)
    {
        if (!m_display)
            return false;
        const Window root = DefaultRootWindow(m_display);
        Window parent = 0, rootReturn = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, root, &rootReturn, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(m_display, children[i], &name) && name) {
                found = std::strcmp(name, windowName) == 0;
                if (found) {
                    Window child = 0;
                    XTranslateCoordinates(m_display, children[i], root, x, y, &x, &y, &child);
                }
                XFree(name);
            }
        }
        XFree(children);
        if (found) {
            XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
            XSync(m_display, False);
        }
        return found;
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
};

void BM_ClickToPresent(benchmark::State& state)
{
    std::string error;
    ShownScreen shown(WINDOW_800X600, error);
    if (!shown.shown) {
        state.SkipWithError(error.c_str());
        return;
    }
    demo::ButtonScene buttons = demo::openButtonScene(shown.screen());
    serveUntilQuiet(std::chrono::milliseconds(200));
    FakeUser user;
    const int scale = display::windowScale();
    if (!buttons.window || !user.moveTo("Zel", buttons.buttonX * scale, buttons.buttonY * scale)) {
        state.SkipWithError("the button's window is not on the X server");
        demo::closeButtonScene(buttons);
        return;
    }
    serveUntilQuiet(std::chrono::milliseconds(50));
    uint64_t late = 0;
    double worst = 0;
    for (auto _ : state) {
        user.button(true);
        serveUntilQuiet(std::chrono::milliseconds(20));
        demo::releasedButtons(buttons);
        const Clock::time_point sent = Clock::now();
        user.button(false);
        const Clock::time_point limit = sent + std::chrono::seconds(1);
        bool released = false;
        while (!released && Clock::now() < limit) {
            platform::DescriptorSet none;
            uint32_t signals = uint32_t{1} << ui::displaySignalBit();
            platform::waitSelect(none, std::chrono::milliseconds(100), signals);
            ui::serviceDisplay();
            released = !demo::releasedButtons(buttons).empty();
        }
        const std::chrono::duration<double> taken = Clock::now() - sent;
        late += taken > std::chrono::milliseconds(16);
        worst = std::max(worst, taken.count());
        state.SetIterationTime(taken.count());
        if (!released) {
            state.SkipWithError("a release gave no gadget-up within 1 s");
            break;
        }
    }
    state.counters["over_16ms"] = static_cast<double>(late);
    state.counters["worst_ms"] = worst * 1000;
    demo::closeButtonScene(buttons);
}
BENCHMARK(BM_ClickToPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// A backdrop window over the whole screen filled anew in another colour for every frame.
void redrawWholeScreen(benchmark::State& state, uint32_t displayId)
{
    std::string error;
    ShownScreen shown(displayId, error);
    if (!shown.shown) {
        state.SkipWithError(error.c_str());
        return;
    }
    ui::Screen* screen = shown.screen();
    const TagItem tags[] = {{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(screen)}, {ui::WA_Backdrop, 1},
        {ui::WA_Borderless, 1}, {ui::WA_Width, static_cast<uintptr_t>(screen->Width)},
        {ui::WA_Height, static_cast<uintptr_t>(screen->Height - screen->BarHeight - 1)}, {TAG_DONE, 0}};
    ui::Window* backdrop = ui::openWindowTagList(tags);
    if (!backdrop) {
        state.SkipWithError("the backdrop window did not open");
        return;
    }
    serveUntilQuiet(std::chrono::milliseconds(200));
    display::RastPort& ground = *backdrop->RPort;
    uint8_t pen = 0;
    for (auto _ : state) {
        ground.setAPen(pen = static_cast<uint8_t>((pen + 1) % 15));
        ground.rectFill(0, 0, static_cast<int16_t>(backdrop->Width - 1), static_cast<int16_t>(backdrop->Height - 1));
        ui::serviceDisplay();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ui::closeWindow(backdrop);
}

void BM_WholeWindowRedraw(benchmark::State& state)
{
    redrawWholeScreen(state, WINDOW_800X600);
}
BENCHMARK(BM_WholeWindowRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullScreenRedraw(benchmark::State& state)
{
    redrawWholeScreen(state, FULL_SCREEN_1920X1080);
}
BENCHMARK(BM_FullScreenRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
