#include "gui/app/ModeDialog.h"

#include "DialogScreen.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const TITLE = "Choose Mode";

// A gadget line of the dump: its text, box and whether it is disabled.
struct Shown {
    std::string text;
    test::DumpBox box;
    bool disabled;
};

// The gadgets showing a text in the dialog, in the dump's order, and the width of the layout
// that holds them.
struct Buttons {
    std::vector<Shown> shown;
    int layoutWidth = 0;
};

Buttons buttonsOf(const std::string& dump)
{
    Buttons buttons;
    std::istringstream lines(dump);
    std::string previous;
    for (std::string line; std::getline(lines, line); previous = line) {
        const auto text = line.find(" text=\"");
        if (line.rfind("window ", 0) == 0 || text == std::string::npos)
            continue;
        const auto end = line.find('"', text + 7);
        if (buttons.shown.empty())
            buttons.layoutWidth = test::boxOfLine(previous).value_or(test::DumpBox{}).width;
        buttons.shown.push_back({line.substr(text + 7, end - text - 7), test::boxOfLine(line).value_or(test::DumpBox{}),
            line.find(" disabled") != std::string::npos});
    }
    return buttons;
}

// While it lives no new file descriptor can be had, so no socket can be made.
class NoFreeDescriptor {
public:
    NoFreeDescriptor()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit limit = m_saved;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoFreeDescriptor() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit m_saved{};
};

class ModeDialogTest : public test::DialogScreen {
protected:
    // What the open dialog shows, then the click on the text; run's result.
    int runClicking(ModeDialog& dialog, const std::string& text)
    {
        during([&] { shown = dump(); });
        during([&, text] { click(TITLE, text); });
        return dialog.run();
    }

    std::string shown;
};

TEST_F(ModeDialogTest, FourButtonsTopToBottomTheFirstThreeAsWideAsTheLayout)
{
    ModeDialog dialog(*screen, nullptr);
    EXPECT_EQ(runClicking(dialog, "Quit"), ModeDialog::QUIT);
    ASSERT_NE(shown.find("window \"Choose Mode\""), std::string::npos) << shown;
    const Buttons buttons = buttonsOf(shown);
    ASSERT_EQ(buttons.shown.size(), 4u) << shown;
    const char* const texts[] = {"Single Player Game", "Host Network Game", "Connect to Network Game", "Quit"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(buttons.shown[i].text, texts[i]);
        EXPECT_FALSE(buttons.shown[i].disabled) << "the network is ready";
        if (i > 0) {
            EXPECT_GT(buttons.shown[i].box.top, buttons.shown[i - 1].box.top) << "below the one before";
        }
        if (i < 3) {
            EXPECT_EQ(buttons.shown[i].box.width, buttons.layoutWidth);
        }
    }
    EXPECT_LT(buttons.shown[3].box.width, buttons.layoutWidth) << "Quit keeps its own width";
}

TEST_F(ModeDialogTest, EachButtonReturnsItsMode)
{
    struct Case {
        const char* text;
        int mode;
    };
    for (const Case& c : {Case{"Single Player Game", 1}, Case{"Host Network Game", 2},
             Case{"Connect to Network Game", 3}, Case{"Quit", 4}}) {
        SCOPED_TRACE(c.text);
        ModeDialog dialog(*screen, nullptr);
        EXPECT_EQ(runClicking(dialog, c.text), c.mode);
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_EQ(dump(), "");
    }
}

TEST_F(ModeDialogTest, WithoutANetworkTheTwoNetworkChoicesAreDisabledFromTheStart)
{
    std::unique_ptr<ModeDialog> dialog;
    {
        NoFreeDescriptor noSocket;
        dialog = std::make_unique<ModeDialog>(*screen, nullptr);
    }
    std::string afterPress;
    during([&] { shown = dump(); });
    during([&] {
        click(TITLE, "Host Network Game");
        afterPress = dump();
    });
    during([&] { click(TITLE, "Single Player Game"); });
    EXPECT_EQ(dialog->run(), ModeDialog::SINGLE_PLAYER) << "the disabled button did nothing";
    const Buttons buttons = buttonsOf(shown);
    ASSERT_EQ(buttons.shown.size(), 4u) << shown;
    EXPECT_FALSE(buttons.shown[0].disabled);
    EXPECT_TRUE(buttons.shown[1].disabled);
    EXPECT_TRUE(buttons.shown[2].disabled);
    EXPECT_FALSE(buttons.shown[3].disabled);
    EXPECT_NE(afterPress.find("window \"Choose Mode\""), std::string::npos) << "still up";
}

TEST_F(ModeDialogTest, TheDialogLooksAsItsGolden)
{
    ModeDialog dialog(*screen, nullptr);
    during([&] { test::expectMatchesGolden(*capture(), "mode-dialog"); });
    during([&] { click(TITLE, "Quit"); });
    dialog.run();
}

// Last: the process stays done for the rest of this test program.
TEST_F(ModeDialogTest, TheEndOfTheProcessReturnsQuit)
{
    ModeDialog dialog(*screen, nullptr);
    during([&] { process.setDone(); });
    EXPECT_EQ(dialog.run(), ModeDialog::QUIT);
    EXPECT_FALSE(dialog.isOpen());
}

} // namespace
