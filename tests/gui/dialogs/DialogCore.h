#pragma once

// For the tests of the dialogs that the client's core makes: the core on the headless display
// (its screen "Zel.1" and the empty game window open), the client's view dispatch to hand it
// views as the server would, and a driver that acts from inside the wait while a dialog's loop
// runs.

#include "client/views/ViewRequestDispatcher.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/toolkit/ReActionWindow.h"
#include "platform/display/Display.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/ScreenState.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/foundation/xml/XmlTestSupport.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The document's NationId elements, in their order: the nations a join asks for.
inline std::string nationsIn(const std::string& document)
{
    std::string found;
    for (size_t at = document.find("<NationId>"); at != std::string::npos; at = document.find("<NationId>", at + 1))
        found += document.substr(at, document.find("</NationId>", at) + 11 - at);
    return found;
}

class DialogCore : public ::testing::Test {
protected:
    DialogCore() = default;

    GuiInterface& start(GuiInterface::Programs programs = GuiInterface::Programs(),
                        std::shared_ptr<GameParts> parts = GameParts::standard())
    {
        core.start(std::move(programs), std::move(parts));
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
        return *core.gui;
    }
    // A view as the server sends it.
    void send(uint32_t id, const std::string& body = "")
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)),
                                     client::ViewRequestDispatcher::Origin::SERVER);
    }

    static std::string dump() { return GuiDriver::dump(); }
    // The texts of the window's gadgets and images, top to bottom as the dump lists them.
    static std::vector<std::string> textsOf(const std::string& title)
    {
        std::vector<std::string> texts;
        bool inside = false;
        std::istringstream lines(dump());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("window ", 0) == 0)
                inside = line.rfind("window \"" + title + "\"", 0) == 0;
            const auto at = line.find(" text=\"");
            if (inside && at != std::string::npos && line.rfind("window ", 0) != 0)
                texts.push_back(line.substr(at + 7, line.rfind('"') - at - 7));
        }
        return texts;
    }
    std::unique_ptr<display::BitMap> capture() const
    {
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        return backend->capture(*ui::detail::screenState(core.gui->getGameScreen()->getScreen())->surface);
    }
    bool gameWindowBusy() const { return core.gui->getGameWindow() && core.gui->getGameWindow()->isBusy(); }

    Watchdog watchdog;
    GuiCore core;
    GuiDriver driver{core.process};
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

} // namespace test
