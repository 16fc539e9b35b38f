/*
 * Checks which sides the nation dialog offers, what its run returns for each button, and what its
 * two callers do when the server refuses the join. The plain tests need only a started client,
 * while the caller tests also run a scripted server that checks the requested nations. Driver
 * steps are queued before the dialog runs, and the server's result is read after the client has
 * gone.
 */
#include "gui/dialogs/NationDialog.h"

#include "gui/app/JoinRemoteGameCommand.h"
#include "gui/app/SetUpNewGame.h"
#include "tests/support/ServerScript.h"
#include "tests/gui/dialogs/DialogCore.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NationDialogTest : public test::DialogCore {
protected:
    // Starting here gives every test a ready core.gui before its body builds a dialog.
    NationDialogTest() { start(); }
};

TEST_F(NationDialogTest, TheHostIsOfferedBothTeamsAndAJoiningClientOneOfThem)
{
    struct Case {
        int32_t mode;
        std::vector<std::string> texts;
    };
    // Mode 1 offers "Both" as a third button, mode 2 leaves it out.
    const Case cases[] = {
        {1, {"Choose your nations", "Axis", "Allies", "Both"}},
        {2, {"Choose your nations", "Axis", "Allies"}},
    };
    for (const Case& c : cases) {
        NationDialog dialog(*core.gui, c.mode);
        std::vector<std::string> texts;
        driver.waitFor("window \"Choose Nations\"");
        driver.during([&] {
            texts = textsOf("Choose Nations");
            // The golden picture holds the form with three buttons, so only that mode is compared.
            if (c.mode == 1)
                test::expectMatchesGolden(*capture(), "nation-dialog");
        });
        driver.click("Choose Nations", "Axis");
        EXPECT_EQ(dialog.run(), NationDialog::AXIS);
        EXPECT_EQ(texts, c.texts) << c.mode;
    }
}

TEST_F(NationDialogTest, EachButtonGivesItsCommand)
{
    struct Case {
        const char* button;
        int32_t choice;
    };
    const Case cases[] = {{"Axis", 1}, {"Allies", 2}, {"Both", 3}};
    for (const Case& c : cases) {
        NationDialog dialog(*core.gui, NationDialog::WITH_BOTH);
        driver.click("Choose Nations", c.button);
        EXPECT_EQ(dialog.run(), c.choice) << c.button;
        EXPECT_FALSE(dialog.isOpen());
    }
}

// The server's side: the handshake, then one join of exactly those nations, refused, then the
// client's disconnect.
int refuseJoin(test::PortServer& port, const std::string& nations)
{
    // The result names the stage that failed: 1 the handshake, 2 the join or its refusal, 3 the
    // disconnect, and 0 when all went as scripted.
    platform::PortPacket message;
    if (!port.acceptClient() || !port.next(message) || !port.reply(message, 1)
        || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    // The nations are compared as one text, so a join with the right nations in another order
    // fails too.
    if (!port.next(message) || port.document().find("<Id>61</Id>") == std::string::npos
        || test::nationsIn(port.document()) != nations
        || !port.reply(message, 1) || port.sendData(documents::response(61, false)) != 1)
        return 2;
    return port.answerDisconnect() ? 0 : 3;
}

std::string nationElements(std::initializer_list<uint32_t> ids)
{
    // The ids 4, 5, 6 become three elements in just that order, joined without separators, to
    // match the text taken from the join request.
    std::string text;
    for (const uint32_t id : ids)
        text += "<NationId>" + std::to_string(id) + "</NationId>";
    return text;
}

// The callers of the dialog, with the join the side chosen asks for refused by the server.
class NationCallersTest : public test::DialogCore {
protected:
    void connect(const std::string& nations)
    {
        server = std::make_unique<test::ServerScript>(
            "Zel-Server", [nations](test::PortServer& port) { return refuseJoin(port, nations); });
        // The server must hold its port name before the client starts and looks for it.
        ASSERT_TRUE(server->claimed());
        start({"no-such-server", "Zel-Lua", "Zel-Server"});
        core.gui->setUpMode(GuiInterface::HOST_NETWORK_GAME);
        ASSERT_TRUE(core.gui->isConnected());
    }
    int disconnect()
    {
        // Destroying the gui makes the client disconnect, which the script waits for as its last
        // stage, so the result is read only afterwards.
        core.gui.reset();
        return server->result();
    }
    std::unique_ptr<test::ServerScript> server;
};

TEST_F(NationCallersTest, TheSetUpWithTheJoinRefusedFailsWithoutANotice)
{
    // "Both" must ask for all five nations in one join, the Axis ones (1, 2) before the Allied
    // ones (4, 5, 6).
    connect(nationElements({1, 2, 4, 5, 6}));
    driver.click("Choose Nations", "Both");
    // Any notice is seen and answered, until the set-up has returned.
    bool noticed = false;
    // Keeps the watching step below alive: it reports itself finished only once this is true, so a
    // notice coming at any time during the set-up is caught and cannot block it.
    bool returned = false;
    driver.step([&] {
        if (test::hasWindow(dump(), "Important")) {
            noticed = true;
            driver.click("Important", "Ok");
        }
        return returned;
    }, "the dialogs' return");
    EXPECT_FALSE(setUpNewGame(*core.gui));
    returned = true;
    // The step is still queued when the set-up returns. Waiting on the process lets it run once
    // more, see the flag and finish before its captured locals go out of scope.
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_FALSE(noticed);
    EXPECT_EQ(disconnect(), 0);
}

TEST_F(NationCallersTest, TheJoinCommandWithTheJoinRefusedSaysSo)
{
    connect(nationElements({4, 5, 6}));
    driver.click("Choose Nations", "Allies");
    std::string shown;
    // Unlike the set-up above, the command must tell the user, so here the notice is expected and
    // its text kept.
    driver.answer("Important", "Can't join game server", "Ok", &shown);
    JoinRemoteGameCommand().execute(*core.gui);
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(disconnect(), 0);
}

// Last: the process stays done for the rest of the test.
TEST_F(NationDialogTest, AProgramEndingMeanwhileChoosesNobody)
{
    NationDialog dialog(*core.gui, NationDialog::WITH_BOTH);
    driver.waitFor("window \"Choose Nations\"");
    // No button is pressed: ending the process is what makes the run return, with no side chosen.
    driver.during([&] { core.process.setDone(); });
    EXPECT_EQ(dialog.run(), NationDialog::NO_CHOICE);
    EXPECT_FALSE(dialog.isOpen());
}

} // namespace
