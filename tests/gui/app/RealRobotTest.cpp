// The real robot program with the real server: started by the set-up, without a shell, from a
// script path with a space and a quote, it joins the game, which then opens its view here.
#include "gui/app/GuiInterface.h"
#include "gui/app/NewCommand.h"
#include "gui/app/QuitLocalCommand.h"
#include "foundation/net/PortConnection.h"
#include "gui/dialogs/RobotPlayer.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/gui/app/ChosenDialogs.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

TEST(RealRobotTest, TheRobotOfAScriptPathWithASpaceAndAQuoteJoinsTheGame)
{
    Watchdog watchdog{60};
    ::setenv("ZEL_TCP_PORT", "0", 1);
    maptest::loadMapData();
    TemporaryDirectory folder;
    const std::string script = folder.path() + "/my robots/it's here.lua";
    std::filesystem::create_directories(folder.path() + "/my robots");
    std::filesystem::copy_file(ZEL_REFERENCE_SCRIPT, script);

    auto dialogs = std::make_shared<test::ChosenDialogs>();
    // The human plays the second side; the robot, started as the player dialog would, the first.
    dialogs->nation = GameDialogs::SECOND_SIDE;
    bool started = false;
    dialogs->duringNation = [&](GuiInterface& gui) { started = gui.startRobot(TeamId::TEAM_1, script); };
    test::GuiCore core;
    GuiInterface& gui = core.start(GuiInterface::Programs(), GameParts::standard(), dialogs);
    gui.setUpMode(GuiInterface::HOST_NETWORK_GAME);
    ASSERT_TRUE(gui.isConnected()) << "the real server started";
    NewCommand().execute(gui);
    EXPECT_TRUE(started);

    // The game starts once every nation has joined: the first turn, the Soviet Union's, shows in
    // the tool bar, and the robot's greeting in the chat.
    auto shows = [](const std::string& part) { return test::GuiDriver::dump().find(part) != std::string::npos; };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(shows("text=\"U.S.S.R.\"") && shows("text=\"Axis> Connected"))
           && std::chrono::steady_clock::now() < deadline)
        core.process.wait();
    EXPECT_TRUE(gui.isViewOpen());
    EXPECT_TRUE(shows("text=\"U.S.S.R.\"")) << test::GuiDriver::dump();
    EXPECT_TRUE(shows("text=\"Axis> Connected")) << test::GuiDriver::dump();
    ASSERT_EQ(gui.getRobots().size(), 1u);
    EXPECT_TRUE(gui.getRobots().front()->isReading());
    // The client started the server: it quits it on the way out, and the robot ends with it.
    core.gui.reset();
}

} // namespace

namespace {

// Quit asks the local server to quit; the client ends on its shutdown, and the server is gone.
TEST(RealServerTest, QuitEndsTheServerAndThenTheClient)
{
    Watchdog watchdog{60};
    ::setenv("ZEL_TCP_PORT", "0", 1);
    test::GuiCore core;
    GuiInterface& gui = core.start();
    gui.setUpMode(GuiInterface::SINGLE_PLAYER);
    ASSERT_TRUE(gui.isConnected()) << "the real server started";
    ASSERT_TRUE(PortConnection::portExists("Zel-Server"));
    QuitLocalCommand().execute(gui);
    gui.runMainLoop();
    EXPECT_TRUE(core.process.isDone()) << "the shutdown ended the client";
    // The client leaves the server's port on the way out; the server then ends.
    core.gui.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (PortConnection::portExists("Zel-Server") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(PortConnection::portExists("Zel-Server")) << "the server ended too";
}

} // namespace
