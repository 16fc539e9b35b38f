#pragma once

// For the tests of the tool bar: the client's core on the headless backend with the bar in its
// game window, beside a stand-in for the map, as the game view lays them out; the user's input
// is injected and the window's input handled, so a chat line or a press reaches the bar as in
// the program. A scripted server answers on the client's message port when a test starts one.

#include "foundation/system/SystemTimer.h"
#include "foundation/system/TimerListener.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/tools/ToolBar.h"
#include "platform/display/RawEvent.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/RequestScript.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

class ToolBarScreen : public ::testing::Test {
protected:
    ~ToolBarScreen() override
    {
        if (!window)
            return;
        // The bar goes before the core: it takes out its tool and report from the closed window.
        window->close();
        if (root && bar)
            root->remove(bar);
        bar.reset();
    }

    // Starts the core (after the scripted server, which then is connected) and opens the game
    // window with the bar.
    GuiInterface& start()
    {
        GuiInterface& gui = server ? core.start({"no-such-server", "Zel-Lua", "Zel-Server"}) : core.start();
        if (server) {
            EXPECT_TRUE(gui.connectLocal());
        }
        showBar(gui);
        return gui;
    }
    // Starts the core only: the test plays a mode itself.
    GuiInterface& startCore() { return core.start({"no-such-server", "Zel-Lua", "Zel-Server"}); }
    // Puts a new bar into the game window beside the map's stand-in.
    void showBar(GuiInterface& gui)
    {
        window = gui.getGameWindow();
        // A root of the bar's own in place of the window's banner.
        window->close();
        root = ReActionRootLayout::create(*gui.getGameScreen());
        window->setRootLayout(root);
        root->setOrientation(ReActionLayout::HORIZONTAL);
        map = ReActionLayout::create();
        root->add(map);
        bar = ToolBar::create(gui);
        root->add(bar);
        root->setChildMinWidth(bar, 130);
        root->setChildWeightedWidth(bar, 0);
        window->open();
        window->reattach();
        settle();
    }
    void serve(std::vector<ExpectedRequest> requests)
    {
        server = std::make_unique<ServerScript>(
            "Zel-Server", [requests = std::move(requests)](PortServer& port) { return serveRequests(port, requests); });
        ASSERT_TRUE(server->claimed());
    }
    // Ends the connection and the core: the server's code.
    int serverResult()
    {
        window->close();
        root->remove(bar);
        bar.reset();
        window = nullptr;
        core.gui.reset();
        return server->result();
    }

    // The display service until it is quiet, then the game window's input.
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
        if (window && window->isOpen())
            window->handleInput();
    }
    void clickAt(int x, int y)
    {
        input::click(x, y);
        settle();
    }
    void click(const DumpBox& box) { clickAt(box.left + box.width / 2, box.top + box.height / 2); }
    void key(uint16_t rawKey, uint8_t latin1 = 0)
    {
        input::key(rawKey, latin1);
        settle();
    }
    // Latin-1 characters as the display gives them.
    void type(const std::string& latin1)
    {
        for (const char c : latin1)
            key(0x20, static_cast<uint8_t>(c));
    }

    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    // The first gadget line of the dump holding the part.
    std::string gadgetLine(const std::string& part) const
    {
        std::istringstream lines(dump());
        std::string line;
        while (std::getline(lines, line))
            if (line.find("gadget ") != std::string::npos && line.find(part) != std::string::npos)
                return line;
        return {};
    }
    // The screen box of the first gadget line holding the part, in the game window (a backdrop
    // without title).
    std::optional<DumpBox> boxOf(const std::string& part) const
    {
        auto box = boxOfLine(gadgetLine(part));
        const auto frame = boxOfLine(dump().substr(0, dump().find('\n')));
        if (box && frame) {
            box->left += frame->left;
            box->top += frame->top;
        }
        return box;
    }
    std::optional<DumpBox> boxOfText(const std::string& text) const { return findInDump(dump(), "", text); }
    // The text the chat field holds, and whether it is the active gadget.
    std::string chatLine() const { return gadgetLine("string.gadget"); }
    void clickChatField() { click(*boxOf("string.gadget")); }
    std::unique_ptr<display::BitMap> capture() const
    {
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        return backend->capture(*ui::detail::screenState(core.gui->getGameScreen()->getScreen())->surface);
    }

    Watchdog watchdog;
    std::unique_ptr<ServerScript> server;
    GuiCore core;
    ReActionWindow* window = nullptr;
    std::shared_ptr<ReActionRootLayout> root;
    std::shared_ptr<ReActionLayout> map;
    std::shared_ptr<ToolBar> bar;
};

} // namespace test
