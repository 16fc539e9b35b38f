// Zel-GUI: the graphical client. LANGUAGE/K names the catalog's language; started from Workbench
// (with no argument vector, or from the desktop's menu entry, which passes DESKTOP_START alone)
// it reads the tool types beside the program instead.

#include "foundation/system/SystemProcess.h"
#include "gui/parts/GuiProgram.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display_sdl/SdlBackend.h"
#include "platform/ui/GuiLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the program image says about itself.
[[gnu::used]] const char* const versionString = "$VER: Zel-GUI 7.15 (15.12.2026)";

namespace {

// The one argument of the desktop entry (zel.desktop).
constexpr std::string_view DESKTOP_START = "--desktop";

// ZEL_DISPLAY=headless runs without a desktop; otherwise the desktop's, and when there is none
// the reason goes to standard error.
void chooseDisplay()
{
    const char* choice = std::getenv("ZEL_DISPLAY");
    if (choice && std::string(choice) == "headless") {
        display::setBackendFactory([] { return std::make_unique<display::HeadlessBackend>(); });
        return;
    }
    display::setBackendFactory([told = false]() mutable {
        std::string why;
        auto backend = display::openSdlBackend(why);
        if (!backend && !std::exchange(told, true))
            std::fprintf(stderr, "Zel-GUI: %s\n", why.c_str());
        return backend;
    });
}

} // namespace

int main(int argc, char** argv)
{
    chooseDisplay();
    DisplayLink link;
    const ui::GuiLibraries libraries;
    const bool fromWorkbench = argc == 0 || (argc == 2 && argv[1] == DESKTOP_START);
    const std::vector<std::string> arguments(fromWorkbench ? argv + argc : argv + 1, argv + argc);
    return runGuiProgram(SystemProcess::instance(), arguments, fromWorkbench);
}
