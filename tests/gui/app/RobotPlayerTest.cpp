/*
 * Starts robots through GuiInterface and follows their output from the pipe to the chat list. A
 * small test program takes the robot's place and writes the bytes that script() stored in a file.
 * Nothing is read until core.process.wait() runs, so tests can arrange things between a start and
 * the first wait. The chat exists only after openView(), and output read earlier is lost.
 * chatText() reads the list back from the screen, and openPipes() compares the process's
 * descriptors before and after.
 */
#include "gui/dialogs/RobotPlayer.h"

#include "gui/app/GameWindow.h"
#include "gui/app/GuiInterface.h"
#include "platform/ui/boopsi/ExecList.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ListBrowserGadget.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/WindowDump.h"
#include "gui/map/GameScreen.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/GuiCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The chat list's lines, "|" between two; "(no chat list)" while no game view shows one.
std::string chatText(GuiInterface& gui)
{
    std::istringstream lines(ui::testing::dumpWindows(gui.getGameScreen()->getScreen()));
    std::string line;
    while (std::getline(lines, line))
        if (line.find("listbrowser.gadget") != std::string::npos)
            break;
    const auto id = line.find(" id=");
    // Tests also call this before openView(), when there is no list to look up.
    if (id == std::string::npos)
        return "(no chat list)";
    uintptr_t window = 0;
    ui::getAttr(ui::WINDOW_Window, gui.getGameWindow()->getObject(), &window);
    // Skips the four characters of " id=" and converts the digits behind them; stoi stops at the
    // first character that is no digit.
    ui::Object* list = ui::testing::findGadget(reinterpret_cast<ui::Window*>(window),
                                               static_cast<uint16_t>(std::stoi(line.substr(id + 4))));
    uintptr_t labels = 0;
    ui::getAttr(ui::LISTBROWSER_Labels, list, &labels);
    std::string text;
    for (ui::Node* node = ui::getHead(reinterpret_cast<ui::List*>(labels)); node; node = ui::getSucc(node))
        text += (text.empty() ? "" : "|") + std::string(ui::listBrowserNodeText(node));
    return text;
}

// The pipe descriptors the process has open.
std::set<int> openPipes()
{
    std::set<int> pipes;
    // Each entry is a link named after its descriptor; for a pipe the target reads like
    // "pipe:[1234]".
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that is gone before its link is read is skipped instead
        // of throwing.
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error).string();
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        if (!error && target.rfind("pipe:", 0) == 0)
            pipes.insert(std::stoi(entry.path().filename().string()));
    }
    return pipes;
}

class RobotPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        maptest::loadMapData();
        GuiInterface::Programs programs;
        programs.robot = ZEL_ROBOT_STAND_IN;
        core.start(programs);
    }
    GuiInterface& gui() { return *core.gui; }
    // The cast to a reference throws std::bad_cast if the part is no GameWindow, so a wrong part
    // cannot pass unnoticed.
    void openView() { dynamic_cast<GameWindow&>(*gui().getGameWindowPart()).openView(maptest::openView(maptest::standardTerritories())); }
    // A script whose "robot" writes these bytes.
    std::string script(const std::string& bytes, const std::string& name = "robot.lua")
    {
        // The name may contain a subfolder, which must exist already: ofstream creates none.
        const std::string path = folder.path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a robot is started on it. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Serves the wait until the chat shows the text, at most a few seconds; then a little longer,
    // so that a line too many would show too.
    bool serveUntilChat(const std::string& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (chatText(gui()) != expected && std::chrono::steady_clock::now() < deadline)
            core.process.wait();
        serveFor(std::chrono::milliseconds(300));
        // Read again after the extra time: the chat must still equal the expected text, so a
        // surplus line gives false.
        return chatText(gui()) == expected;
    }
    void serveFor(std::chrono::milliseconds time)
    {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline)
            core.process.wait();
    }

    // Members are destroyed in reverse order: core goes first, then the folder with the scripts,
    // and the watchdog covers both.
    Watchdog watchdog;
    TemporaryDirectory folder;
    test::GuiCore core;
};

} // namespace

struct RobotOutput {
    const char* what;
    uint32_t side;
    std::string bytes;
    // Only what this case adds to the chat, not the whole list.
    std::string chat;
};

TEST_F(RobotPlayerTest, EachReadOfARobotsOutputIsOneChatLineBehindItsSide)
{
    const std::string waiting(1500, 'x');
    const std::vector<RobotOutput> cases = {
        {"a line", 2, "hello\n", "Allies> hello"},
        {"the first side", 1, "hi\n", "Axis> hi"},
        {"a carriage return stays", 2, "a\r\n", "Allies> a\r"},
        {"two lines in one write stay one", 2, "a\nb\n", "Allies> a\nb"},
        {"1,500 bytes: 1,024, then 476", 2, waiting,
         "Allies> " + waiting.substr(0, 1024) + "|Allies> " + waiting.substr(1024)},
        {"a side of neither team", 3, "x\n", "> x"},
        {"only the last line feed goes", 1, "x\n\n", "Axis> x\n"},
    };
    // Must come before the first robot, or its output would be read and dropped.
    openView();
    std::string shown = chatText(gui());
    for (const RobotOutput& output : cases) {
        SCOPED_TRACE(output.what);
        // Each case overwrites robot.lua. That does not disturb the robot before, whose output has
        // already arrived in the chat.
        EXPECT_TRUE(gui().startRobot(TeamId(output.side), script(output.bytes)));
        // Expected text accumulates: starting from an empty chat, the second case waits for
        // "Allies> hello|Axis> hi".
        shown += (shown.empty() ? "" : "|") + output.chat;
        // the next cases build on this one's line
        ASSERT_TRUE(serveUntilChat(shown)) << "waited for the chat " << shown << " and nothing after it; it shows "
                                           << chatText(gui());
        shown = chatText(gui());
    }
}

TEST_F(RobotPlayerTest, TheChatLineIsTheSideThePromptAndTheBytesLessOneLineFeed)
{
    EXPECT_EQ(RobotPlayer::chatLine("Axis", "hi\n"), "Axis> hi");
    // The only byte is the line feed that gets removed, so just the prompt is left behind an empty
    // side.
    EXPECT_EQ(RobotPlayer::chatLine("", "\n"), "> ");
    EXPECT_EQ(RobotPlayer::chatLine("Allies", "a\r\n"), "Allies> a\r");
}

TEST_F(RobotPlayerTest, OutputWhileNoViewIsOpenIsReadAndDropped)
{
    const std::string before = chatText(gui());
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_2, script("early\n")));
    // Gives the robot time to write and the client time to read while there is no chat to show the
    // line in.
    serveFor(std::chrono::milliseconds(500));
    openView();
    const std::string opened = chatText(gui());
    // Had the line been kept for the view, it would turn up during this wait.
    serveFor(std::chrono::milliseconds(300));
    EXPECT_EQ(chatText(gui()), opened) << "nothing was kept for later";
    EXPECT_EQ(opened.find("early"), std::string::npos) << opened;
}

TEST_F(RobotPlayerTest, AFailingReadDropsThatRobotAndTheClientGoesOn)
{
    openView();
    const std::set<int> before = openPipes();
    // No wait runs between this start and the dup2 below, so the robot's line is still unread when
    // its pipe is replaced.
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_1, script("never shown\n")));
    std::vector<int> opened;
    for (const int descriptor : openPipes())
        if (!before.count(descriptor))
            opened.push_back(descriptor);
    // An ASSERT, because opened.front() below needs an element and must be the right descriptor.
    ASSERT_EQ(opened.size(), 1u) << "the robot's reading end";
    // A directory in place of the pipe: ready to read, and every read fails.
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    // Puts the directory under the pipe's own number, so the client keeps using that number
    // without noticing. The duplicate stays open when the original is closed.
    ASSERT_EQ(::dup2(directory, opened.front()), opened.front());
    ::close(directory);

    testing::internal::CaptureStderr();
    serveFor(std::chrono::milliseconds(300));
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gui().getRobots().size(), 1u);
    // The failed robot stays in the list and only stops reading.
    EXPECT_FALSE(gui().getRobots().front()->isReading());
    EXPECT_NE(errors.find("Robot of side 1"), std::string::npos) << errors;
    // The first and the last match coincide only if the text occurs once. A robot that went on
    // reading would report the failure again during the 300 ms.
    EXPECT_EQ(errors.find("Robot of side 1"), errors.rfind("Robot of side 1")) << "told once: " << errors;

    // A later robot must still be served, and the exact chat text also proves that "never shown"
    // did not get in.
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_2, script("still here\n", "second.lua")));
    EXPECT_TRUE(serveUntilChat("Allies> still here")) << chatText(gui());
}

TEST_F(RobotPlayerTest, ARobotThatCannotStartGivesFalseAndStaysInTheList)
{
    const std::string lua = script("x\n");
    EXPECT_FALSE(gui().startRobot(TeamId::TEAM_1, folder.path())) << "a folder is no script";
    EXPECT_FALSE(gui().startRobot(TeamId::TEAM_1, folder.path() + "/missing.lua"));
    // Both failed starts are counted, since a robot is listed even when it cannot start.
    EXPECT_EQ(gui().getRobots().size(), 2u);
    GuiInterface::Programs programs;
    programs.robot = "no-such-robot";
    // The old client goes before the new one starts; the new list begins empty, so the count below
    // is 1 and not 3.
    core.gui.reset();
    core.start(programs);
    // The script is a good one here, so the failure can only come from the program's name.
    EXPECT_FALSE(gui().startRobot(TeamId::TEAM_2, lua));
    EXPECT_EQ(gui().getRobots().size(), 1u);
    gui().clearRobots();
    EXPECT_TRUE(gui().getRobots().empty());
}

// The path goes to the program as one argument: spaces and quotes are only characters of it.
TEST_F(RobotPlayerTest, AScriptPathWithSpacesAndQuotesIsOneArgument)
{
    openView();
    // The subfolder has to exist before script() opens a file in it.
    std::filesystem::create_directories(folder.path() + "/my robots");
    // A shell would split this path at the spaces and the semicolon and try to run $(x); the chat
    // line appears only if the path arrives unchanged.
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_1, script("it's me\n", "my robots/it's \"here\"; $(x).lua")));
    EXPECT_TRUE(serveUntilChat("Axis> it's me")) << chatText(gui());
}

TEST_F(RobotPlayerTest, ClearingTheRobotsEmptiesTheListAndClosesTheirPipes)
{
    openView();
    const std::set<int> before = openPipes();
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_1, script("x\n")));
    ASSERT_TRUE(gui().startRobot(TeamId::TEAM_2, script("y\n", "second.lua")));
    // One more descriptor for each robot: the client holds the reading end and keeps no writing
    // end open.
    EXPECT_EQ(openPipes().size(), before.size() + 2);
    gui().clearRobots();
    EXPECT_TRUE(gui().getRobots().empty());
    // Compares the descriptor numbers themselves, not just how many there are.
    EXPECT_EQ(openPipes(), before);
    serveFor(std::chrono::milliseconds(300));
    // Each chat line contains "> ", even one without a side name, so its absence shows that
    // neither robot's output got in.
    EXPECT_EQ(chatText(gui()).find("> "), std::string::npos) << "nobody reads them now";
}
