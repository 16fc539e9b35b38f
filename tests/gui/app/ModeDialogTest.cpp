#include "gui/app/ModeDialog.h"

#include "DialogScreen.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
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

// From now on this process cannot make an Internet socket: socket(AF_INET, ...) fails.
bool refuseInternetSockets()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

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
    // The dialog is made in a child that can make no Internet socket; it exits with the
    // disabled flags of the four buttons as bits, or 16 when it could not check them.
    test::ChildProcess child([&] {
        if (!refuseInternetSockets() || SystemProcess::instance().isNetworkReady())
            return 16;
        ModeDialog dialog(*screen, nullptr);
        during([&] { shown = dump(); });
        during([&] { click(TITLE, "Host Network Game"); });
        during([&] { click(TITLE, "Single Player Game"); });
        if (dialog.run() != ModeDialog::SINGLE_PLAYER)
            return 17; // the disabled button ended the dialog
        const Buttons buttons = buttonsOf(shown);
        if (buttons.shown.size() != 4)
            return 18;
        int disabled = 0;
        for (size_t i = 0; i < 4; ++i)
            disabled |= buttons.shown[i].disabled ? 1 << i : 0;
        return disabled;
    });
    EXPECT_EQ(child.wait(), 0b0110) << "Host and Connect disabled, the others not";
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
