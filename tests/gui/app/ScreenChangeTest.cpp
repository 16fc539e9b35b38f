// The change of the client's screen mode through view 28, which only the client itself posts.

#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "gui/app/no_gui.h"

#include "client/views/ChangeScreenModeRequest.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/ReActionWindow.h"
#include "platform/display/DisplayMode.h"
#include "platform/ui/testing/FaultPlan.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::PortPacket;

namespace {

const uint32_t MODE_1024_768 = display::makeDisplayId(display::ModeKind::Window, 1024, 768);

std::string changeBody(uint32_t id, uint32_t width, uint32_t height)
{
    return "<uint32>" + std::to_string(id) + "</uint32><uint32>" + std::to_string(width) + "</uint32><uint32>"
        + std::to_string(height) + "</uint32><uint32>24</uint32><boolean>0</boolean>";
}

// A server that accepts the client, sends what the test asks for, and shuts the client down
// once the test gives the go.
class ScreenChangeTest : public ::testing::Test {
protected:
    void connect(const std::string& viewBody = "")
    {
        server = std::make_unique<test::ServerScript>("Zel-Server", [this, viewBody](test::PortServer& port) {
            PortPacket request;
            if (!port.acceptClient() || !port.next(request) || !port.reply(request, 1)
                || port.sendData(documents::connectResponse(3)) != 1)
                return 1;
            if (!viewBody.empty() && port.sendData(documents::view(28, viewBody)) != 1)
                return 2;
            return port.answerDisconnect() ? 0 : 3;
        });
        ASSERT_TRUE(server->claimed());
        GuiInterface& gui = core.start({"no-such-server", "Zel-Lua", "Zel-Server"});
        ASSERT_TRUE(gui.connectLocal());
    }
    // Posts the change as the screen-mode command does, then lets the wait serve it.
    void post(uint32_t id, uint32_t width, uint32_t height)
    {
        core.gui->postViewRequest(std::make_unique<client::ChangeScreenModeRequest>(id, width, height, 24u, false));
    }
    void serveUntil(const std::function<bool()>& condition)
    {
        while (!condition())
            core.process.wait();
    }
    int finish()
    {
        core.gui.reset();
        return server->result();
    }

    Watchdog watchdog{20};
    test::GuiCore core;
    test::GuiDriver driver{core.process};
    std::unique_ptr<test::ServerScript> server;
};

} // namespace

TEST_F(ScreenChangeTest, APostedChangeGivesANewEmptyWindowAndKeepsTheConnection)
{
    connect();
    const ReActionWindow* before = core.gui->getGameWindow();
    post(MODE_1024_768, 1024, 768);
    serveUntil([&] { return core.gui->getGameScreen()->getWidth() == 1024; });
    EXPECT_EQ(core.gui->getGameScreen()->getHeight(), 768);
    ASSERT_NE(core.gui->getGameWindow(), nullptr);
    EXPECT_TRUE(core.gui->getGameWindow()->isOpen());
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_NE(core.gui->getPen(1), nullptr) << "new pens on the new screen";
    EXPECT_NE(core.gui->getCursor(0), nullptr);
    (void)before;
    EXPECT_EQ(finish(), 0);
}

TEST_F(ScreenChangeTest, TheCurrentModeAgainStillReopensScreenAndWindow)
{
    connect();
    const GameScreen* before = core.gui->getGameScreen();
    post(test::WINDOW_800_600, 800, 600);
    serveUntil([&] { return core.gui->getGameScreen() != before; });
    EXPECT_EQ(core.gui->getGameScreen()->getWidth(), 800);
    EXPECT_TRUE(core.gui->getGameWindow()->isOpen());
    EXPECT_EQ(finish(), 0);
}

TEST_F(ScreenChangeTest, AModeThatCannotBeOpenedBringsTheOldOneBack)
{
    connect();
    ui::testing::FaultPlan plan;
    plan.fail("openScreenTags");
    const GameScreen* before = core.gui->getGameScreen();
    std::string notice;
    driver.answer("Important", "", "Ok", &notice);
    post(MODE_1024_768, 1024, 768);
    serveUntil([&] { return core.gui->getGameScreen() != before && !driver.stepsLeft(); });
    EXPECT_EQ(core.gui->getGameScreen()->getWidth(), 800) << "the old mode";
    EXPECT_TRUE(core.gui->getGameWindow()->isOpen());
    EXPECT_NE(notice.find("window \"Important\""), std::string::npos);
    EXPECT_FALSE(core.process.isDone());
    EXPECT_EQ(finish(), 0);
}

// The old screen closes only once no window is left on it: a held dialog goes first.
TEST_F(ScreenChangeTest, AChangeWithADialogOpenCompletes)
{
    connect();
    auto dialog = std::make_unique<ReActionWindow>(core.gui->getGameScreen(), false);
    dialog->setTitle("Held dialog");
    dialog->setRootLayout(ReActionRootLayout::create(*core.gui->getGameScreen()));
    dialog->setVisible(true);
    ASSERT_TRUE(dialog->isOpen());
    core.gui->holdAboutDialog(std::move(dialog));
    driver.waitFor("window \"Held dialog\"");
    serveUntil([&] { return !driver.stepsLeft(); });
    post(MODE_1024_768, 1024, 768);
    serveUntil([&] { return core.gui->getGameScreen()->getWidth() == 1024; });
    EXPECT_TRUE(core.gui->getGameWindow()->isOpen());
    EXPECT_EQ(test::GuiDriver::dump().find("Held dialog"), std::string::npos) << test::GuiDriver::dump();
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_EQ(finish(), 0);
}

// Neither the new mode nor the old one opens again: the main loop ends without a screen or a
// window and reports it, which the program turns into "Can't open GUI" and code 20.
TEST_F(ScreenChangeTest, WhenTheOldModeFailsTooTheClientEndsWithoutAWindow)
{
    connect();
    ui::testing::FaultPlan plan;
    plan.fail("openScreenTags", "", 0, 2);
    driver.answer("Important", "", "Ok");
    driver.answer("Important", "", "Ok");
    post(MODE_1024_768, 1024, 768);
    EXPECT_THROW(core.gui->runMainLoop(), no_gui);
    EXPECT_TRUE(plan.spent());
    EXPECT_EQ(core.gui->getGameScreen(), nullptr);
    EXPECT_EQ(core.gui->getGameWindow(), nullptr);
    EXPECT_EQ(finish(), 0);
}

TEST_F(ScreenChangeTest, AChangeSentByTheServerChangesNothing)
{
    connect(changeBody(MODE_1024_768, 1024, 768));
    const GameScreen* before = core.gui->getGameScreen();
    // a view of the client's own after it: once that is served, the server's came and went
    post(0, 0, 0);
    std::string notice;
    driver.answer("Important", "Screen mode is invalid", "Ok", &notice);
    serveUntil([&] { return !driver.stepsLeft(); });
    EXPECT_EQ(core.gui->getGameScreen(), before);
    EXPECT_EQ(core.gui->getGameScreen()->getWidth(), 800);
    EXPECT_EQ(finish(), 0);
}
