// Zel-GUI: the graphical client. LANGUAGE/K names the catalog's language; started without
// arguments it reads the tool types beside the program instead.

#include "foundation/args/ArgParser.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/interface_not_found.h"
#include "foundation/system/library_not_found.h"
#include "foundation/texts/Catalog.h"
#include "gui/app/GuiInterface.h"
#include "gui/app/invalid_screen_mode.h"
#include "gui/app/no_gui.h"
#include "gui/toolkit/DisplayLink.h"
#include "platform/Dos.h"
#include "platform/DosError.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display_sdl/SdlBackend.h"
#include "platform/ui/GuiLibraries.h"
#include "platform/ui/requesters/EasyRequest.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the program image says about itself.
[[gnu::used]] const char* const versionString = "$VER: Zel-GUI 7.15 (15.12.2026)";

namespace {

constexpr int FAILED = 20;
constexpr uint32_t SYSTEM_VERSION = 52;

struct Library {
    const char* name;
    uint32_t version;
    bool mainInterface;
};

constexpr Library LIBRARIES[] = {
    {"locale.library", SYSTEM_VERSION, true},
    {"graphics.library", SYSTEM_VERSION, true},
    {"utility.library", SYSTEM_VERSION, true},
    {"gadtools.library", SYSTEM_VERSION, true},
    {"asl.library", SYSTEM_VERSION, true},
    {"diskfont.library", SYSTEM_VERSION, true},
    {"datatypes.library", SYSTEM_VERSION, true},
    {"layers.library", SYSTEM_VERSION, true},
    {"icon.library", SYSTEM_VERSION, true},
    {"Picasso96API.library", 2, true},
    {"gadgets/layout.gadget", SYSTEM_VERSION, true},
    {"gadgets/listbrowser.gadget", SYSTEM_VERSION, true},
    {"gadgets/chooser.gadget", SYSTEM_VERSION, true},
    {"gadgets/string.gadget", SYSTEM_VERSION, false},
    {"gadgets/clicktab.gadget", SYSTEM_VERSION, true},
};

// In the toolkit's order; the chooser, click-tab, list-browser and page classes come from their
// gadget libraries' interfaces, which hand out the layer's classes of those names.
constexpr const char* CLASSES[] = {
    "images/bevel.image",     "images/bitmap.image",    "gadgets/button.gadget", "chooser.gadget",
    "clicktab.gadget",        "gadgets/getfile.gadget", "gadgets/integer.gadget", "images/label.image",
    "listbrowser.gadget",     "page.gadget",            "gadgets/string.gadget", "window.class",
};

void openLibraries(SystemProcess& process)
{
    std::vector<const platform::ProvidedLibrary*> opened;
    for (const Library& library : LIBRARIES)
        opened.push_back(&process.openLibrary(library.name, library.version));
    for (size_t i = 0; i < opened.size(); ++i)
        if (LIBRARIES[i].mainInterface)
            process.openInterface(*opened[i]);
    for (const char* name : CLASSES)
        process.openClass(name, SYSTEM_VERSION);
}

// The one fatal message, shown as it is, on the default public screen (standard error without a
// display).
void showErrorRequester(const std::string& text)
{
    const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, "Zel", "%s", "Ok"};
    ui::easyRequestArgs(nullptr, &easy, nullptr, {text});
}

// The message of the failure in flight.
std::string failureText()
{
    try {
        throw;
    } catch (const library_not_found& failure) {
        return "Can't open " + failure.getName() + " version " + std::to_string(failure.getVersion());
    } catch (const interface_not_found& failure) {
        return "Can't open " + failure.getLibrary() + " version " + std::to_string(failure.getLibraryVersion())
             + " interface " + failure.getInterface() + " version " + std::to_string(failure.getInterfaceVersion());
    } catch (const invalid_screen_mode&) {
        return "No valid screen mode available";
    } catch (const no_gui&) {
        return "Can't open GUI";
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "Fatal internal error";
    }
}

void run(SystemProcess& process, ArgParser& arguments)
{
    const std::optional<std::string> language = arguments.getString("LANGUAGE", std::nullopt);
    Catalog catalog;
    if (language)
        catalog.open("Zel.catalog", *language);
    else
        catalog.open("Zel.catalog");
    GuiInterface gui(process);
    gui.run();
}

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
    SystemProcess& process = SystemProcess::instance();
    // No argument vector at all: a start from Workbench, with the tool types beside the program.
    const bool fromWorkbench = argc == 0;
    int result = 0;
    try {
        openLibraries(process);
        std::unique_ptr<ArgParser> arguments;
        if (fromWorkbench)
            arguments = std::make_unique<WorkbenchArgParser>(platform::programDirectory() + "/Zel-GUI.tooltypes");
        else
            arguments = std::make_unique<ShellArgParser>("LANGUAGE/K", std::vector<std::string>(argv + 1, argv + argc));
        result = arguments->parse();
        if (result == 0)
            run(process, *arguments);
    } catch (...) {
        const std::string text = failureText();
        showErrorRequester(text);
        result = FAILED;
    }
    if (result != 0 && !fromWorkbench)
        platform::printFault(platform::ioErr(), "Zel-GUI");
    return result;
}
