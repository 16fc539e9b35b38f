// zel-gui-demo --scene=NAME [--display=headless|sdl] [--capture=FILE] [--dump]: shows a scene of
// the GUI layer or, with "toolkit", the toolkit's gallery. With --capture the scene is written as
// a PNG file once drawn, with --dump its windows and gadgets are printed as text; without either
// (on sdl) the scene stays in its window, the button scene printing "gadget-up ID" for each
// release of its button, until the window is closed or Ctrl-C; the gallery prints "toolkit
// ready" once it serves its window and "ok" when its "Ok" button is pressed, which ends it. Exit
// code 0 when done, 1 on a failure, 20 when there is no display.
// zel-gui-demo --scene=map --capture=FILE [--size=WxH] [--scale=S] [--offset=X,Y] draws the map of
// a new game as the client's map shows it into a PNG file, reading its data from the program's
// directory; the offset scrolls it from the opening viewport.

#include "MapScene.h"
#include "TestCard.h"
#include "ToolkitScene.h"

#include "foundation/system/SystemProcess.h"
#include "foundation/system/SystemSignal.h"
#include "gui/render/data_error.h"
#include "gui/toolkit/DisplayLink.h"
#include "gui/toolkit/VideoScreen.h"
#include "gui/toolkit/picture_not_found.h"
#include "WindowsScene.h"

#include "platform/Dos.h"
#include "platform/Signals.h"
#include "platform/Wait.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/PngWriter.h"
#include "platform/display_sdl/SdlBackend.h"
#include "platform/ui/GuiLibraries.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"
#include "platform/ui/testing/WindowDump.h"

#include <cstdio>
#include <cstdlib>
#include <vector>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int NO_DISPLAY = 20;

struct Arguments {
    std::string scene;
    std::string display = "headless";
    std::string capture;
    bool dump = false;
    demo::MapView map;
};

int usage()
{
    std::fputs("usage: zel-gui-demo --scene=testcard|windows|button|toolkit [--display=headless|sdl] [--capture=FILE]"
               " [--dump]\n"
               "       zel-gui-demo --scene=map --capture=FILE [--size=WxH] [--scale=S] [--offset=X,Y]\n",
        stderr);
    return EXIT_FAILURE;
}

bool write(const display::BitMap* picture, const std::string& file)
{
    if (picture && display::writePng(*picture, file))
        return true;
    std::fprintf(stderr, "zel-gui-demo: cannot write %s\n", file.c_str());
    return false;
}

int showTestCard(const Arguments& arguments)
{
    display::ColorMap colorMap;
    const auto picture = demo::drawTestCard(colorMap);
    return write(picture.get(), arguments.capture) ? EXIT_SUCCESS : EXIT_FAILURE;
}

int showMap(const Arguments& arguments)
{
    const int previous = platform::changeDirectory(platform::programDirectory());
    const auto picture = demo::drawMapScene(arguments.map);
    platform::restoreDirectory(previous);
    return write(picture.get(), arguments.capture) ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The map view's options; false for one that is not whole, or out of range.
bool readMapOption(std::string_view argument, demo::MapView& view)
{
    const std::string value(argument.substr(argument.find('=') + 1));
    char end = 0;
    if (argument.starts_with("--size="))
        return std::sscanf(value.c_str(), "%dx%d%c", &view.width, &view.height, &end) == 2 && view.width > 0
            && view.height > 0 && view.width < 8192 && view.height < 8192;
    if (argument.starts_with("--scale="))
        return std::sscanf(value.c_str(), "%lf%c", &view.scale, &end) == 1 && view.scale > 0.0;
    if (argument.starts_with("--offset="))
        return std::sscanf(value.c_str(), "%d,%d%c", &view.offsetX, &view.offsetY, &end) == 2;
    return false;
}

// Serves the screen until the user ends the demo, printing the button's releases.
void serve(demo::ButtonScene* buttons)
{
    for (;;) {
        const uint32_t displayMask = uint32_t{1} << ui::displaySignalBit();
        const uint32_t got = platform::waitSignals(displayMask | platform::CTRL_C_MASK);
        if (got & platform::CTRL_C_MASK)
            return;
        if (got & displayMask)
            ui::serviceDisplay();
        if (buttons)
            for (const uint16_t id : demo::releasedButtons(*buttons)) {
                std::printf("gadget-up %u\n", id);
                std::fflush(stdout);
            }
    }
}

// Serves the gallery through the program's wait until its "Ok" is pressed or Ctrl-C.
void serveToolkit(const demo::ToolkitScene& scene)
{
    SystemProcess& process = SystemProcess::instance();
    DisplayLink link(process);
    const std::shared_ptr<SystemSignal> interrupt = process.createSignal(platform::CTRL_C_BIT);
    const boost::signals2::scoped_connection stop = interrupt->connect([&process] { process.setDone(); });
    std::puts("toolkit ready");
    std::fflush(stdout);
    while (!scene.okPressed() && !process.isDone())
        process.wait();
    if (scene.okPressed()) {
        std::puts("ok");
        std::fflush(stdout);
    }
}

int showScreen(const Arguments& arguments)
{
    ui::testing::Headless::Options options;
    auto noDisplay = std::make_shared<std::string>();
    if (arguments.display == "sdl") {
        options.factory = [noDisplay] { return display::openSdlBackend(*noDisplay); };
        options.manualTime = false;
    }
    ui::GuiLibraries libraries;
    std::unique_ptr<ui::testing::Headless> shown;
    try {
        shown = std::make_unique<ui::testing::Headless>(options);
    } catch (const std::runtime_error&) {
        if (noDisplay->empty())
            throw;
        std::fprintf(stderr, "zel-gui-demo: %s\n", noDisplay->c_str());
        return NO_DISPLAY;
    }
    ui::testing::Headless& screen = *shown;
    std::vector<ui::Window*> windows;
    demo::ButtonScene buttons;
    std::unique_ptr<demo::ToolkitScene> toolkit;
    if (arguments.scene == "windows")
        windows = demo::openWindowsScene(screen.screen());
    else if (arguments.scene == "toolkit")
        toolkit = std::make_unique<demo::ToolkitScene>();
    else
        buttons = demo::openButtonScene(screen.screen());
    int result = EXIT_SUCCESS;
    if (windows.empty() && !buttons.window && !(toolkit && toolkit->isOpen())) {
        std::fputs("zel-gui-demo: the scene's windows did not open\n", stderr);
        result = EXIT_FAILURE;
    } else if (!arguments.capture.empty() || arguments.dump) {
        screen.settle();
        if (arguments.dump)
            std::fputs((toolkit ? ui::testing::dumpWindows(toolkit->getScreen().getScreen()) : screen.dump()).c_str(), stdout);
        if (!arguments.capture.empty()) {
            const auto shown = toolkit ? screen.capture(toolkit->getScreen().getScreen()) : screen.capture();
            result = write(shown.get(), arguments.capture) ? EXIT_SUCCESS : EXIT_FAILURE;
        }
    } else if (toolkit) {
        platform::installBreakHandler();
        serveToolkit(*toolkit);
    } else {
        platform::installBreakHandler();
        if (buttons.window) {
            std::printf("button at %d %d\n", buttons.buttonX, buttons.buttonY);
            std::fflush(stdout);
        }
        serve(buttons.window ? &buttons : nullptr);
    }
    closeButtonScene(buttons);
    for (ui::Window* window : windows)
        ui::closeWindow(window);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--scene="))
            arguments.scene = argument.substr(8);
        else if (argument.starts_with("--capture="))
            arguments.capture = argument.substr(10);
        else if (argument.starts_with("--display="))
            arguments.display = argument.substr(10);
        else if (argument == "--dump")
            arguments.dump = true;
        else if (!readMapOption(argument, arguments.map))
            return usage();
    }
    const bool sdl = arguments.display == "sdl";
    if (!sdl && arguments.display != "headless")
        return usage();
    if (arguments.scene == "map") {
        if (sdl || arguments.capture.empty())
            return usage();
        try {
            return showMap(arguments);
        } catch (const data_error& error) {
            std::fprintf(stderr, "zel-gui-demo: cannot read %s\n", error.getFileName().c_str());
        } catch (const picture_not_found& error) {
            std::fprintf(stderr, "zel-gui-demo: cannot read the picture %s\n", error.getFileName().c_str());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zel-gui-demo: %s\n", error.what());
        }
        return EXIT_FAILURE;
    }
    const bool testCard = arguments.scene == "testcard";
    const bool screenScene = arguments.scene == "windows" || arguments.scene == "button" || arguments.scene == "toolkit";
    const bool drawn = !arguments.capture.empty() || arguments.dump;
    if (testCard ? sdl || arguments.capture.empty() : !screenScene || (!sdl && !drawn))
        return usage();
    try {
        return arguments.scene == "testcard" ? showTestCard(arguments) : showScreen(arguments);
    } catch (const std::bad_alloc&) {
        std::fputs("zel-gui-demo: out of memory\n", stderr);
    } catch (const picture_not_found& error) {
        std::fprintf(stderr, "zel-gui-demo: cannot read the picture %s\n", error.getFileName().c_str());
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "zel-gui-demo: %s\n", error.what());
    }
    return EXIT_FAILURE;
}
