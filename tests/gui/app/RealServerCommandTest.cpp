// The file commands against the built Zel-Server, the file chosen in the requester on screen and
// the answers given as a user would: what the server refuses, and why, comes from the server.
#include "gui/app/GameFileRequester.h"
#include "gui/app/OpenGameCommand.h"
#include "gui/app/SaveAsCommand.h"
#include "platform/ui/intuition/InputEvent.h"
#include "tests/gui/app/RealServerSession.h"
#include "tests/support/HeadlessInput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RealServerCommandTest : public test::RealServerSession {
protected:
    // The requester's choice: the name typed into its file field, in place of what it showed,
    // then its button.
    void chooseFile(const std::string& name, const std::string& button)
    {
        driver.waitFor("text=\"" + button + "\"");
        driver.during(test::input::cutField);
        driver.type(name);
        driver.click("", button);
    }
    std::string inSaves(const std::string& name) const { return GameFileRequester::savesFolder() + "/" + name; }
};

using Requests = std::vector<std::string>;

} // namespace

// The server tells a missing file from one it cannot read; the notice names the file.
TEST_F(RealServerCommandTest, AnOpenRefusedTellsWhyWithTheFileName)
{
    connect();
    std::ofstream(inSaves("broken.zel")) << "no game";
    const struct {
        const char* file;
        const char* notice;
    } rows[] = {
        {"missing.zel", "File missing.zel not found."},
        {"broken.zel", "Error while opening game from file broken.zel."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        server.echoedRequests();
        chooseFile(row.file, "OK");
        std::string shown;
        driver.answer("Important", row.notice, "Ok", &shown);
        OpenGameCommand().execute(*core.gui);
        EXPECT_FALSE(driver.stepsLeft()) << test::GuiDriver::dump();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(server.echoedRequests(), Requests{"24 <string>" + inSaves(row.file) + "</string>"});
    }
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_FALSE(window().isViewOpen());
}

// A file in the way: the server refuses with its reason, the question names the file without its
// drawer; Yes saves over it, No sends nothing more and shows nothing.
TEST_F(RealServerCommandTest, SaveAsOverAnExistingFileAsksAndOnlyYesOverwrites)
{
    connect();
    joinNewGame(ALL);
    ASSERT_TRUE(until([&] { return window().isViewOpen() && shows("U.S.S.R."); })) << state();
    const std::string path = inSaves("europe.zel");
    std::ofstream(path) << "in the way";
    const std::string request = "25 <string>" + path + "</string><boolean>";
    std::string shownQuestion;
    server.echoedRequests();

    chooseFile("europe.zel", "Save");
    driver.answer("Question", "Overwrite file europe.zel?", "Yes", &shownQuestion);
    SaveAsCommand().execute(*core.gui);
    EXPECT_FALSE(driver.stepsLeft()) << test::GuiDriver::dump();
    EXPECT_NE(shownQuestion.find("text=\"Overwrite file europe.zel?\""), std::string::npos) << shownQuestion;
    EXPECT_EQ(server.echoedRequests(), (Requests{request + "0</boolean>", request + "1</boolean>"}));
    const std::string saved = contentsOf(path);
    EXPECT_NE(saved, "in the way");
    EXPECT_TRUE(window().hasFileName());

    // the requester opens on the file chosen before
    shownQuestion.clear();
    driver.click("", "Save");
    driver.answer("Question", "Overwrite file europe.zel?", "No", &shownQuestion);
    SaveAsCommand().execute(*core.gui);
    EXPECT_FALSE(driver.stepsLeft()) << test::GuiDriver::dump();
    EXPECT_FALSE(shownQuestion.empty());
    EXPECT_EQ(server.echoedRequests(), Requests{request + "0</boolean>"});
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important")) << "No shows nothing";
    EXPECT_EQ(contentsOf(path), saved);
}
