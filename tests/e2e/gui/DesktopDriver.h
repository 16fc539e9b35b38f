#pragma once

// The built Zel-GUI on an X desktop, driven from outside as a user drives it: the client runs
// under `xvfb-run -a` (or on the display the test itself runs on), answers on its control socket
// (ZEL_GUI_CONTROL) with its window dump, captures, idleness and the input-to-present times it
// measured, and takes clicks and keys sent with xdotool to its window, found by its title.
// Unlike GuiDriver (tests/support), which injects events inside the client's own process, this
// one sends real X input to the running program. Every program it starts is stopped by its pid
// when it goes, also when the test fails.

#include "tests/support/DumpSearch.h"
#include "tests/support/MapDumpSearch.h"
#include "tests/support/ProgramRun.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test {

// The output and exit code of a tool run to its end.
struct ToolRun {
    int code = -1;
    std::string output;
};

// Runs the program with the arguments and the environment's entries set ("NAME=value"), to its
// end or at most the time given; the output is its standard output.
ToolRun runTool(const std::string& path, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, std::chrono::seconds limit = std::chrono::seconds(30));

class DesktopDriver {
public:
    enum class Display { OWN, INHERITED };

    // Starts the client in the folder: its control socket, its preferences (an 800 x 600
    // window at scale 1) and its standard error go there; the ports, data and server folders are
    // those of the test's environment. OWN: on a display of its own through `xvfb-run -a`;
    // INHERITED: on the test's DISPLAY. Waits until the control socket answers; throws
    // std::runtime_error (with the client's errors) when it does not within 60 s.
    // The client is started with the arguments given.
    DesktopDriver(const std::string& folder, const std::string& client, Display display = Display::OWN,
                  const std::vector<std::string>& arguments = {});
    // Stops the client (Ctrl-C, then SIGKILL after 10 s) and its display, each by its pid.
    ~DesktopDriver();
    DesktopDriver(const DesktopDriver&) = delete;
    DesktopDriver& operator=(const DesktopDriver&) = delete;

    pid_t clientPid() const noexcept { return m_client; }
    // The client's child running the program of that name (as /proc names it, at most 15
    // characters); -1 when it has none.
    pid_t childOfClient(const std::string& name) const;
    const std::string& display() const noexcept { return m_display; }
    std::string errors() const;

    // The control channel's answers; std::runtime_error when it answers an error or not in time.
    std::string dump();
    // The dump without the map's part, which costs the client far more.
    std::string windowDump();
    std::vector<uint8_t> capture();
    // Whether all the client has is on screen at this moment: no request waits, no view is
    // queued, nothing drawn waits for its present.
    bool shown();
    // Returns once the client is idle.
    void waitIdle(std::chrono::seconds patience = std::chrono::seconds(30));
    // The input-to-present times the client measured so far, oldest first.
    std::vector<std::chrono::microseconds> latencies();
    // The processor time the client has taken so far to answer the control channel.
    std::chrono::microseconds servedCpu();

    // Waits until the dump shows the gadget with the text in the window of that title and gives
    // its box; none when it did not show within the patience.
    std::optional<DumpBox> waitForGadget(const std::string& title, const std::string& text,
                                         std::chrono::seconds patience = std::chrono::seconds(20));
    // Waits until the dump holds the text; false when it did not within the patience.
    bool waitForText(const std::string& text, std::chrono::seconds patience = std::chrono::seconds(20));
    // Clicks the middle of the gadget once it shows; false when it did not.
    bool clickGadget(const std::string& title, const std::string& text);

    // The map's part of the dump: empty while no game is shown.
    MapDump mapDump() { return readMapDump(dump()); }
    // Waits until the map shows the thing the test accepts with a pixel to click; none when it did
    // not within the patience.
    template <class Test>
    std::optional<MapThing> waitForMapThing(const std::string& kind, Test test,
                                            std::chrono::seconds patience = std::chrono::seconds(20))
    {
        return waitForMap([&](const MapDump& map) {
            auto thing = map.find(kind, test);
            return thing && thing->at ? thing : std::nullopt;
        }, patience);
    }
    // Each clicks the pixel the map gave for the thing once it shows; false when it did not.
    bool clickTerritory(const std::string& name);
    bool clickMarker(uint32_t unit);
    bool clickMapThing(const std::optional<MapThing>& thing);

    // Opens the menu of the title with a click on the screen bar and clicks its item, from where
    // the dump's menu lines place them; false when the dump has no such enabled item.
    bool pickMenuItem(const std::string& menu, const std::string& item);

    // X input to the client's window (found by its title "Zel" on first use), in its pixels.
    void click(int x, int y);
    void press(int x, int y);
    void moveTo(int x, int y);
    void release();
    void type(const std::string& text);
    void key(const std::string& keys);
    // In the field that has the keys: its last characters, that many, erased from its end and
    // the text typed in their place.
    void retype(int erase, const std::string& text);

    // Waits for the client's end: its exit code, or none when it still runs after the patience.
    std::optional<int> waitForEnd(std::chrono::seconds patience);

private:
    std::optional<MapThing> waitForMap(const std::function<std::optional<MapThing>(const MapDump&)>& find,
                                       std::chrono::seconds patience);
    std::string control(const std::string& command, std::chrono::milliseconds patience);
    void connectControl();
    ToolRun xdotool(const std::vector<std::string>& arguments);
    const std::string& window();
    void stop(pid_t& pid, int signal, std::chrono::seconds patience);

    std::string m_folder;
    std::string m_socketPath;
    Display m_displayKind;
    std::unique_ptr<ProgramRun> m_run;
    pid_t m_client = -1;
    pid_t m_xvfb = -1;
    std::string m_display;
    std::string m_authority;
    std::string m_window;
    int m_control = -1;
};

} // namespace test
