// Zel-GUI: the graphical client. LANGUAGE/K names the catalog's language; started without
// arguments it reads the tool types beside the program instead.

#include "foundation/system/SystemProcess.h"
#include "gui/app/GuiProgram.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display_sdl/SdlBackend.h"
#include "platform/ui/GuiLibraries.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the program image says about itself.
[[gnu::used]] const char* const versionString = "$VER: Zel-GUI 7.15 (15.12.2026)";

namespace {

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
    // No argument vector at all: a start from Workbench, with the tool types beside the program.
    const bool fromWorkbench = argc == 0;
    const std::vector<std::string> arguments(fromWorkbench ? argv : argv + 1, argv + argc);
    return runGuiProgram(SystemProcess::instance(), arguments, fromWorkbench);
}
