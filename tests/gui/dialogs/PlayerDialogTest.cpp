#include "gui/dialogs/PlayerDialog.h"

#include "tests/gui/dialogs/DialogCore.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::PortPacket;

namespace {

const std::string TITLE = "Configure Players";

std::string nations(std::initializer_list<uint32_t> ids)
{
    std::string text;
    for (const uint32_t id : ids)
        text += "<NationId>" + std::to_string(id) + "</NationId>";
    return text;
}

// The server's side: the handshake, then one join whose nations must be those given (none: no
// join at all), answered as the server decides, then the client's disconnect.
int serve(test::PortServer& port, const std::string& joined, bool accept)
{
    PortPacket message;
    if (!port.acceptClient() || !port.next(message) || !port.reply(message, 1)
        || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    if (!joined.empty()
        && (!port.next(message) || port.document().find("<Id>61</Id>") == std::string::npos
            || port.document().find(joined) == std::string::npos || !port.reply(message, 1)
            || port.sendData(documents::response(61, accept)) != 1))
        return 2;
    return port.next(message) && message.command == platform::PORT_DISCONNECT && port.reply(message, 1) ? 0 : 3;
}

class PlayerDialogTest : public test::DialogCore {
protected:
    void connect(const std::string& joined = "", bool accept = true)
    {
        server = std::make_unique<test::ServerScript>(
            "Zel-Server", [joined, accept](test::PortServer& port) { return serve(port, joined, accept); });
        ASSERT_TRUE(server->claimed());
        start({"no-such-server", "Zel-Lua", "Zel-Server"});
        core.gui->setUpMode(GuiInterface::SINGLE_PLAYER);
        ASSERT_TRUE(core.gui->isConnected());
    }
    int disconnect()
    {
        dialog.reset();
        core.gui.reset();
        return server->result();
    }
    // Picks the entry of the chooser labelled with the nation.
    void choose(const std::string& nation, const std::string& entry)
    {
        driver.click(TITLE, nation);
        driver.step([this, entry] {
            const auto box = test::findInDump(dump(), "", entry);
            if (box)
                driver.clickAt(box->left + box->width / 2, box->top + box->height / 2);
            return box.has_value();
        });
    }
    std::unique_ptr<PlayerDialog> dialog;
    std::unique_ptr<test::ServerScript> server;
};

TEST_F(PlayerDialogTest, AllHumanPlayJoinsEveryNationInItsOrder)
{
    connect(nations({1, 2, 6, 4, 5}));
    dialog = std::make_unique<PlayerDialog>(*core.gui);
    std::string shown;
    driver.waitFor("window \"" + TITLE + "\"");
    driver.during([&] { shown = dump(); });
    driver.click(TITLE, "Play");
    EXPECT_EQ(dialog->run(), PlayerDialog::PLAY);
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_TRUE(core.gui->getRobots().empty());
    EXPECT_EQ(disconnect(), 0);
}

TEST_F(PlayerDialogTest, CancelGivesUpWithNothingSent)
{
    connect();
    dialog = std::make_unique<PlayerDialog>(*core.gui);
    driver.click(TITLE, "Cancel");
    EXPECT_EQ(dialog->run(), PlayerDialog::CANCEL);
    EXPECT_EQ(disconnect(), 0);
}

TEST_F(PlayerDialogTest, TheDialogLooksAsItsGolden)
{
    connect();
    dialog = std::make_unique<PlayerDialog>(*core.gui);
    driver.waitFor("window \"" + TITLE + "\"");
    driver.during([&] { test::expectMatchesGolden(*capture(), "player-dialog"); });
    driver.click(TITLE, "Cancel");
    dialog->run();
    EXPECT_EQ(disconnect(), 0);
}

} // namespace
