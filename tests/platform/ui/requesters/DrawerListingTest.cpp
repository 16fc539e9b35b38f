/*
 * Runs ui::listDrawer on real temporary folders and compares the entries it lists and the
 * plain-English notes it leaves. The fixture puts files and drawers on disk, and shownOf flattens
 * a listing into strings, so one vector comparison checks order, kind and name together.
 * drawerProblem, which turns an error number into a sentence, is called directly with chosen
 * errors and needs no folder.
 */
#include "platform/ui/requesters/DrawerListing.h"

#include "tests/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

// A drawer gets a closing "/", so an entry with the wrong drawer flag fails the comparison just as
// a wrong name does.
std::vector<std::string> shownOf(const ui::DrawerListing& listing)
{
    std::vector<std::string> shown;
    for (const ui::DrawerEntry& entry : listing.entries)
        shown.push_back(entry.drawer ? entry.shown + "/" : entry.shown);
    return shown;
}

class DrawerListingTest : public ::testing::Test {
protected:
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete when a listing reads the folder.
    void touch(const std::string& name) { std::ofstream(folder.path() + "/" + name) << "x"; }
    void drawer(const std::string& name) { std::filesystem::create_directory(folder.path() + "/" + name); }

    TemporaryDirectory folder;
};

TEST_F(DrawerListingTest, DrawersFirstThenMatchingFilesWithoutHiddenOnes)
{
    for (const char* name : {"b.zel", "A.ZEL", "notes.txt", "b.zel.info", ".hidden.zel", "c.zel"})
        touch(name);
    for (const char* name : {"zeta", "Alpha", ".git"})
        drawer(name);
    // The pattern filters files but not drawers: "Alpha" and "zeta" stay although they don't end
    // in ".zel". "A.ZEL" stays because the match ignores case.
    const ui::DrawerListing listing = ui::listDrawer(folder.path(), "#?.zel", true);
    EXPECT_TRUE(listing.readable);
    EXPECT_EQ(shownOf(listing), (std::vector<std::string>{"Alpha/", "zeta/", "A.ZEL", "b.zel", "c.zel"}));
    EXPECT_TRUE(listing.notes.empty());
    // With the last argument false, an .info file is listed like any other file that matches.
    const ui::DrawerListing icons = ui::listDrawer(folder.path(), "#?.info", false);
    EXPECT_EQ(shownOf(icons), (std::vector<std::string>{"Alpha/", "zeta/", "b.zel.info"}));
}

TEST_F(DrawerListingTest, BadInputIsSaidInPlainLines)
{
    touch("plain");
    touch("caf\xC3\xA9.zel");        // UTF-8 of a Latin-1 name: shown as Latin-1
    touch("\xE6\x97\xA5.zel");       // beyond Latin-1
    touch("broken\xFF.zel");         // no UTF-8 at all
    struct Case {
        const char* what;
        std::string drawer;
        const char* pattern;
        std::vector<std::string> shown;
        std::vector<std::string> notes;
    };
    const std::string shownPath = folder.path();
    // The two names counted are the one beyond Latin-1 and the one that is no UTF-8. The count is
    // the same for "#?.lua", which neither could match, so it doesn't depend on the pattern; it
    // comes after the line about the pattern.
    const Case cases[] = {
        {"names without Latin-1 form", folder.path(), "#?.zel", {"caf\xE9.zel"},
         {"2 names are not shown: they are not Latin-1 text."}},
        {"a pattern that matches nothing", folder.path(), "#?.lua", {},
         {"No files match \"#?.lua\".", "2 names are not shown: they are not Latin-1 text."}},
        {"a drawer that is not there", folder.path() + "/gone", "#?", {},
         {"The drawer \"" + shownPath + "/gone\" is not there."}},
        {"a file taken for a drawer", folder.path() + "/plain", "#?", {},
         {"\"" + shownPath + "/plain\" is not a drawer."}},
        {"a drawer name ending in a separator", folder.path() + "/plain/", "#?", {},
         {"\"" + shownPath + "/plain/\" is not a drawer."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::DrawerListing listing = ui::listDrawer(c.drawer, c.pattern, true);
        EXPECT_EQ(shownOf(listing), c.shown);
        EXPECT_EQ(listing.notes, c.notes);
    }
}

TEST(DrawerProblem, SaysWhyInPlainEnglish)
{
    // Two errors have sentences of their own; the other two take the general form, which ends in
    // the system's text for the error.
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "The drawer \"games\" is not there."},
        {ENOTDIR, "\"games\" is not a drawer."},
        {EACCES, "The drawer \"games\" can't be read: Permission denied."},
        {EIO, "The drawer \"games\" can't be read: Input/output error."},
    };
    for (const auto& [error, line] : cases)
        EXPECT_EQ(ui::drawerProblem("games", error), line) << error;
    // An empty name means the current drawer and is shown as ".", so the sentence doesn't quote an
    // empty text.
    EXPECT_EQ(ui::drawerProblem("", ENOENT), "The drawer \".\" is not there.");
}

TEST_F(DrawerListingTest, AnEmptyDrawerSaysSo)
{
    const ui::DrawerListing listing = ui::listDrawer(folder.path(), "#?", true);
    // An empty drawer is no failure: it counts as readable and gets a note of its own, not the one
    // about the pattern.
    EXPECT_TRUE(listing.readable);
    EXPECT_EQ(listing.notes, (std::vector<std::string>{"No files in this drawer."}));
}

} // namespace
