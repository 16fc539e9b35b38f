#include "gui/dialogs/PlayerDialog.h"

#include "tests/gui/dialogs/DialogCore.h"
#include "tests/support/GoldenImage.h"
#include "foundation/ids/NationId.h"
#include "gui/app/GameWindow.h"
#include "gui/app/SetUpNewGame.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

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

// What the scripted server expects after the handshake: one join whose nations must be those
// given (none: no join at all), answered as it decides, then, when asked for, the leave; then the
// client's disconnect. With a robot folder, no robot may have started when the join comes.
struct Script {
    std::string joined;
    bool accept = true;
    bool leave = false;
    std::string robots{};
    // Written once the server has answered its last request.
    std::string done{};
};

bool noRobotYet(const std::string& folder)
{
    return folder.empty() || std::filesystem::is_empty(folder);
}

int serve(test::PortServer& port, const Script& script)
{
    PortPacket message;
    if (!port.acceptClient() || !port.next(message) || !port.reply(message, 1)
        || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    if (!script.joined.empty()
        && (!port.next(message) || port.document().find("<Id>61</Id>") == std::string::npos
            || test::nationsIn(port.document()) != script.joined || !port.reply(message, 1)))
        return 2;
    if (!script.joined.empty() && !noRobotYet(script.robots))
        return 4;
    if (!script.joined.empty() && port.sendData(documents::response(61, script.accept)) != 1)
        return 2;
    if (script.leave
        && (!port.next(message) || port.document().find("<Id>62</Id>") == std::string::npos || !port.reply(message, 1)
            || port.sendData(documents::response(62, true)) != 1))
        return 5;
    if (!script.done.empty())
        std::ofstream(script.done) << "done";
    return port.answerDisconnect() ? 0 : 3;
}

class PlayerDialogTest : public test::DialogCore {
protected:
    void connect(const std::string& joined = "", bool accept = true) { connect(Script{joined, accept}); }
    void connect(const Script& script, const std::string& robot = "Zel-Lua")
    {
        server = std::make_unique<test::ServerScript>("Zel-Server",
                                                      [script](test::PortServer& port) { return serve(port, script); });
        ASSERT_TRUE(server->claimed());
        start({"no-such-server", robot, "Zel-Server"});
        core.gui->setUpMode(GuiInterface::SINGLE_PLAYER);
        ASSERT_TRUE(core.gui->isConnected());
    }
    int disconnect()
    {
        dialog.reset();
        core.gui.reset();
        return server->result();
    }
    // Picks the entry of the chooser labelled with the nation: a click opens its pop-up list
    // below it, in rows of the screen font's height and 2 pixels above and below, and a click
    // on the entry's row picks it.
    void choose(const std::string& nation, PlayerDialog::Player entry)
    {
        auto chooser = std::make_shared<test::DumpBox>();
        clickGadget([nation, chooser](const std::vector<std::string>& lines, size_t at, const test::DumpBox& box) {
            *chooser = box;
            return lines[at].find("chooser.gadget") != std::string::npos && at + 1 < lines.size()
                && lines[at + 1].find("label.image ") != std::string::npos
                && lines[at + 1].find(" text=\"" + nation + "\"") != std::string::npos;
        });
        driver.during([this, chooser, entry] {
            const int row = core.gui->getGameScreen()->getScreen()->Font->ta_YSize + 4;
            driver.clickAt(chooser->left + chooser->width / 2,
                           chooser->top + chooser->height + 1 + row * static_cast<int>(entry) + row / 2);
        });
    }
    // Clicks the first gadget of the dialog's window whose dump line (among all the lines)
    // the test picks.
    void clickGadget(std::function<bool(const std::vector<std::string>&, size_t, const test::DumpBox&)> picks)
    {
        driver.step([this, picks] {
            std::vector<std::string> lines;
            std::istringstream all(dump());
            for (std::string line; std::getline(all, line);)
                lines.push_back(line);
            std::optional<test::DumpBox> window;
            for (size_t at = 0; at < lines.size(); ++at) {
                if (lines[at].rfind("window ", 0) == 0)
                    window = lines[at].rfind("window \"" + TITLE + "\"", 0) == 0 ? test::boxOfLine(lines[at]) : std::nullopt;
                else if (window && lines[at].find("gadget ") != std::string::npos) {
                    auto box = test::boxOfLine(lines[at]);
                    if (!box)
                        continue;
                    box->left += window->left;
                    box->top += window->top;
                    if (!picks(lines, at, *box))
                        continue;
                    driver.clickAt(box->left + box->width / 2, box->top + box->height / 2);
                    return true;
                }
            }
            return false;
        }, "the gadget of the window \"Configure Players\" to click");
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
    // every nation starts as a human player
    std::vector<std::string> players;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);)
        if (const auto text = line.find(" text=\""); line.find("chooser.gadget") != std::string::npos && text != std::string::npos)
            players.push_back(line.substr(text + 7, line.rfind('"') - text - 7));
    EXPECT_EQ(players, std::vector<std::string>(5, "Human")) << shown;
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

TEST_F(PlayerDialogTest, TheProgramEndingAfterAFailedPlayIsNoSetUp)
{
    connect();
    choose("Japan", PlayerDialog::ROBOT);
    driver.click(TITLE, "Play");
    driver.answer("Important", "Choose a robot script for the Axis.", "Ok");
    driver.during([this] { core.process.setDone(); });
    EXPECT_FALSE(setUpNewGame(*core.gui)) << "the set-up reports failure";
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(test::hasWindow(dump(), TITLE));
    EXPECT_EQ(disconnect(), 0) << "nothing joined";
}

// The robot programs a "Play" starts: a stand-in that writes down its arguments and waits until
// it is ended; the scripts lie in a folder of the test's own.
class PlayerRobotTest : public PlayerDialogTest {
protected:
    PlayerRobotTest() { ::setenv("ZEL_TEST_ROBOT_RECORD", robots.path().c_str(), 1); }
    ~PlayerRobotTest() override
    {
        dialog.reset();
        core.gui.reset();
        // Whatever a failed check left running goes with the test: only the test's own children
        // still running, never a process id that has been given back.
        for (const auto& entry : started()) {
            if (::waitpid(entry.first, nullptr, WNOHANG) == 0) {
                ::kill(entry.first, SIGKILL);
                ::waitpid(entry.first, nullptr, 0);
            }
        }
        ::unsetenv("ZEL_TEST_ROBOT_RECORD");
        ::sigprocmask(SIG_SETMASK, &m_mask, nullptr);
    }
    // The robots started from now on are asked to end only once they have written down their
    // arguments, however soon the client ends them: they start with SIGTERM blocked and unblock
    // it when ready.
    void holdEndingsOfRobots()
    {
        sigset_t terminate;
        sigemptyset(&terminate);
        sigaddset(&terminate, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &terminate, &m_mask);
    }
    std::string script(const std::string& name, bool exists = true)
    {
        const std::string path = scripts.path() + "/" + name;
        if (exists)
            std::ofstream(path) << "-- a robot\n";
        return path;
    }
    // The robots started, by process id: their arguments, the program's name first.
    std::map<pid_t, std::vector<std::string>> started() const
    {
        std::map<pid_t, std::vector<std::string>> robotsSeen;
        for (const auto& entry : std::filesystem::directory_iterator(robots.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream file(entry.path());
            auto& arguments = robotsSeen[static_cast<pid_t>(std::stoi(name))];
            for (std::string line; std::getline(file, line);)
                arguments.push_back(line);
        }
        return robotsSeen;
    }
    bool ended(pid_t pid) const { return std::filesystem::exists(robots.path() + "/" + std::to_string(pid) + ".ended"); }
    // Waits (in real time, the programs being apart) until the test holds.
    static bool eventually(const std::function<bool()>& holds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!holds() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return holds();
    }
    // Chooses the side's robot script through its requester, typed as a full path.
    void chooseScript(size_t side, const std::string& path)
    {
        // The getfile gadget's second button opens the requester.
        clickGadget([side](const std::vector<std::string>& lines, size_t at, const test::DumpBox&) {
            const auto isGetFile = [](const std::string& line) { return line.find("getfile.gadget") != std::string::npos; };
            if (at < 2 || !isGetFile(lines[at - 2]))
                return false;
            return static_cast<size_t>(std::count_if(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at - 2),
                                                     isGetFile))
                == side;
        });
        driver.waitFor("text=\"Parent\"");
        driver.type(path);
        driver.click("", "OK");
        driver.step([this] { return dump().find("text=\"Parent\"") == std::string::npos; }, "the window \"Parent\" to close");
    }
    // Waits until the server has answered its last request and the client has taken the answer.
    void afterTheServer()
    {
        driver.step([this] { return std::filesystem::exists(serverDone()) && !core.gui->isBusy(); }, "the server's last answer taken");
    }
    std::string serverDone() const { return scripts.path() + "/served"; }

    TemporaryDirectory robots;
    TemporaryDirectory scripts;

private:
    sigset_t m_mask{};
};

// One "Play": the nations made robots, the scripts (file names in the test's folder; the missing
// one is never made), what the server sees and what is left.
struct PlayRow {
    const char* name;
    std::vector<std::string> robotNations;
    std::string axisScript;
    std::string alliesScript;
    Script server;
    // The scripts of the robots left running, by file name; the robots ended again.
    std::vector<std::string> running;
    size_t endedAgain = 0;
    bool closed = true;
    std::string notice{};
};

void PrintTo(const PlayRow& row, std::ostream* out)
{
    *out << row.name;
}

const std::string MISSING = "missing.lua";

const PlayRow PLAY_ROWS[] = {
    {"JapansRobotWithASpaceInItsPath", {"Japan"}, "a b.lua", "", {nations({1, 6, 4, 5})}, {"a b.lua"}},
    {"BothAxisRobotsAreOneProgram", {"Germany", "Japan"}, "axis.lua", "", {nations({6, 4, 5})}, {"axis.lua"}},
    {"AShellsWordsInThePathStayOneArgument", {"Japan"}, "x;$(touch y).lua", "", {nations({1, 6, 4, 5})},
     {"x;$(touch y).lua"}},
    {"TheAlliesRobotStartsOnlyAfterTheHumansJoined", {"U.S.S.R.", "U.K.", "U.S.A."}, "", "allies.lua",
     {nations({1, 2})}, {"allies.lua"}},
    {"AllRobotsIsRefused", {"Germany", "Japan", "U.S.S.R.", "U.K.", "U.S.A."}, "axis.lua", "allies.lua", {}, {}, 0,
     false, "Can't play with all robot players"},
    {"ARobotWithoutAScriptIsRefused", {"Japan"}, "", "", {}, {}, 0, false, "Choose a robot script for the Axis."},
    {"ARefusedJoinStartsNoRobot", {"Japan"}, "axis.lua", "", {nations({1, 6, 4, 5}), false}, {}, 0, false},
    {"AFailedLaunchEndsTheRobotsStartedAndLeaves", {"Japan", "U.K."}, "axis.lua", MISSING,
     {nations({1, 6, 5}), true, true}, {}, 1, false},
};

class PlayerPlayTest : public PlayerRobotTest, public ::testing::WithParamInterface<PlayRow> {};

TEST_P(PlayerPlayTest, PlayStartsTheRobotsAfterTheHumansJoin)
{
    const PlayRow& row = GetParam();
    Script served = row.server;
    served.robots = robots.path();
    served.done = serverDone();
    connect(served, ZEL_RECORDING_ROBOT);
    holdEndingsOfRobots();
    dialog = std::make_unique<PlayerDialog>(*core.gui);
    for (const std::string& nation : row.robotNations)
        choose(nation, PlayerDialog::ROBOT);
    if (!row.axisScript.empty())
        chooseScript(0, script(row.axisScript));
    if (!row.alliesScript.empty())
        chooseScript(1, script(row.alliesScript, row.alliesScript != MISSING));
    driver.click(TITLE, "Play");
    std::string noticeShown;
    bool openAfter = false;
    if (!row.notice.empty())
        driver.answer("Important", row.notice, "Ok", &noticeShown);
    else if (!row.closed)
        afterTheServer();
    if (!row.closed) {
        driver.during([&] { openAfter = dialog->isOpen() && test::hasWindow(dump(), TITLE); });
        driver.click(TITLE, "Cancel");
    }
    EXPECT_EQ(dialog->run(), row.closed ? PlayerDialog::PLAY : PlayerDialog::CANCEL);
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(openAfter, !row.closed);
    EXPECT_EQ(noticeShown.empty(), row.notice.empty()) << noticeShown;

    std::vector<std::vector<std::string>> expected;
    for (const std::string& name : row.running)
        expected.push_back({"Zel-Lua", scripts.path() + "/" + name});
    const size_t count = row.running.size() + row.endedAgain;
    if (count == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(eventually([&] { return started().size() == count; })) << started().size();
    size_t endedAgain = 0;
    eventually([&] {
        endedAgain = 0;
        for (const auto& entry : started())
            endedAgain += ended(entry.first) ? 1 : 0;
        return endedAgain == row.endedAgain;
    });
    std::vector<std::vector<std::string>> running;
    for (const auto& [pid, arguments] : started())
        if (!ended(pid))
            running.push_back(arguments);
    EXPECT_EQ(running, expected);
    EXPECT_EQ(endedAgain, row.endedAgain) << "ended by their process ids";
    EXPECT_EQ(core.gui->getRobots().size(), row.running.size());
    const bool germanyHuman = std::find(row.robotNations.begin(), row.robotNations.end(), "Germany") == row.robotNations.end();
    EXPECT_EQ(dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()).isLocalNation(NationId::GERMANY),
              row.closed && germanyHuman)
        << "a Play that failed leaves no nation to this client";
    EXPECT_FALSE(std::filesystem::exists(scripts.path() + "/y"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "y"));
    EXPECT_EQ(disconnect(), 0) << "2: not that join; 4: a robot before the join was answered; 5: no leave";
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerPlayTest, ::testing::ValuesIn(PLAY_ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
