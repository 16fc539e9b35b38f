// The game window's file requester on the headless screen, used by clicks and keys as a user
// would: where it opens, what a typed or chosen name gives, what a cancel keeps.
#include "gui/app/GameFileRequester.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GuiInterface.h"

#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class GameFileRequesterTest : public ::testing::Test {
protected:
    GameFileRequesterTest() { useDataHome(data.path()); }
    ~GameFileRequesterTest() override
    {
        core.gui.reset();
        ::unsetenv("XDG_DATA_HOME");
    }
    static void useDataHome(const std::string& path) { ::setenv("XDG_DATA_HOME", path.c_str(), 1); }
    void start() { core.start(); }
    GameFileRequester& requester()
    {
        return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()).getFileName();
    }
    // A file below the saves folder, with its drawers made.
    static std::string makeSaved(const std::string& name)
    {
        const std::string path = GameFileRequester::savesFolder() + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "saved";
        return path;
    }
    // Remembers what the requester shows once it is up.
    void capture(std::string& shown)
    {
        driver.step([&shown] {
            shown = test::GuiDriver::dump();
            return shown.find("text=\"Cancel\"") != std::string::npos;
        }, "the requester's \"Cancel\"");
    }
    static bool hasText(const std::string& dump, const std::string& text)
    {
        return dump.find("text=\"" + text + "\"") != std::string::npos;
    }

    Watchdog watchdog{60};
    TemporaryDirectory data;
    test::GuiCore core;
    test::GuiDriver driver{core.process};
};

} // namespace

// The first requester opens in the saves folder with the pattern; a file chosen from inside a
// drawer is its whole path. The next opens in that drawer with that file; its cancel keeps it.
TEST_F(GameFileRequesterTest, TheFirstOpensInTheSavesFolderAndTheNextWhereTheFirstChoseACancelKeepsIt)
{
    start();
    const std::string saves = GameFileRequester::savesFolder();
    const std::string inside = makeSaved("sub/x.zel");
    std::string first;
    capture(first);
    driver.click("", "sub  (Drawer)");
    driver.click("", "x.zel");
    driver.click("", "OK");
    ASSERT_TRUE(requester().requestOpen());
    EXPECT_TRUE(hasText(first, saves)) << first;
    EXPECT_TRUE(hasText(first, GameFileRequester::PATTERN)) << first;
    EXPECT_EQ(requester().getPath(), inside);
    EXPECT_EQ(requester().getFileName(), "x.zel");

    std::string second;
    capture(second);
    driver.click("", "Cancel");
    EXPECT_FALSE(requester().requestSave());
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_TRUE(hasText(second, saves + "/sub")) << second;
    EXPECT_TRUE(hasText(second, "x.zel")) << second;
    EXPECT_TRUE(hasText(second, "Save")) << "in save mode: " << second;
    EXPECT_EQ(requester().getPath(), inside) << "the cancel keeps the earlier choice";
    EXPECT_EQ(requester().getFileName(), "x.zel");
}

// "sub/x.zel" typed in the saves folder names the same file as "x.zel" chosen inside "sub": the
// drawer, one separator and the typed text; the file name is its last part.
TEST_F(GameFileRequesterTest, ANameTypedBelowTheDrawerIsTheFileChosenInsideIt)
{
    start();
    const std::string inside = makeSaved("sub/x.zel");
    driver.waitFor("text=\"OK\"");
    driver.type("sub/x.zel");
    driver.click("", "OK");
    ASSERT_TRUE(requester().requestOpen());
    EXPECT_EQ(requester().getPath(), GameFileRequester::savesFolder() + "/sub/x.zel");
    EXPECT_EQ(requester().getPath(), inside);
    EXPECT_EQ(requester().getFileName(), "x.zel");
}

TEST_F(GameFileRequesterTest, ACancelBeforeAnyChoiceChoosesNothing)
{
    start();
    driver.click("", "Cancel");
    EXPECT_FALSE(requester().requestOpen());
    EXPECT_EQ(requester().getPath(), "");
    EXPECT_EQ(requester().getFileName(), "");
}

// A saves folder of 1,000 characters and a file name of 30: the whole path comes back.
TEST_F(GameFileRequesterTest, ALongDrawerAndFileGiveTheWholePath)
{
    const std::string tail = "/zel/saves";
    std::string home = data.path();
    while (home.size() + tail.size() < 1000)
        home += "/" + std::string(std::min<size_t>(200, 1000 - tail.size() - home.size() - 1), 'd');
    std::filesystem::create_directories(home);
    useDataHome(home);
    start();
    const std::string drawer = GameFileRequester::savesFolder();
    ASSERT_EQ(drawer.size(), 1000u);
    const std::string file = std::string(26, 'f') + ".zel";
    driver.waitFor("text=\"Save\"");
    driver.type(file);
    driver.click("", "Save");
    // a requester that keeps the choice back is left by its Cancel
    std::string refused;
    driver.step([&] {
        const std::string now = test::GuiDriver::dump();
        if (!hasText(now, "Cancel"))
            return true;
        if (now.find("too long") == std::string::npos)
            return false;
        refused = now;
        const auto box = test::findInDump(now, "", "Cancel");
        driver.clickAt(box->left + box->width / 2, box->top + box->height / 2);
        return true;
    }, "the requester's refusal of a name \"too long\"");
    ASSERT_TRUE(requester().requestSave()) << refused;
    EXPECT_EQ(requester().getPath(), drawer + "/" + file);
    EXPECT_EQ(requester().getFileName(), file);
}
