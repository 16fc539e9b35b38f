/*
 * Drives the game window part of a started GUI core by calling its methods directly, with no
 * server connected, and judges most results by comparing text dumps of the windows. The window
 * tests begin with a banner and no view: opening puts a view in its place, a turn changes what
 * that view shows, and closing needs one pass of the process wait before the banner is back. Tests
 * without the fixture check the phase texts, the joining of drawer and file, and the saves folder,
 * which is made under a temporary data home.
 */
#include "gui/app/GameWindow.h"

#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "foundation/ids/ActionId.h"
#include "gui/app/GameFileRequester.h"
#include "gui/app/GameWindowView.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GuiInterface.h"
#include "platform/display/BitMap.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/intuition/ScreenState.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/gui/map/MapTestSupport.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        maptest::loadMapData();
        core.start();
    }
    // The cast is to a reference, so a window part of another class throws std::bad_cast here
    // instead of yielding a null pointer.
    GameWindow& window() { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }
    static client::OpenViewRequest standardView() { return maptest::openView(maptest::standardTerritories()); }

    Watchdog watchdog;
    test::GuiCore core;
};

// The request takes the action before the nation, the reverse of this helper: turn(4, 9) means
// nation 4 in action 9.
client::UpdateTurnRequest turn(uint32_t nation, uint32_t action)
{
    return client::UpdateTurnRequest(ActionId(action), NationId(nation));
}

// The XDG data folder named for the test's life.
class PrivateDataHome {
public:
    PrivateDataHome()
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change of the variable.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_old = old;
        ::setenv("XDG_DATA_HOME", m_directory.path().c_str(), 1);
    }
    ~PrivateDataHome()
    {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (m_old)
            ::setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    const std::string& path() const { return m_directory.path(); }

private:
    TemporaryDirectory m_directory;
    std::optional<std::string> m_old;
};

} // namespace

TEST_F(GameWindowTest, ViewsBeforeTheOpeningViewChangeNothing)
{
    EXPECT_FALSE(window().isViewOpen());
    window().updateUnit(client::UpdateUnitRequest());
    window().updateTurn(turn(1, 4));
    window().refresh();
    EXPECT_FALSE(window().isViewOpen());
    EXPECT_EQ(window().getGameMap(), nullptr);
    EXPECT_EQ(window().getToolBar(), nullptr);
}

TEST_F(GameWindowTest, AViewThatCannotBeMadeLeavesTheBannerAndNoView)
{
    const std::string banner = test::GuiDriver::dump();
    // The throw must leave nothing half made: a leftover view would make the next openView keep it
    // instead of opening a new one.
    EXPECT_ANY_THROW(window().openView(maptest::openView({{1, 99, 1}})));
    EXPECT_FALSE(window().isViewOpen());
    EXPECT_EQ(test::GuiDriver::dump(), banner);
    window().openView(standardView());
    EXPECT_TRUE(window().isViewOpen()) << "the next opening view is taken";
}

TEST_F(GameWindowTest, ASecondOpeningKeepsTheFirstViewAndClosingBringsBackTheBanner)
{
    const std::string banner = test::GuiDriver::dump();
    window().openView(standardView());
    const GameWindowView* first = window().getView();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(window().getGameMap(), nullptr);
    EXPECT_NE(window().getToolBar(), nullptr);
    EXPECT_NE(test::GuiDriver::dump(), banner);
    window().openView(standardView());
    EXPECT_EQ(window().getView(), first);

    // The name is set so that closeView has one to drop; otherwise the check of hasFileName could
    // pass without it doing anything.
    window().setFileNamed();
    window().closeView();
    EXPECT_FALSE(window().isViewOpen());
    EXPECT_FALSE(window().hasFileName());
    // The view's waiting dialog keeps the window busy until the loop has freed it.
    core.process.wait();
    EXPECT_EQ(test::GuiDriver::dump(), banner);
    window().openView(standardView());
    ASSERT_TRUE(window().isViewOpen());
}

TEST_F(GameWindowTest, WithoutTheServerAJoinIsRefusedAndTheNationsStay)
{
    EXPECT_FALSE(window().isLocalNation(NationId(1)));
    EXPECT_FALSE(window().joinGame({NationId(1), NationId(2)}));
    EXPECT_TRUE(window().getLocalNations().empty());
    EXPECT_FALSE(window().leaveGame());
}

TEST_F(GameWindowTest, TheTurnOfAnotherNationLeavesTheMapReadOnlyAndNamesThePhase)
{
    window().openView(standardView());
    GameWindowView& view = *window().getView();
    // No nation has joined, so nation 4 is not a local one. Action 4 gives text 33, which reads
    // Combat Movement.
    window().updateTurn(turn(4, 4));
    EXPECT_FALSE(view.isInteractive());
    const std::string dump = test::GuiDriver::dump();
    EXPECT_NE(dump.find("Combat Movement"), std::string::npos) << dump;
    // Made interactive by hand, so that the next turn has something to take back.
    view.setInteractive(true);
    EXPECT_TRUE(view.isInteractive());
    window().updateTurn(turn(4, 9));
    EXPECT_FALSE(view.isInteractive());
    EXPECT_NE(test::GuiDriver::dump().find("*NULL*"), std::string::npos);
}

TEST(GameWindowViewPhases, EachPhaseHasItsTextAndOtherValuesTheNullText)
{
    // Actions 2 to 8 give the action plus 29, for example 4 gives 33. The values 0, 1 and 9 lie
    // just outside and give 0, which the window shows as *NULL*.
    const struct {
        uint32_t action;
        uint32_t text;
    } cases[] = {{0, 0}, {1, 0}, {2, 31}, {3, 32}, {4, 33}, {5, 34}, {6, 35}, {7, 36}, {8, 37}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GameWindowView::phaseText(c.action), c.text) << c.action;
}

TEST(GameFileRequesterPaths, DrawerAndFileJoinWithOneSeparator)
{
    // The drawer has 1000 characters and the file 30, so the joined path has 1031 and must come
    // back uncut.
    const std::string longDrawer = "/" + std::string(999, 'd');
    const std::string longFile = std::string(26, 'f') + ".zel";
    const struct {
        std::string drawer;
        std::string file;
        std::string path;
    } cases[] = {
        {"/games", "sub/x.zel", "/games/sub/x.zel"},
        {"/games/sub", "x.zel", "/games/sub/x.zel"},
        {"/games/sub/", "x.zel", "/games/sub/x.zel"},
        {"", "x.zel", "x.zel"},
        {"/games", "/elsewhere/y.zel", "/elsewhere/y.zel"},
        {longDrawer, longFile, longDrawer + "/" + longFile},
    };
    for (const auto& c : cases) {
        const std::string path = GameFileRequester::joinChoice(c.drawer, c.file);
        EXPECT_EQ(path, c.path) << c.drawer << " + " << c.file;
    }
}

TEST(GameFileRequesterPaths, TheSavesFolderIsMadePrivateWhenMissing)
{
    // This must stand before the first call of savesFolder, which builds its path from
    // XDG_DATA_HOME; without it the folder would be made in the user's own data.
    PrivateDataHome data;
    const std::string saves = GameFileRequester::savesFolder();
    EXPECT_EQ(saves, data.path() + "/zel/saves");
    struct stat info {};
    ASSERT_EQ(::stat(saves.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type and keeps the nine permission bits; 0700 leaves access to the
    // owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(GameFileRequester::savesFolder(), saves) << "an existing folder is taken";
}

// The screen's surface holds the window only once the display service has drawn it.
TEST_F(GameWindowTest, TheIdleWindowLooksAsItsGolden)
{
    for (int pass = 0; pass < 50; ++pass)
        ui::serviceDisplay();
    auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
    ASSERT_NE(backend, nullptr);
    test::expectMatchesGolden(
        *backend->capture(*ui::detail::screenState(core.gui->getGameScreen()->getScreen())->surface), "game-window-idle");
}
