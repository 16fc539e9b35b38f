/*
 * Tests the About dialog in two ways: built directly on the started core, and run by AboutCommand
 * as the menu does. What is shown is read from the window dump, and once compared with a golden
 * image. Input is queued on the driver and carried out inside the process's wait, so those tests
 * loop on wait() until a flag is set or no steps are left. The missing-logo tests remove a file
 * from a program folder of the test's own and then check which directory is current.
 */
#include "gui/dialogs/AboutDialog.h"

#include "gui/app/AboutCommand.h"

#include "gui/dialogs/LogoDirectory.h"
#include "platform/Dos.h"
#include "tests/gui/dialogs/DialogCore.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <new>
#include <sstream>
#include <string>

namespace {

// A program folder of the test's own, made the program's directory before the process is made.
struct OwnProgramFolder {
    OwnProgramFolder() { folder.makeProgramDirectory(); }
    test::ProgramFolder folder;
};

// Whether a name relative to the layer's current directory opens.
bool opensHere(const std::string& relative)
{
    const int fd = platform::openFile(relative, O_RDONLY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The order of the bases matters: they are constructed left to right, so the program folder is in
// place before DialogCore and its core exist.
class AboutDialogTest : private OwnProgramFolder, public test::DialogCore {
protected:
    AboutDialogTest() { start(); }
    test::ProgramFolder& programFolder() { return folder; }
};

TEST_F(AboutDialogTest, BeforeAnyConnectionTheServerIsAllNoughts)
{
    const AboutDialog dialog(*core.gui);
    EXPECT_TRUE(dialog.isOpen()) << "it opens itself";
    const std::string shown = dump();
    for (const char* line : {"Client Release: 3.4", "Client Version: 7.15 (2026-12-15)", "Server Release: 0.0",
                             "Server Version: 0.0", "Public screen name: Zel.1"})
        EXPECT_TRUE(has(shown, line)) << line << "\n" << shown;
    EXPECT_TRUE(has(shown, "window \"About\"")) << shown;
}

TEST_F(AboutDialogTest, TheTabsAreTheGameAndItsLibrariesTheFirstCurrent)
{
    const AboutDialog dialog(*core.gui);
    std::istringstream lines(dump());
    std::string tabs;
    for (std::string line; std::getline(lines, line) && tabs.empty();)
        if (has(line, "gadget clicktab.gadget "))
            tabs = line;
    EXPECT_TRUE(has(tabs, " text=\"[Zel]|AGG|Boost|Expat|Lua\"")) << dump();
}

TEST_F(AboutDialogTest, OkClosesTheWindow)
{
    AboutDialog dialog(*core.gui);
    bool pressed = false;
    // Both actions are queued here and run in this order during the waits below, so the flag turns
    // true after the click has been made.
    driver.click("About", "Ok");
    driver.during([&] { pressed = true; });
    while (!pressed)
        core.process.wait();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(has(dump(), "window \"About\""));
}

TEST_F(AboutDialogTest, TheDialogLooksAsItsGolden)
{
    const AboutDialog dialog(*core.gui);
    bool compared = false;
    driver.during([&] {
        test::expectMatchesGolden(*capture(), "about");
        compared = true;
    });
    while (!compared)
        core.process.wait();
}

TEST_F(AboutDialogTest, AMissingLogoLeavesNothingAndTheProgramsDirectoryCurrent)
{
    programFolder().remove("Data/Logos/zel-logo.png");
    EXPECT_THROW(AboutDialog dialog(*core.gui), std::bad_alloc);
    EXPECT_FALSE(has(dump(), "window \"About\"")) << dump();
    // The two probes together tell which directory is current: the long path opens from the
    // program's directory, the bare name from the logos folder. They use another logo, as
    // zel-logo.png has been removed.
    EXPECT_TRUE(opensHere("Data/Logos/agg-logo.png"));
    EXPECT_FALSE(opensHere("agg-logo.png"));
}

TEST_F(AboutDialogTest, TheLogosFolderIsCurrentOnlyWhileItsScopeLasts)
{
    {
        const LogoDirectory logos(core.process);
        EXPECT_TRUE(opensHere("lua-logo.png"));
    }
    EXPECT_FALSE(opensHere("lua-logo.png"));
    EXPECT_TRUE(opensHere("Data/Logos/lua-logo.png"));
}

size_t windowsTitled(const std::string& shown, const std::string& title)
{
    size_t count = 0;
    // The closing quote keeps longer titles out, and going on from one past the last match finds
    // the next window of the same title, so two windows titled "About" count as 2.
    for (size_t at = shown.find("window \"" + title + "\""); at != std::string::npos;
         at = shown.find("window \"" + title + "\"", at + 1))
        ++count;
    return count;
}

// The tabs as the dump gives them, the current one in brackets.
std::string tabsShown()
{
    const std::string shown = test::GuiDriver::dump();
    const auto at = shown.find("clicktab.gadget");
    if (at == std::string::npos)
        return "(no tabs)";
    // Seven is the length of the searched part from its space to its opening quote, so a line with
    // text="Zel|[AGG]" yields Zel|[AGG].
    const auto from = shown.find(" text=\"", at) + 7;
    return shown.substr(from, shown.find('"', from) - from);
}

// About as the menu runs it: one dialog at a time, held by the core; the dialog closed by "Ok"
// is gone, and the next About is a fresh one on the first tab.
TEST_F(AboutDialogTest, TheMenusAboutShowsOneDialogAndAfterOkAFreshOne)
{
    AboutCommand().execute(*core.gui);
    for (const char* line : {"Client Release: 3.4", "Client Version: 7.15 (2026-12-15)", "Server Release: 0.0",
                             "Server Version: 0.0", "Public screen name: Zel.1"})
        EXPECT_TRUE(has(dump(), line)) << line << "\n" << dump();
    AboutCommand().execute(*core.gui);
    EXPECT_EQ(windowsTitled(dump(), "About"), 1u) << "a second About while one is open does nothing";

    // The second tab lies right of the first, whose text is short.
    driver.step([this] {
        const auto box = test::findInDump(dump(), "About", "[Zel]|AGG|Boost|Expat|Lua");
        if (box)
            driver.clickAt(box->left + 50, box->top + 8);
        return box.has_value();
    }, "the tab \"AGG\" in the window \"About\"");
    std::string chosen;
    // The tabs are read between the click on the tab and the one on "Ok", since after that the
    // window is gone.
    driver.during([&] { chosen = tabsShown(); });
    driver.click("About", "Ok");
    driver.step([this] { return windowsTitled(dump(), "About") == 0; }, "the window \"About\" to close");
    while (driver.stepsLeft())
        core.process.wait();
    EXPECT_EQ(chosen, "Zel|[AGG]|Boost|Expat|Lua");
    AboutCommand().execute(*core.gui);
    EXPECT_EQ(windowsTitled(dump(), "About"), 1u);
    EXPECT_EQ(tabsShown(), "[Zel]|AGG|Boost|Expat|Lua");
}

TEST_F(AboutDialogTest, TheMenusAboutWithoutItsLogoShowsNothingAndTheClientGoesOn)
{
    programFolder().remove("Data/Logos/zel-logo.png");
    // Built directly, the dialog throws without this logo; here the exception must not leave
    // execute(), and the client has to stay running.
    AboutCommand().execute(*core.gui);
    EXPECT_EQ(windowsTitled(dump(), "About"), 0u) << dump();
    EXPECT_FALSE(core.process.isDone());
    EXPECT_TRUE(opensHere("Data/Logos/agg-logo.png"));
}

} // namespace
