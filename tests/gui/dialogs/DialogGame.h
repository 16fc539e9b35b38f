#pragma once

// For the tests of the dialogs: the client's core on the headless backend with the real dialogs
// and stand-ins for the rest of the game display, its view open; views reach it through the
// client's dispatch table, and a scripted server on the client's message port takes the
// requests that the dialogs send, each of which must be the next one it expects.

#include "client/views/ViewRequestDispatcher.h"
#include "gui/map/GameScreen.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/dialogs/PurchasingDialog.h"
#include "gui/dialogs/ResearchDialog.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/ScreenState.h"
#include "platform/ui/testing/WindowDump.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/support/HeadlessInput.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/RequestScript.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The dialogs as the program makes them, the game window and the rest as recording stand-ins.
class DialogGameParts : public RecordingGameParts {
public:
    std::unique_ptr<PurchasingPart> makePurchasingDialog(GuiInterface& gui) override
    {
        auto part = dialogs::makePurchasingDialog(gui);
        purchasing = std::dynamic_pointer_cast<PurchasingDialog>(part->getWindow()->shared_from_this());
        return part;
    }
    std::unique_ptr<SummaryPart> makeNationalSummaryDialog(GuiInterface& gui) override
    {
        return dialogs::makeNationalSummaryDialog(gui);
    }
    std::unique_ptr<ResearchPart> makeResearchDialog(GuiInterface& gui, const client::StartResearchRequest& view) override
    {
        auto part = dialogs::makeResearchDialog(gui, view);
        research = std::dynamic_pointer_cast<ResearchDialog>(part->getWindow()->shared_from_this());
        return part;
    }
    void runDiscovery(GuiInterface& gui, const client::StopResearchRequest& view) override
    {
        ++discoveries;
        dialogs::runDiscovery(gui, view);
    }

    // The last dialogs made, while they live.
    std::weak_ptr<PurchasingDialog> purchasing;
    std::weak_ptr<ResearchDialog> research;
    int discoveries = 0;
    std::unique_ptr<display::BitMap> capturedDiscovery;
};

// One request the scripted server takes: its document must end so; the server sends the views
// first (the client keeps them until its response) and then answers with the response.
struct Exchange {
    std::string documentEnd;
    std::string response;
    std::vector<std::string> views = {};
};

// An accepted answer without a body.
inline std::string accepted(uint32_t responseId)
{
    return documents::response(responseId, true);
}

inline int serveExchanges(PortServer& port, const std::vector<Exchange>& exchanges)
{
    std::vector<ScriptedExchange> script;
    for (const Exchange& exchange : exchanges)
        script.push_back({exchange.documentEnd, exchange.views, exchange.response, {}});
    return serveScript(port, script);
}

// The document end of a request of that number and body.
inline std::string request(uint32_t id, const std::string& body = "")
{
    return "<Id>" + std::to_string(id) + "</Id>" + body + "</Zel>";
}

// The lines of the dump's window of that title, up to the next window; empty for none.
inline std::string windowOf(const std::string& dump, const std::string& title)
{
    auto at = dump.find("window \"" + title + "\"");
    if (at == std::string::npos)
        return {};
    const auto end = dump.find("\nwindow ", at + 1);
    return dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The texts of a window's read-only buttons that show something (the numbers under pictures),
// in the dump's order.
inline std::vector<std::string> readOnlyTexts(const std::string& window)
{
    std::vector<std::string> shown;
    for (auto at = window.find("readonly text=\""); at != std::string::npos; at = window.find("readonly text=\"", at + 1)) {
        const auto from = at + 15;
        if (const std::string text = window.substr(from, window.find('"', from) - from); !text.empty())
            shown.push_back(text);
    }
    return shown;
}

class DialogGame : public ::testing::Test {
protected:
    static constexpr uint32_t OPEN_VIEW = 128;
    static constexpr uint16_t BACKSPACE_KEY = 0x41;
    static constexpr uint16_t RETURN_KEY = 0x44;

    // The requests the dialogs must send, in order, and nothing else; before start().
    void serve(std::vector<Exchange> exchanges)
    {
        server = std::make_unique<ServerScript>(
            "Zel-Server", [exchanges = std::move(exchanges)](PortServer& port) { return serveExchanges(port, exchanges); });
        ASSERT_TRUE(server->claimed());
    }
    // Starts the core, connected to the scripted server when there is one, with the game view
    // open.
    GuiInterface& start()
    {
        GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts);
        if (server) {
            EXPECT_TRUE(gui.connectLocal());
        }
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(gui);
        send(OPEN_VIEW);
        return gui;
    }
    // Ends the connection and the core: the server's code.
    int serverResult()
    {
        core.gui.reset();
        return server->result();
    }

    // A view from the server, handled at once; the display served after it.
    void send(uint32_t id, const std::string& body = "")
    {
        dispatcher->dispatchDocument(*parseText(documents::view(id, body)), client::ViewRequestDispatcher::Origin::SERVER);
        settle();
    }
    void refresh() { send(documents::REFRESH); }

    // The display and the program's wait until both are quiet for a while: input reaches the
    // windows' handlers, requests are answered and the views kept meanwhile handled.
    void settle()
    {
        for (int pass = 0; pass < 8; ++pass) {
            for (int i = 0; i < 10; ++i)
                ui::serviceDisplay();
            core.process.wait();
        }
    }
    // Settles until the condition holds (a view kept during a request may come a pass later);
    // false when it never does.
    bool settleUntil(const std::function<bool()>& done)
    {
        for (int pass = 0; pass < 100; ++pass) {
            if (done())
                return true;
            settle();
        }
        return done();
    }
    void clickAt(int x, int y)
    {
        input::click(x, y);
        settle();
    }
    void click(const DumpBox& box) { clickAt(box.left + box.width / 2, box.top + box.height / 2); }
    // Clicks the gadget showing the text in the window of that title; false when there is none.
    bool click(const std::string& title, const std::string& text)
    {
        const auto box = findInDump(dump(), title, text);
        if (box)
            click(*box);
        return box.has_value();
    }
    void key(uint16_t rawKey, uint8_t latin1 = 0)
    {
        input::key(rawKey, latin1);
        settle();
    }
    void type(const std::string& latin1)
    {
        for (const char c : latin1)
            key(0x20, static_cast<uint8_t>(c));
    }

    // Clicks the integer field of the window, types the number over what it holds and commits it
    // with Return.
    void enterNumber(const std::string& title, const std::string& number)
    {
        const auto field = nthGadget(title, "integer.gadget", 0);
        ASSERT_TRUE(field) << windowDump(title);
        click(*field);
        for (int i = 0; i < 4; ++i)
            key(BACKSPACE_KEY);
        type(number);
        key(RETURN_KEY);
    }

    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    // The lines of the window of that title, up to the next window.
    std::string windowDump(const std::string& title) const { return windowOf(dump(), title); }
    // The screen box of the nth gadget line (from 0) of the window that holds the part.
    std::optional<DumpBox> nthGadget(const std::string& title, const std::string& part, size_t n) const
    {
        std::istringstream lines(windowDump(title));
        std::string line;
        std::getline(lines, line);
        const auto frame = boxOfLine(line);
        while (frame && std::getline(lines, line)) {
            if (line.find("gadget ") == std::string::npos || line.find(part) == std::string::npos || n-- > 0)
                continue;
            auto box = boxOfLine(line);
            if (box) {
                box->left += frame->left;
                box->top += frame->top;
            }
            return box;
        }
        return std::nullopt;
    }
    std::unique_ptr<display::BitMap> capture() const
    {
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        return backend->capture(*ui::detail::screenState(core.gui->getGameScreen()->getScreen())->surface);
    }

    Watchdog watchdog{60};
    std::unique_ptr<ServerScript> server;
    std::shared_ptr<DialogGameParts> parts = std::make_shared<DialogGameParts>();
    GuiCore core;
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
};

} // namespace test
