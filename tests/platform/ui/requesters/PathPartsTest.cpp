/*
 * Checks, mostly from tables, the text rules by which a drawer and a file name are joined into a
 * path and taken apart again, and the match of a name against a pattern. addPart changes its path
 * in place and returns whether the result fitted, so both are compared; filePart and pathPart give
 * the two sides of the last separator. The current directory test changes state of the whole
 * process and puts it back.
 */
#include "platform/ui/requesters/FilePattern.h"
#include "platform/ui/requesters/PathParts.h"

#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(AddPart, JoinsWithOneSeparatorAndStaysWithinTheLimit)
{
    struct Case {
        const char* path;
        const char* name;
        size_t limit;
        bool fits;
        const char* joined;
    };
    // The limit leaves room for one byte more than the text, as for a closing zero: "abc/de" has 6
    // characters and fits 7, "abc/def" has 7 and doesn't. A name that starts with "/" replaces the
    // path, an empty one leaves it without a new separator, and a join that fails leaves it
    // untouched.
    const Case cases[] = {
        {"/tmp/games", "x.zel", 1024, true, "/tmp/games/x.zel"},
        {"/tmp/games/", "x.zel", 1024, true, "/tmp/games/x.zel"},
        {"/tmp/games", "sub/x.zel", 1024, true, "/tmp/games/sub/x.zel"},
        {"", "x.zel", 1024, true, "x.zel"},
        {"/", "x.zel", 1024, true, "/x.zel"},
        {"/tmp/games", "/etc/x.zel", 1024, true, "/etc/x.zel"},
        {"/tmp/games", "", 1024, true, "/tmp/games"},
        {"abc", "de", 7, true, "abc/de"},
        {"abc", "def", 7, false, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " + " + c.name);
        std::string path = c.path;
        EXPECT_EQ(ui::addPart(path, c.name, c.limit), c.fits);
        EXPECT_EQ(path, c.joined);
    }
}

TEST(AddPart, ADrawerOfAThousandCharactersAndAFileOfThirtyDoNotFit)
{
    // Joined, this would be 1000 + 1 + 30 = 1031 characters, over the limit of 1024.
    std::string path(1000, 'd');
    EXPECT_FALSE(ui::addPart(path, std::string(30, 'f'), 1024));
    EXPECT_EQ(path.size(), 1000u);
}

TEST(FilePart, IsTheTextAfterTheLastSeparator)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/games/sub/x.zel", "x.zel"}, {"x.zel", "x.zel"}, {"sub/", ""}, {"", ""}, {"/x", "x"}};
    for (const auto& [path, file] : cases)
        EXPECT_EQ(ui::filePart(path), file) << path;
    // The separator is dropped from the drawer except for the root: "/x" gives "/", because an
    // empty drawer would mean the current one, as it does for "x.zel".
    const std::pair<const char*, const char*> drawers[] = {
        {"/tmp/games/x.zel", "/tmp/games"}, {"x.zel", ""}, {"/x", "/"}, {"sub/x", "sub"}};
    for (const auto& [path, drawer] : drawers)
        EXPECT_EQ(ui::pathPart(path), drawer) << path;
}

TEST(CurrentDirName, FollowsTheLayersCurrentDirectory)
{
    TemporaryDirectory folder;
    // The current directory is reported with symbolic links resolved, so the expected name has to
    // be resolved too.
    const std::string real = std::filesystem::canonical(folder.path()).string();
    const int previous = platform::changeDirectory(folder.path());
    ASSERT_NE(previous, -1);
    EXPECT_EQ(ui::currentDirName(), real);
    // Tests in the same process share the current directory, so it is put back before the last
    // check.
    platform::restoreDirectory(previous);
    EXPECT_EQ(ui::currentDirName(), std::filesystem::current_path().string());
}

TEST(MatchPattern, AnyTextOneCharacterAndNoCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "#?" takes any text, even none, and "?" exactly one character; a "#" before anything else is
    // itself. The whole name has to match, so "game.zel.bak" fails "#?.zel". For "#?a#?b" and
    // "xxaxxbxxb" the second "#?" must go past the first "b" and take "xxbxx". Case is ignored for
    // Latin-1 letters too: \xC9 and \xE9 are one letter.
    const Case cases[] = {
        {"#?.zel", "game.zel", true},
        {"#?.zel", "GAME.ZEL", true},
        {"#?.zel", ".zel", true},
        {"#?.zel", "game.zel.bak", false},
        {"#?.zel", "game.ze", false},
        {"#?.lua", "robot.lua", true},
        {"#?", "", true},
        {"#?", "anything at all", true},
        {"?", "a", true},
        {"?", "", false},
        {"?", "ab", false},
        {"g?me.zel", "game.zel", true},
        {"g?me.zel", "gme.zel", false},
        {"#?a#?b", "xxaxxbxxb", true},
        {"#?a#?b", "xxaxxbxxc", false},
        {"#x", "#x", true},
        {"caf\xC9#?", "caf\xE9.zel", true},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::matchPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

} // namespace
