// What the client does when it cannot start: the notice of the cause on the client's own screen
// or the default public one, then, with the client's screen and windows gone, the fatal requester
// on the default public screen, and code 20. Each start runs in a child process of its own.

#include "gui/parts/GuiProgram.h"

#include "platform/ui/testing/FaultPlan.h"
#include "tests/Watchdog.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// A name of the layer's tables that the fault plan refuses to open.
struct Refusal {
    const char* call = nullptr; // "openLibrary", "openInterface", "openClass"; null: none
    const char* name = nullptr;
};

void keep(const test::ProgramFolder&) {}

struct FailureCase {
    const char* name;
    std::function<void(const test::ProgramFolder&)> setUp;
    const char* notice; // "" for none
    const char* fatal;
    // Without its fonts even the requester cannot show: its text goes to standard error.
    bool fatalOnStandardError = false;
    Refusal refusal = {};
};

const FailureCase CASES[] = {
    {"marker loci missing", [](const test::ProgramFolder& folder) { folder.remove("Data/Map/MarkerLoci.zel"); },
     "Can't open game data file Data/Map/MarkerLoci.zel.", "Can't open GUI"},
    {"a locus of three doubles",
     [](const test::ProgramFolder& folder) {
         folder.write("Data/Map/MarkerLoci.zel",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Zel><MarkerLoci><Locus><TerritoryId>1"
                      "</TerritoryId><double>1</double><double>2</double><double>3</double></Locus></MarkerLoci></Zel>");
     },
     "Can't open game data file Data/Map/MarkerLoci.zel.", "Can't open GUI"},
    {"territory labels missing", [](const test::ProgramFolder& folder) { folder.remove("Data/Map/TerritoryLabels.zel"); },
     "Can't open game data file Data/Map/TerritoryLabels.zel.", "Can't open GUI"},
    {"a unit picture missing", [](const test::ProgramFolder& folder) { folder.remove("Data/Images/UK-Bomber.png"); },
     "Can't open file UK-Bomber.png", "Can't open GUI"},
    {"a pointer picture missing", [](const test::ProgramFolder& folder) { folder.remove("Data/Cursors/MoveTo.ilbm"); },
     "Can't open file MoveTo.ilbm", "Can't open GUI"},
    {"a font face missing", [](const test::ProgramFolder& folder) { ::setenv("ZEL_FONT_DIR", folder.path().c_str(), 1); },
     "", "Fatal internal error", true},
    {"a library not in the table", keep, "", "Can't open gadgets/listbrowser.gadget version 52", false,
     {"openLibrary", "gadgets/listbrowser.gadget"}},
    {"a class not in the table", keep, "", "Can't open gadgets/getfile.gadget version 52", false,
     {"openClass", "gadgets/getfile.gadget"}},
    {"an interface missing", keep, "",
     "Can't open graphics.library 52.0 version 52 interface main version 1", false,
     {"openInterface", "graphics.library"}},
};

// Runs the client in a child with the case's program folder; the dumps of the notice and of the
// fatal requester go to files for the test to read.
class StartupFailureTest : public ::testing::Test {
protected:
    int start(const FailureCase& c)
    {
        test::ChildProcess child([&]() -> int {
            std::freopen((m_output.path() + "/stderr").c_str(), "w", stderr);
            test::ProgramFolder folder;
            c.setUp(folder);
            folder.makeProgramDirectory();
            test::GuiCore core;
            test::GuiDriver driver(core.process);
            ui::testing::FaultPlan plan;
            if (c.refusal.call)
                plan.fail(c.refusal.call, c.refusal.name);
            std::string notice;
            std::string fatal;
            if (*c.notice)
                driver.answer("Important", c.notice, "Ok", &notice);
            if (!c.fatalOnStandardError)
                driver.answer("Zel", c.fatal, "Ok", &fatal);
            const int code = runGuiProgram(core.process, {}, false);
            std::ofstream(m_output.path() + "/notice") << notice;
            std::ofstream(m_output.path() + "/fatal") << fatal;
            std::fflush(stderr);
            return code;
        });
        return child.wait();
    }
    std::string read(const char* name) const
    {
        std::ifstream in(m_output.path() + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Watchdog watchdog{60};
    TemporaryDirectory m_output;
};

} // namespace

TEST_F(StartupFailureTest, TheCauseThenTheFatalTextOnTheDefaultScreen)
{
    for (const FailureCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(start(c), 20);
        const std::string notice = read("notice");
        if (*c.notice) {
            EXPECT_NE(notice.find(c.notice), std::string::npos) << notice;
        }
        if (c.fatalOnStandardError) {
            EXPECT_EQ(read("stderr"), std::string("Zel: ") + c.fatal + " [Ok]\n");
            EXPECT_EQ(notice, "");
            continue;
        }
        const std::string fatal = read("fatal");
        EXPECT_EQ(fatal.rfind("window \"Zel\"", 0), 0u) << "only the requester is left:\n" << fatal;
        EXPECT_NE(fatal.find(std::string("text=\"") + c.fatal + "\""), std::string::npos) << fatal;
        EXPECT_EQ(fatal.find("window \"Important\""), std::string::npos) << fatal;
        EXPECT_EQ(fatal.find("backdrop"), std::string::npos) << "no window of the client:\n" << fatal;
    }
}

// Before the screen exists a notice is the system's requester, and its text is shown as it is:
// a catalog whose "Screen mode is invalid" holds "%s" shows the "%s".
TEST_F(StartupFailureTest, ANoticeBeforeTheScreenShowsItsTextAsItIs)
{
    test::ChildProcess child([&]() -> int {
        test::ProgramFolder folder;
        std::filesystem::create_directories(folder.path() + "/Catalogs/test");
        std::ofstream(folder.path() + "/Catalogs/test/Zel.catalog") << "98\tMode 100%s invalid\n";
        folder.makeProgramDirectory();
        test::GuiCore core;
        core.configuration.writePreferences(test::preferencesText(test::WINDOW_800_600, 800, 600, 32));
        test::GuiDriver driver(core.process);
        std::string notice;
        driver.click("", "Cancel"); // the screen-mode requester
        driver.answer("Important", "Mode 100%s invalid", "Ok", &notice);
        driver.answer("Zel", "No valid screen mode available", "Ok");
        const int code = runGuiProgram(core.process, {"LANGUAGE", "test"}, false);
        std::ofstream(m_output.path() + "/notice") << notice;
        return code;
    });
    EXPECT_EQ(child.wait(), 20);
    const std::string notice = read("notice");
    EXPECT_NE(notice.find("text=\"Mode 100%s invalid\""), std::string::npos) << notice;
    EXPECT_EQ(notice.find("Zel.1"), std::string::npos);
}
