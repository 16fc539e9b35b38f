/*
 * Starts the graphical client, runs it and turns its outcome into an exit code. Libraries,
 * interfaces and classes are opened first, then the arguments are parsed, and only a parse result
 * of 0 leads on to the catalog and the client core. Exceptions from these steps meet in one
 * handler, which shows a requester and sets the failure code. A control channel can also ask
 * whether the client is busy and get a text dump of the map and menus.
 */
#include "GuiProgram.h"

#include "gui/map/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowMenuStrip.h"
#include "gui/app/GuiInterface.h"
#include "gui/app/invalid_screen_mode.h"
#include "gui/app/no_gui.h"

#include "foundation/args/ArgParser.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/system/interface_not_found.h"
#include "foundation/system/library_not_found.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GameMap.h"
#include "gui/toolkit/GuiControlChannel.h"
#include "gui/toolkit/MenuStrip.h"
#include "platform/Dos.h"
#include "platform/DosError.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/requesters/EasyRequest.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int FAILED = 20;
constexpr uint32_t SYSTEM_VERSION = 52;

struct Library {
    const char* name;
    uint32_t version;
    // False only for string.gadget, which is opened as a library without its interface; its class
    // is still opened by name later.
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
    // The opened list has one entry for each row of LIBRARIES in the same order, so the index i
    // pairs a library with its flag. An entry skipped in the first loop would shift the pairs.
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
    // The message is passed as the argument of "%s", not as the format itself, so a percent sign
    // in it is shown as it stands.
    const ui::EasyStruct easy{sizeof(ui::EasyStruct), 0, "Zel", "%s", "Ok"};
    ui::easyRequestArgs(nullptr, &easy, nullptr, {text});
}

// The message of the failure in flight.
std::string failureText()
{
    // Works only while an exception is being handled, since a bare throw outside a handler
    // terminates the program. The first matching handler wins, so the named types come before
    // std::exception.
    try {
        throw;
    } catch (const library_not_found& failure) {
        return failure.text();
    } catch (const interface_not_found& failure) {
        return failure.text();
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

std::string boxText(int left, int top, int width, int height)
{
    // For example, 10, 0, 60 and 14 give "10,0 60x14".
    return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// The game window's menu strip for the control channel, in screen pixels: each title in the
// screen bar, and each item where its menu drops it down; separators are left out.
std::string menuLines(const GuiInterface& gui)
{
    GameWindowMenuStrip* strip = gui.getMenuStrip();
    const ui::Menu* first = strip ? strip->getMenu().getMenu() : nullptr;
    const GameScreen* screen = gui.getGameScreen();
    // Without a strip, a menu or an open screen there are no positions to report, so the dump has
    // no menu lines.
    if (!first || !screen || !screen->getScreen())
        return "";
    const int bar = screen->getScreen()->BarHeight;
    std::string text;
    for (const ui::Menu* menu = first; menu; menu = menu->NextMenu) {
        text += "menu \"" + std::string(menu->MenuName ? menu->MenuName : "") + "\" "
              + boxText(menu->LeftEdge, 0, menu->Width, bar) + "\n";
        // Item positions are relative to their menu. With a menu at 100, a bar 14 high and an item
        // at (4, 12), the item is written at 104,28, as 14 + 2 + 12 is 28.
        for (const ui::MenuItem* item = menu->FirstItem; item; item = item->NextItem)
            if (item->Label)
                text += "item \"" + std::string(item->Label) + "\" "
                      + boxText(menu->LeftEdge + item->LeftEdge, bar + 2 + item->TopEdge, item->Width, item->Height)
                      + ((item->Flags & ui::ITEMENABLED) ? "" : " disabled") + "\n";
    }
    return text;
}

void run(SystemProcess& process, ArgParser& arguments)
{
    const std::optional<std::string> language = arguments.getString("LANGUAGE", std::nullopt);
    // Declared before the client core and the control channel, so it is destroyed after both.
    Catalog catalog;
    if (language)
        catalog.open("Zel.catalog", *language);
    else
        catalog.open("Zel.catalog");
    GuiInterface gui(process);
    // Both callbacks hold a reference to gui, so the channel must not outlive it; being declared
    // later, it is destroyed first.
    const auto control = GuiControlChannel::fromEnvironment(process, [&gui] { return gui.isBusy(); }, [&gui] {
        // The cast gives null when there is no window part or it is of another class, and the dump
        // then holds the menu lines alone.
        const auto* window = dynamic_cast<const GameWindow*>(gui.getGameWindowPart());
        const GameMap* map = window ? window->getGameMap() : nullptr;
        return (map ? map->dump() : std::string()) + menuLines(gui);
    });
    gui.run();
}

} // namespace

int runGuiProgram(SystemProcess& process, const std::vector<std::string>& argumentList, bool fromWorkbench)
{
    int result = 0;
    try {
        openLibraries(process);
        std::unique_ptr<ArgParser> arguments;
        if (fromWorkbench)
            arguments = std::make_unique<WorkbenchArgParser>(platform::programDirectory() + "/Zel-GUI.tooltypes");
        else
            arguments = std::make_unique<ShellArgParser>("LANGUAGE/K", argumentList);
        // A non-zero result skips the client and becomes the exit code, with no requester shown.
        result = arguments->parse();
        if (result == 0)
            run(process, *arguments);
    } catch (...) {
        // The text has to be fetched inside this handler, while the exception is still current.
        const std::string text = failureText();
        showErrorRequester(text);
        result = FAILED;
    }
    // Reached after the handler too, so a Shell start that throws gets both the requester and the
    // fault line.
    if (result != 0 && !fromWorkbench)
        platform::printFault(platform::ioErr(), "Zel-GUI");
    return result;
}
