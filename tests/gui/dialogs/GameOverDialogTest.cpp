/*
 * Checks the dialog that announces the winner, first built and run directly, then as the core
 * brings it up when the game stops. In each test the driver's steps (wait for the window, read it,
 * press "Ok") are queued before the call that shows the dialog, because that call returns only
 * after the press.
 */
#include "gui/dialogs/GameOverDialog.h"

#include "foundation/ids/TeamId.h"
#include "foundation/ids/VerdictId.h"
#include "tests/gui/dialogs/DialogCore.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t OPEN_VIEW = 128;
constexpr uint32_t STOP_GAME = 34;

class GameOverDialogTest : public test::DialogCore {
protected:
    // What the dialog shows while it runs, pressing "Ok" afterwards.
    std::vector<std::string> shown(uint32_t team, uint32_t verdict)
    {
        GameOverDialog dialog(*core.gui, TeamId(team), VerdictId(verdict));
        std::vector<std::string> texts;
        driver.waitFor("window \"Game Over\"");
        driver.during([&] { texts = textsOf("Game Over"); });
        driver.click("Game Over", "Ok");
        dialog.run();
        EXPECT_FALSE(dialog.isOpen());
        return texts;
    }
};

TEST_F(GameOverDialogTest, TheWinnerAndTheVerdictTopToBottom)
{
    start();
    struct Case {
        uint32_t team;
        uint32_t verdict;
        std::vector<std::string> texts;
    };
    // The second and third rows keep the team and change the verdict, so the two lines are seen to
    // vary independently. In the last row neither id has a text, and "*NULL*" stands in both
    // places.
    const Case cases[] = {
        {1, 2, {"Game Over", "Axis wins!", "Economic Victory", "Ok"}},
        {2, 3, {"Game Over", "Allies win!", "Surrender Victory", "Ok"}},
        {2, 1, {"Game Over", "Allies win!", "Military Victory", "Ok"}},
        {3, 9, {"Game Over", "*NULL*", "*NULL*", "Ok"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.team, c.verdict), c.texts) << c.team << ", " << c.verdict;
    EXPECT_EQ(dump().find("Game Over"), std::string::npos) << "each dialog closed with its Ok";
}

TEST_F(GameOverDialogTest, TheDialogLooksAsItsGolden)
{
    start();
    GameOverDialog dialog(*core.gui, TeamId(1), VerdictId(2));
    driver.waitFor("window \"Game Over\"");
    driver.during([&] { test::expectMatchesGolden(*capture(), "game-over"); });
    driver.click("Game Over", "Ok");
    dialog.run();
}

TEST_F(GameOverDialogTest, TheEndOfTheGameIsShownOnlyWithAGameViewOpen)
{
    start();
    const std::string body = "<TeamId>2</TeamId><VerdictId>1</VerdictId>";
    // The same body is sent twice, so the open view alone makes the difference.
    send(STOP_GAME, body);
    EXPECT_EQ(dump().find("Game Over"), std::string::npos) << "no game view: nothing";

    send(OPEN_VIEW);
    std::vector<std::string> texts;
    driver.waitFor("window \"Game Over\"");
    driver.during([&] { texts = textsOf("Game Over"); });
    driver.click("Game Over", "Ok");
    send(STOP_GAME, body);
    // No step left means the dialog came up and was answered within the send.
    EXPECT_FALSE(driver.stepsLeft());
    EXPECT_EQ(texts, (std::vector<std::string>{"Game Over", "Allies win!", "Military Victory", "Ok"}));
}

} // namespace
