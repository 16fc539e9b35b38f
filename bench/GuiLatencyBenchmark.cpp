// Zel-GUI on an X server (scripts/bench runs it under xvfb-run -a; without a display it starts
// one of its own): the time from an X input event, as the client reads it, to the end of the
// first present that shows its effect, as the client measures it and its control socket reports
// it. 50 clicks on a button of the start dialog (pressed, then slid off before the release, so
// the dialog stays), and 50 steps of a drag on the map of a game. Aim: median
// under 30 ms, 95th percentile under 60 ms; a target to report, not a gate.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/gui/DesktopDriver.h"
#include "tests/support/PrivatePortDirectory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using Micros = std::chrono::microseconds;

// The times measured since the count before.
std::vector<Micros> since(test::DesktopDriver& client, size_t before)
{
    std::vector<Micros> times = client.latencies();
    times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(std::min(before, times.size())));
    return times;
}

void report(const char* what, std::vector<Micros> times)
{
    if (times.empty()) {
        std::printf("%-34s no input-to-present time measured\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return static_cast<double>(times[std::min(times.size() - 1, static_cast<size_t>(share * static_cast<double>(times.size())))].count()) / 1000.0;
    };
    std::printf("%-34s %4zu events  median %6.2f ms  95th percentile %6.2f ms  (aim: 30 / 60 ms)\n", what, times.size(),
        at(0.5), at(0.95));
}

void clicks(test::DesktopDriver& client)
{
    const auto button = client.waitForGadget("Choose Mode", "Host Network Game");
    if (!button) {
        std::printf("the start dialog did not show\n");
        return;
    }
    const int x = button->left + button->width / 2, y = button->top + button->height / 2;
    client.waitIdle();
    const size_t before = client.latencies().size();
    for (int i = 0; i < 50; ++i) {
        client.press(x, y);
        client.waitIdle();
        client.moveTo(x, button->top + button->height + 40);
        client.release();
        client.waitIdle();
    }
    report("50 clicks on a button", since(client, before));
}

// A drag across the map needs a game: "Single Player Game", New and "Play" with every nation
// played by this client, to its first research. The drag starts low on the map's left, clear of
// the tool bar and the dialog in the middle.
void mapDrag(test::DesktopDriver& client)
{
    const char* what = "50 steps of a map drag";
    if (!client.clickGadget("Choose Mode", "Single Player Game")) {
        std::printf("%-34s no \"Single Player Game\"\n", what);
        return;
    }
    client.key("ctrl+n");
    if (!client.clickGadget("Configure Players", "Play") || !client.waitForGadget("R&D", "End Action", std::chrono::seconds(60))) {
        std::printf("%-34s the game did not start\n", what);
        return;
    }
    client.waitIdle();
    const auto box = client.mapDump().gadget;
    if (!box) {
        std::printf("%-34s the client shows no map\n", what);
        return;
    }
    const int x = box->left + box->width / 16, y = box->top + box->height * 15 / 16;
    const size_t before = client.latencies().size();
    client.press(x, y);
    for (int i = 1; i <= 50; ++i) {
        client.moveTo(x + (i % 10) * 4, y - (i / 10) * 4);
        client.waitIdle();
    }
    client.release();
    report(what, since(client, before));
}

} // namespace

int main()
{
    try {
        const test::PrivatePortDirectory ports;
        const TemporaryDirectory data;
        const TemporaryDirectory logs;
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        ::setenv("ZEL_DICE_SEED", "7", 1);
        test::ServerRun server(logs.path());
        const auto display = std::getenv("DISPLAY") ? test::DesktopDriver::Display::INHERITED : test::DesktopDriver::Display::OWN;
        test::DesktopDriver client(logs.path(), ZEL_GUI, display);
        std::printf("bench_gui_latency: Zel-GUI on %s, input-to-present as the client measures it\n", client.display().c_str());
        clicks(client);
        mapDrag(client);
    } catch (const std::exception& failure) {
        std::printf("bench_gui_latency: %s\n", failure.what());
        return 1;
    }
    return 0;
}
