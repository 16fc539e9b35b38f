#pragma once

// For tests: a screen opened on a headless backend of its own, with the game's palette and
// font, while the display service's time stands still until advanced. Events are injected as the
// display would send them; settle runs the service until nothing is left to do; capture gives
// what the screen shows.

#include "platform/display/Display.h"
#include "platform/display/DisplayMode.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace display {
class BitMap;
}

namespace ui {
struct Screen;
struct Window;
} // namespace ui

namespace ui::testing {

// The game's palette: pens 0 to 14, then the pointer's pens 17 to 19 (black, white, red).
extern const uint32_t GAME_PALETTE[];
constexpr uint32_t POINTER_COLORS[3] = {0x000000, 0xFFFFFF, 0xFF0000};

class Headless {
public:
    struct Options {
        uint32_t displayId = 0x10C80258; // an 800 x 600 window
        std::string title = "Zel";
        std::string pubName = "Zel.1";
        display::DesktopSize desktop = display::HEADLESS_DESKTOP;
        // Another backend to show the screen on (the demo's desktop window); backend() and the
        // injecting calls then must not be used.
        display::BackendFactory factory;
        // Whether the display service's time stands still until advanced.
        bool manualTime = true;
    };

    // Throws std::runtime_error when the screen does not open.
    Headless();
    explicit Headless(const Options& options);
    // Closes the screen (which must have no windows left) and drops the backend.
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    Screen* screen() const noexcept { return m_screen; }
    display::HeadlessBackend& backend() const;

    void inject(const display::RawEvent& event);
    // The user's input, each settled: the pointer moves to the screen point; a button (1 left,
    // 2 middle, 3 right) is pressed or released there; a click is both; the wheel turns.
    void move(int x, int y);
    void press(int button = 1);
    void release(int button = 1);
    void click(int x, int y, int button = 1);
    void wheel(int dy, int dx = 0);
    // The same on the gadget of that id in the window (its centre); false when there is none.
    bool moveToGadget(const Window* window, uint16_t id);
    bool clickGadget(const Window* window, uint16_t id);
    // The active gadget gets n timer ticks (n times 100 ms pass).
    void tick(int n = 1);
    // The screen's windows and gadgets as text (see WindowDump.h).
    std::string dump() const;
    // The pointer the screen shows (that of the active window) and whether it is the busy one.
    struct Pointer {
        const void* object;
        bool busy;
    };
    Pointer shownPointer() const;
    // Runs the display service while its bit is raised; false when it was still raised after
    // many passes (something keeps asking).
    bool settle();
    // Time moves on by step; the service runs what became due.
    void advance(std::chrono::milliseconds step);
    // What the screen's surface shows; or that of another screen of the process (null when it
    // is not one).
    std::unique_ptr<display::BitMap> capture() const;
    std::unique_ptr<display::BitMap> capture(const ui::Screen* screen) const;
    // How often the screen was presented.
    uint64_t presentCount() const;

private:
    static void restoreDisplay();

    Screen* m_screen = nullptr;
    int m_x = 0;
    int m_y = 0;
};

} // namespace ui::testing
