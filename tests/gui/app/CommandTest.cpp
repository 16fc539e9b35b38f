// The commands against a scripted server that records every request it gets; the user's answers
// come from the driver, the set-up dialogs from stand-ins with a chosen answer.
#include "gui/app/ChangeScreenModeCommand.h"
#include "gui/app/CloseGameCommand.h"
#include "gui/app/ConnectRemoteCommand.h"
#include "gui/app/GameDialogs.h"
#include "gui/app/GameFileRequester.h"
#include "gui/app/SaveAsCommand.h"
#include "gui/app/SaveGameCommand.h"
#include "gui/map/GameScreen.h"
#include "gui/app/JoinRemoteGameCommand.h"
#include "gui/app/LocalMenuStrip.h"
#include "gui/app/NewCommand.h"
#include "gui/app/OpenGameCommand.h"
#include "gui/app/PrefsFile.h"
#include "gui/dialogs/QuestionDialog.h"
#include "gui/app/QuitLocalCommand.h"
#include "gui/app/QuitRemoteCommand.h"
#include "gui/app/SaveSettingsCommand.h"
#include "gui/app/SetUpNewGame.h"
#include "gui/app/SurrenderCommand.h"
#include "gui/toolkit/MenuStrip.h"
#include "gui/toolkit/MenuStripItem.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/app/EndActionCommand.h"
#include "client/views/ViewRequestDispatcher.h"
#include "foundation/containers/ByteBuffer.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/client/ProtocolDocuments.h"
#include "tests/gui/app/ChosenDialogs.h"
#include "tests/gui/app/RecordingGameParts.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ServerScript.h"

#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/InputEvent.h"
#include "platform/ui/intuition/ScreenState.h"
#include <chrono>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t OPEN_VIEW = 128;

// How the scripted server answers one request.
struct Answer {
    // These defaults also serve the requests that come after the list given to serve() has run
    // out.
    bool accepted = true;
    uint32_t reason = 1;
};

// The request's number and body, from "<Id>" up to the end of the document's element.
std::string requestPart(const std::string& document)
{
    // Cutting here drops the declaration and the type, so a close request is recorded as just
    // <Id>26</Id>. A document lacking either mark is kept whole, so it shows up in a failed
    // comparison instead of being lost.
    const auto start = document.find("<Id>");
    const auto end = document.rfind("</Zel>");
    return start == std::string::npos || end == std::string::npos ? document : document.substr(start, end - start);
}

// The numbers of the request's NationId elements, in their order.
std::vector<uint32_t> nationsIn(const std::string& request)
{
    std::vector<uint32_t> nations;
    const std::string tag = "<NationId>";
    // The number conversion stops at the first character that is not a digit, so
    // "<NationId>4</NationId>" gives 4. Searching on from at + 1 keeps the same tag from being
    // found again.
    for (auto at = request.find(tag); at != std::string::npos; at = request.find(tag, at + 1))
        nations.push_back(static_cast<uint32_t>(std::stoul(request.substr(at + tag.size()))));
    return nations;
}

// Expects text cut by requestPart(), which starts with the four characters "<Id>"; without a
// number after them std::stoul throws. Request 61 is answered under number 46, the others under
// their own, so 26 gives 26.
uint32_t responseIdOf(const std::string& request)
{
    const uint32_t id = static_cast<uint32_t>(std::stoul(request.substr(4)));
    return id == 61 ? 46 : id;
}

// The server's run: the handshake, then each request recorded in the file, one per line, and
// answered in turn (accepted once the answers run out), until the client leaves.
int recordRequests(test::PortServer& port, const std::string& log, const std::vector<Answer>& answers)
{
    platform::PortPacket packet;
    // The handshake: one client, the exact connect request, a reply to its packet, then the
    // response document. A failure at any step gives code 1; the later codes tell a missing packet
    // (2), an unanswered disconnect (3) and a response that did not go out (4) apart.
    if (!port.acceptClient() || !port.next(packet) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(packet, 1) || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    for (std::size_t count = 0;; ++count) {
        if (!port.next(packet))
            return 2;
        // Tested before anything is recorded, so the client's leaving does not appear among the
        // requests. This is the one way to the code 0 that requests() expects.
        if (packet.command == platform::PORT_DISCONNECT)
            return port.reply(packet, 1) ? 0 : 3;
        const std::string request = requestPart(port.document());
        // The temporary stream is closed at the end of the statement, so the line is in the file
        // before the client gets its reply. Append mode keeps the lines of earlier requests.
        std::ofstream(log, std::ios::app) << request << "\n";
        const Answer answer = count < answers.size() ? answers[count] : Answer();
        const std::string response = DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>"
            + std::to_string(responseIdOf(request)) + "</Id><ReasonId>" + std::to_string(answer.reason)
            + "</ReasonId><boolean>" + (answer.accepted ? "1" : "0") + "</boolean></Zel>";
        // The packet is replied to first, then the response travels as a message of its own.
        if (!port.reply(packet, 1) || port.sendData(response) != 1)
            return 4;
    }
}

// A test calls serve(), queues the user's answers on the driver, runs commands, and calls
// requests() last, because that destroys the client. Answers have to be queued before the command
// runs, since a command that asks something does not return until it is answered.
class CommandTest : public ::testing::Test {
protected:
    // The scripted server, then the core connected to it; the game window is a recording one.
    void serve(std::vector<Answer> answers = {}, bool connect = true)
    {
        const std::string log = folder.path() + "/requests";
        // The server object is a member and outlives this call, so the script takes copies of the
        // path and the answers, not references to locals.
        server = std::make_unique<test::ServerScript>("Zel-Server", [log, answers](test::PortServer& port) {
            return recordRequests(port, log, answers);
        });
        ASSERT_TRUE(server->claimed());
        // The parts and dialogs are handed over here, so a test that needs other parts must
        // replace the member before it calls serve(). The server program named does not exist,
        // which leaves the scripted server as the one to connect to.
        core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts, dialogs);
        if (connect) {
            ASSERT_TRUE(core.gui->connectLocal());
        }
        dispatcher = std::make_unique<client::ViewRequestDispatcher>(*core.gui);
    }
    GuiInterface& gui() { return *core.gui; }
    void openView()
    {
        // The view is dispatched directly, as if it came from the server, without passing through
        // the scripted one; its answers stay in step with the requests.
        dispatcher->dispatchDocument(*parseText(documents::view(OPEN_VIEW, "")),
                                     client::ViewRequestDispatcher::Origin::SERVER);
        ASSERT_TRUE(gui().isViewOpen());
    }
    // Ends the client: the requests the server got, and its code.
    std::vector<std::string> requests()
    {
        // The order matters: the dispatcher was built on the gui and goes first, then destroying
        // the gui makes the client leave, which ends the server's loop. With the server's result
        // in hand the file is complete and can be read.
        dispatcher.reset();
        core.gui.reset();
        EXPECT_EQ(server->result(), 0);
        std::vector<std::string> lines;
        // With no request recorded the file does not exist, the first getline fails, and the list
        // is empty, which is what comparing with Requests{} relies on.
        std::ifstream file(folder.path() + "/requests");
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    // The driver answers the question showing the text with that button.
    void answerQuestion(const std::string& text, const std::string& button)
    {
        driver.answer("Question", text, button, &shownQuestion);
    }

    // Members are destroyed in reverse order, so this order is part of the teardown: the
    // dispatcher goes before the core it refers to, the client before the server, and the server
    // before the folder it writes to. The watchdog is declared first so that it covers the end of
    // the others too.
    Watchdog watchdog{30};
    TemporaryDirectory folder;
    std::unique_ptr<test::ServerScript> server;
    // Recording stand-ins, whose views need no game; the game window's own where a command needs it.
    std::shared_ptr<GameParts> parts = std::make_shared<test::RecordingGameParts>();
    // Held by its concrete type so that a test can set the answers and read the runs while the
    // core uses the same object.
    std::shared_ptr<test::ChosenDialogs> dialogs = std::make_shared<test::ChosenDialogs>();
    test::GuiCore core;
    test::GuiDriver driver{core.process};
    std::unique_ptr<client::ViewRequestDispatcher> dispatcher;
    std::string shownQuestion;
};

using Requests = std::vector<std::string>;
const std::string CLOSE_GAME = "<Id>26</Id>";
const std::string SURRENDER = "<Id>17</Id>";

TEST_F(CommandTest, CloseWithoutAViewAsksNothing)
{
    serve();
    // No answer is queued, so a question here would keep execute() from returning.
    CloseGameCommand(false).execute(gui());
    EXPECT_TRUE(shownQuestion.empty());
    EXPECT_EQ(requests(), Requests{CLOSE_GAME});
}

TEST_F(CommandTest, CloseWithAViewAsksFirstAndNoSendsNothing)
{
    serve();
    openView();
    answerQuestion("Are you sure?", "No");
    CloseGameCommand(false).execute(gui());
    EXPECT_NE(shownQuestion.find("text=\"Are you sure?\""), std::string::npos) << shownQuestion;
    answerQuestion("Are you sure?", "Yes");
    CloseGameCommand(false).execute(gui());
    // Two closes but one request: the one answered No sent nothing.
    EXPECT_EQ(requests(), Requests{CLOSE_GAME});
}

TEST_F(CommandTest, StopGameOfTheWaitingDialogNeverAsks)
{
    serve();
    openView();
    // The view is open as in the test before, yet the true passed here skips the question. With no
    // answer queued, a question would block the call.
    CloseGameCommand(true).execute(gui());
    EXPECT_TRUE(shownQuestion.empty());
    EXPECT_EQ(requests(), Requests{CLOSE_GAME});
}

TEST_F(CommandTest, SurrenderAlwaysAsksAndYesSends)
{
    serve();
    answerQuestion("Are you sure you want to surrender?", "Yes");
    SurrenderCommand().execute(gui());
    // Checked before the later answers, which write into the same string.
    EXPECT_FALSE(shownQuestion.empty()) << "asked without a view too";
    openView();
    answerQuestion("Are you sure you want to surrender?", "No");
    SurrenderCommand().execute(gui());
    answerQuestion("Are you sure you want to surrender?", "Yes");
    SurrenderCommand().execute(gui());
    // Three surrenders answered Yes, No and Yes leave two requests.
    EXPECT_EQ(requests(), (Requests{SURRENDER, SURRENDER}));
}

TEST_F(CommandTest, EndActionWhileEndingIsDisabledSendsNothing)
{
    serve();
    gui().setEndActionEnabled(false);
    EndActionCommand().execute(gui());
    gui().setEndActionEnabled(true);
    EndActionCommand().execute(gui());
    // The command ran twice; the single request belongs to the second run, after ending was
    // enabled again.
    EXPECT_EQ(requests(), Requests{"<Id>22</Id>"});
}

TEST_F(CommandTest, QuitLocalOnlyAsksTheServerToQuit)
{
    serve();
    QuitLocalCommand().execute(gui());
    EXPECT_FALSE(core.process.isDone()) << "the client ends on the server's shutdown";
    EXPECT_EQ(requests(), Requests{"<Id>27</Id>"});
}

TEST_F(CommandTest, ScreenModeWithAViewOpenTellsWhyAndOpensNoRequester)
{
    serve();
    openView();
    std::string shown;
    driver.answer("Important", "Cannot change screen mode", "Ok", &shown);
    ChangeScreenModeCommand().execute(gui());
    EXPECT_FALSE(shown.empty());
    // No step left means the notice was seen and answered. A requester opened after it would have
    // found no answer, and execute() would not have returned.
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(requests(), Requests{});
}

// Both callers of the nation dialog: the set-up of a hosted game (New) and the Join command.
TEST_F(CommandTest, EachSideChosenJoinsItsNationsInTheirOrder)
{
    struct Case {
        bool join;
        int choice;
        std::vector<uint32_t> nations;
    };
    const Case cases[] = {
        {false, GameDialogs::FIRST_SIDE, {1, 2}},
        {false, GameDialogs::SECOND_SIDE, {4, 5, 6}},
        {false, GameDialogs::BOTH_SIDES, {1, 2, 4, 5, 6}},
        {true, GameDialogs::FIRST_SIDE, {1, 2}},
        {true, GameDialogs::SECOND_SIDE, {4, 5, 6}},
    };
    // Replaces the recording parts, and has to come before serve(), which passes them to the core.
    parts = GameParts::standard();
    serve();
    for (const Case& c : cases) {
        dialogs->nation = c.choice;
        if (c.join)
            JoinRemoteGameCommand().execute(gui());
        else
            NewCommand().execute(gui());
    }
    // New runs the dialog with mode 1 and Join with mode 2, so the three New cases come first,
    // then the two Join cases.
    EXPECT_EQ(dialogs->runs, (std::vector<std::string>{"nation 1", "nation 1", "nation 1", "nation 2", "nation 2"}));
    std::vector<std::vector<uint32_t>> joins;
    // New sends request 23 as well, so the joins are picked out by their number. Searching
    // backwards from position 0 matches at the very start of the request and nowhere else.
    for (const std::string& request : requests())
        if (request.rfind("<Id>61</Id>", 0) == 0)
            joins.push_back(nationsIn(request));
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(joins.size(), std::size(cases));
    for (size_t i = 0; i < joins.size(); ++i)
        EXPECT_EQ(joins[i], cases[i].nations) << (cases[i].join ? "Join " : "New ") << cases[i].choice;
}

// Nothing chosen (the program ending) joins nobody and says nothing; anything thrown on the way
// to the join is told as a join that failed, and the set-up reports failure.
TEST_F(CommandTest, TheNationDialogsCallersTellAFailureAsCantJoin)
{
    parts = GameParts::standard();
    serve();
    // Join has no result to look at, so its wrapper returns false and both callers can go through
    // the same checks.
    const std::function<bool()> callers[] = {
        [this] { return setUpNewGame(gui()); },
        [this] { JoinRemoteGameCommand().execute(gui()); return false; },
    };
    dialogs->nation = GameDialogs::NO_SIDE;
    // Any notice is seen and answered, until the callers have returned.
    bool noticed = false;
    bool returned = false;
    // A step that returns false is tried again on a later pass, so this one stays in the queue
    // while both callers run. It clicks away an unexpected notice, so that the mistake is reported
    // through noticed instead of blocking the caller.
    driver.step([&] {
        if (test::hasWindow(test::GuiDriver::dump(), "Important")) {
            noticed = true;
            driver.click("Important", "Ok");
        }
        return returned;
    }, "the commands' return");
    for (const auto& call : callers)
        EXPECT_FALSE(call());
    // The step sees the flag only on another pass of the client's wait, hence the loop. Left in
    // the queue, it would stand ahead of the answers queued below.
    returned = true;
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_FALSE(noticed);
    // Thrown from inside the dialog, before a side is returned, so neither caller gets as far as
    // sending a join.
    dialogs->duringNation = [](GuiInterface&) { throw std::runtime_error("Out of luck"); };
    for (const auto& call : callers) {
        std::string shown;
        driver.answer("Important", "Can't join game server", "Ok", &shown);
        EXPECT_FALSE(call());
        EXPECT_FALSE(shown.empty());
        EXPECT_FALSE(driver.stepsLeft());
    }
    EXPECT_EQ(requests(), Requests{});
}

TEST_F(CommandTest, SetUpOfASinglePlayerGameIsThePlayerDialog)
{
    // The client is not connected here, yet requests() expects the server's 0, which takes a
    // completed handshake; the connection therefore has to come from setUpMode().
    serve({}, false);
    gui().setUpMode(GuiInterface::SINGLE_PLAYER);
    ASSERT_TRUE(gui().isSinglePlayer());
    for (const int answer : {GameDialogs::PLAY, GameDialogs::CANCEL}) {
        dialogs->player = answer;
        EXPECT_EQ(setUpNewGame(gui()), answer == GameDialogs::PLAY);
    }
    EXPECT_EQ(dialogs->runs, (std::vector<std::string>{"player", "player"}));
    EXPECT_EQ(requests(), Requests{}) << "the dialog joins the nations itself";
}

TEST_F(CommandTest, ARefusedNewGameSetsNothingUp)
{
    // The refusal answers request 23, the first thing New sends, so the nation dialog is not
    // reached and no join follows.
    serve({{false, 1}});
    NewCommand().execute(gui());
    EXPECT_TRUE(dialogs->runs.empty());
    EXPECT_EQ(requests(), Requests{"<Id>23</Id>"});
}

TEST_F(CommandTest, QuitRemoteWithoutAViewDisconnectsAndEndsWithoutAQuestion)
{
    serve();
    QuitRemoteCommand().execute(gui());
    // Unlike the local quit, the command itself marks the process as done, without waiting for a
    // shutdown from the server.
    EXPECT_TRUE(core.process.isDone());
    EXPECT_TRUE(shownQuestion.empty());
}

TEST_F(CommandTest, SaveSettingsWritesThePreferencesOfTheScreen)
{
    serve();
    SaveSettingsCommand().execute(gui());
    std::ifstream file(core.configuration.preferencesPath(), std::ios::binary);
    std::stringstream written;
    written << file.rdbuf();
    std::stringstream expected;
    // The expected text is made from the live screen, so this has to happen before requests()
    // destroys the gui.
    expected << *PrefsFile::format(*gui().getGameScreen());
    EXPECT_EQ(written.str(), expected.str());
    // Both sides above come from the same formatter, so this pins one value independently of the
    // comparison.
    EXPECT_NE(written.str().find("<DisplayId>" + std::to_string(test::WINDOW_800_600) + "</DisplayId>"), std::string::npos);
    // Called for its check that the server ended with 0; the list itself is not needed.
    requests();
}

// A command that fails tells the user and the client goes on.
TEST_F(CommandTest, APickWhoseCommandThrowsTellsAndTheClientGoesOn)
{
    serve();
    LocalMenuStrip strip(gui());
    // Item 11 reaches showPurchased(), which notes its run and then calls this, so the exception
    // passes through the command into the menu's handling.
    dialogs->failure = [] { throw std::runtime_error("Out of luck"); };
    std::string shown;
    driver.answer("Important", "Out of luck", "Ok", &shown);
    strip.menuSelected(*strip.getItem(11));
    EXPECT_FALSE(shown.empty());

    // An int is no std::exception and carries no text for a notice, so the report is looked for on
    // the error stream, under the item's number. No answer is queued for this pick.
    dialogs->failure = [] { throw 42; };
    testing::internal::CaptureStderr();
    strip.menuSelected(*strip.getItem(11));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Menu command 11"), std::string::npos);
    EXPECT_FALSE(core.process.isDone());
    EXPECT_EQ(dialogs->runs, (std::vector<std::string>{"purchased", "purchased"}));
    requests();
}

TEST_F(CommandTest, ConnectThenCancelShowsNoNotice)
{
    // Starts the core without serve(), so no scripted server is waiting and no request is
    // recorded.
    core.start({"no-such-server", "Zel-Lua", "Zel-Server"}, parts, dialogs);
    gui().setUpMode(GuiInterface::CONNECT_TO_NETWORK_GAME);
    driver.click("Remote Connection", "Cancel");
    ConnectRemoteCommand().execute(gui());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(gui().isConnected());
    // Cancelling leaves the client unconnected too, but must not be told to the user as a
    // connection that failed.
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important"));
}

// The file requester's choice: the name typed into its field, then its button.
class SaveCommandTest : public CommandTest {
protected:
    // Runs before serve() starts the core, so both the data folder and the parts are in place by
    // then. Saved games go to the temporary folder, away from the user's own data.
    SaveCommandTest()
    {
        ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        parts = GameParts::standard();
    }
    // Runs before the base class removes the folder, so later tests in this program do not inherit
    // a path that is gone.
    ~SaveCommandTest() override { ::unsetenv("XDG_DATA_HOME"); }
    void chooseFile(const std::string& name, const std::string& button = "Save")
    {
        // The button's text showing in the dump is the sign that the requester is open; typing
        // earlier would miss its field. An empty name leaves the field as it opened.
        driver.waitFor("text=\"" + button + "\"");
        driver.type(name);
        driver.click("", button);
    }
    // The boolean is the overwrite flag: saveRequest(true) ends in <boolean>1</boolean>.
    std::string saveRequest(bool overwrite) const
    {
        return "<Id>25</Id><string>" + GameFileRequester::savesFolder() + "/europe.zel</string><boolean>"
            + (overwrite ? "1" : "0") + "</boolean>";
    }
};

TEST_F(SaveCommandTest, SaveAsToANewFileThenSaveToItWithoutTheRequester)
{
    serve();
    chooseFile("europe.zel");
    SaveGameCommand().execute(gui());
    EXPECT_FALSE(driver.stepsLeft()) << "no file name yet: as Save As";
    SaveGameCommand().execute(gui());
    // The first save goes through the requester and does not allow overwriting. The second reuses
    // the chosen name and sends 1 straight away, without a question.
    EXPECT_EQ(requests(), (Requests{saveRequest(false), saveRequest(true)}));
}

TEST_F(SaveCommandTest, SaveAsToAnExistingFileAsksWithTheNameAndYesOverwrites)
{
    // The answers are used up in order: reason 8 refuses the first save and brings the question,
    // Yes sends it again with overwriting and is accepted, and the last refusal meets the second
    // Save As, which is answered No.
    serve({{false, 8}, {true, 1}, {false, 8}});
    chooseFile("europe.zel");
    answerQuestion("Overwrite file europe.zel?", "Yes");
    SaveAsCommand().execute(gui());
    EXPECT_NE(shownQuestion.find("text=\"Overwrite file europe.zel?\""), std::string::npos) << shownQuestion;
    // The requester still holds the name from the first round, so pressing its button is enough.
    driver.waitFor("\"Save\"");
    driver.click("", "Save");
    answerQuestion("Overwrite file europe.zel?", "No");
    SaveAsCommand().execute(gui());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important")) << "No shows nothing";
    EXPECT_EQ(requests(), (Requests{saveRequest(false), saveRequest(true), saveRequest(false)}));
}

TEST_F(SaveCommandTest, AnOpenRefusedTellsWhyWithTheFileName)
{
    serve({{false, 7}, {false, 9}});
    // The file is on disk, yet the first round expects "not found": the notice follows the
    // server's reason, 7 and then 9, and not a look at the folder.
    std::ofstream(GameFileRequester::savesFolder() + "/europe.zel") << "x";
    // The second time the requester opens on the file chosen the first time.
    const std::vector<std::pair<std::string, std::string>> rounds = {
        {"europe.zel", "File europe.zel not found."}, {"", "Error while opening game from file europe.zel."}};
    for (const auto& [typed, notice] : rounds) {
        SCOPED_TRACE(notice);
        chooseFile(typed, "OK");
        std::string shown;
        driver.answer("Important", notice, "Ok", &shown);
        OpenGameCommand().execute(gui());
        EXPECT_FALSE(driver.stepsLeft());
        EXPECT_FALSE(shown.empty());
    }
    EXPECT_TRUE(dialogs->runs.empty()) << "nothing to set up";
    const std::string open = "<Id>24</Id><string>" + GameFileRequester::savesFolder() + "/europe.zel</string>";
    EXPECT_EQ(requests(), (Requests{open, open}));
}

TEST_F(CommandTest, JoinTellsOfARefusal)
{
    dialogs->nation = GameDialogs::SECOND_SIDE;
    parts = GameParts::standard();
    serve({{true, 1}, {false, 1}});
    // No notice is expected for the accepted join, so the answer is queued after it; queued
    // earlier, it could not tell which of the two joins brought the notice.
    JoinRemoteGameCommand().execute(gui());
    std::string shown;
    driver.answer("Important", "Can't join game server", "Ok", &shown);
    JoinRemoteGameCommand().execute(gui());
    EXPECT_FALSE(shown.empty());
    const Requests sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    // The second join asks for the same nations, so having joined once does not change what is
    // sent.
    EXPECT_EQ(sent[0], sent[1]);
}

// The command keys, taken with Ctrl, pick the enabled items of the game window's menus.
TEST_F(CommandTest, CommandKeysPickOnlyEnabledItems)
{
    serve();
    LocalMenuStrip strip(gui());
    gui().getGameWindow()->setMenuStrip(&strip.getMenu());
    auto pressCtrl = [&](char letter) {
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        // Press and release are both injected, with Ctrl held as the qualifier, as a keyboard
        // would deliver them.
        for (auto kind : {display::RawEvent::Kind::KeyDown, display::RawEvent::Kind::KeyUp}) {
            display::RawEvent key{kind};
            key.latin1 = static_cast<uint8_t>(letter);
            key.qualifier = ui::IEQUALIFIER_CONTROL;
            backend->inject(key);
        }
        // A key that picks nothing gives no event to wait for, so the client's loop is run for the
        // full 300 ms after a key, giving a wrong pick time to show.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until)
            core.process.wait();
    };
    pressCtrl('e');
    pressCtrl('c');
    EXPECT_EQ(dialogs->runs, std::vector<std::string>{}) << "End Action and Close are disabled";
    pressCtrl('n');
    EXPECT_EQ(dialogs->runs, std::vector<std::string>{"nation 1"});
    // The strip is a local and requests() destroys the gui, so the window lets go of the menu
    // while both still exist.
    gui().getGameWindow()->setMenuStrip(nullptr);
    EXPECT_EQ(requests(), Requests{"<Id>23</Id>"}) << "New, and nothing for the disabled items";
}

// The question needs no server, so this fixture starts the core alone and drives the dialog
// directly.
class QuestionDialogTest : public ::testing::Test {
protected:
    void SetUp() override { core.start(); }

    Watchdog watchdog;
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

TEST_F(QuestionDialogTest, YesGivesOneNoTwoAndTheTextIsShownAsGiven)
{
    // The quotes inside the name check that the text reaches the window unchanged, with nothing
    // escaped or cut.
    const std::string text = "Overwrite file Europe 1942 \"final\".zel?";
    for (const auto& [button, answer] : {std::pair{"Yes", 1}, std::pair{"No", 2}}) {
        SCOPED_TRACE(button);
        QuestionDialog dialog(*core.gui, text);
        EXPECT_FALSE(dialog.isOpen());
        std::string shown;
        // Queued before run(), which returns once a button is pressed: 1 for Yes, 2 for No.
        // Constructing the dialog does not open it, and it is closed again by the time run()
        // returns.
        driver.answer("Question", text, button, &shown);
        EXPECT_EQ(dialog.run(), answer);
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_NE(shown.find("text=\"" + text + "\""), std::string::npos) << shown;
    }
}

TEST_F(QuestionDialogTest, TheQuestionLooksAsItsGolden)
{
    QuestionDialog dialog(*core.gui, "Overwrite file Europe.zel?");
    driver.waitFor("window \"Question\"");
    // The steps run in order from inside run(): wait for the window, capture while it is on
    // screen, then click. The capture takes the game screen's whole surface, so what lies around
    // the window counts in the comparison too.
    driver.during([&] {
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        test::expectMatchesGolden(
            *backend->capture(*ui::detail::screenState(core.gui->getGameScreen()->getScreen())->surface), "question");
    });
    driver.click("Question", "No");
    EXPECT_EQ(dialog.run(), QuestionDialog::NO);
}

// Last: the process stays done for the rest of this test program's case.
TEST_F(QuestionDialogTest, ABreakEndsTheQuestionWithNo)
{
    QuestionDialog dialog(*core.gui, "Are you sure?");
    driver.waitFor("window \"Question\"");
    // No click is queued, so the signal raised while the question is waiting is what ends run().
    // The answer is NO, so a break does not confirm whatever was asked.
    driver.during([] { ::raise(SIGINT); });
    EXPECT_EQ(dialog.run(), QuestionDialog::NO);
    EXPECT_TRUE(core.process.isDone());
}

} // namespace
