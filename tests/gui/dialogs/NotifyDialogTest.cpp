/*
 * Checks the notice window by itself: it is built closed, opens for the run, and closes again on
 * "Ok" or when the process ends. Each test queues what should happen meanwhile with during() and
 * then calls run(), which plays those steps and returns once the dialog is over.
 */
#include "gui/dialogs/NotifyDialog.h"

#include "tests/gui/app/DialogScreen.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class NotifyDialogTest : public test::DialogScreen {
protected:
    std::unique_ptr<NotifyDialog> make(const std::string& text)
    {
        // The text goes into the member first, as the dialog refers to it there. A second call
        // within one test would change the text under the first dialog.
        m_text = text;
        return std::make_unique<NotifyDialog>(*screen, *pens, m_title, m_text, m_button);
    }

private:
    // The dialog keeps no copies: its creator keeps the texts alive.
    std::string m_title = "Important";
    std::string m_button = "Ok";
    std::string m_text;
};

TEST_F(NotifyDialogTest, TheDialogIsBuiltClosed)
{
    const auto dialog = make("Screen mode is invalid");
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dump(), "");
}

TEST_F(NotifyDialogTest, TheButtonEndsTheRunAndClosesTheWindow)
{
    const auto dialog = make("Can't open file UK-Bomber.png");
    std::string shown;
    // The dump is taken in a step before the click, since afterwards the window is gone.
    during([&] { shown = dump(); });
    during([&] { click("Important", "Ok"); });
    dialog->run();
    EXPECT_FALSE(stepsLeft());
    EXPECT_NE(shown.find("window \"Important\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("text=\"Ok\""), std::string::npos) << shown;
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dump(), "") << "the window is closed";
    // Pressing the button ends the dialog only, not the program.
    EXPECT_FALSE(process.isDone());
}

TEST_F(NotifyDialogTest, TheNoticeLooksAsItsGolden)
{
    const auto dialog = make("Can't connect to game server");
    during([&] { test::expectMatchesGolden(*capture(), "notice"); });
    during([&] { click("Important", "Ok"); });
    dialog->run();
}

// Last: the process stays done for the rest of this test program.
TEST_F(NotifyDialogTest, TheEndOfTheProcessEndsTheRunWithoutThePress)
{
    const auto dialog = make("Server connection has been lost");
    during([&] { process.setDone(); });
    dialog->run();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_EQ(dump(), "");
}

} // namespace
