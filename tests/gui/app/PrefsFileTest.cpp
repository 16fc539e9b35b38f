/*
 * Checks how a screen mode is stored as XML in a preferences file and comes back: the file's
 * place, its exact bytes, how far a damaged document is read, and what saving and loading do on
 * failure. The fixture points XDG_CONFIG_HOME at a temporary folder, so the tests share the
 * process environment. Documents are written by PrefsFile from an open screen or composed by
 * helpers and put in place by hand. Tests in which loading opens the screen mode requester have to
 * queue their click before the call.
 */
#include "gui/app/PrefsFile.h"

#include "DialogScreen.h"
#include "gui/map/Notifier.h"
#include "gui/toolkit/ScreenMode.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/ChildProcess.h"

#include "foundation/containers/ByteBuffer.h"
#include "platform/display/DisplayMode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using display::ModeKind;
using display::makeDisplayId;

// Nothing separates this from the root element, not even a line break; the exact-document test
// relies on that.
constexpr const char* DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
const uint32_t WINDOW_800 = makeDisplayId(ModeKind::Window, 800, 600);
const uint32_t WINDOW_1024 = makeDisplayId(ModeKind::Window, 1024, 768);

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison.
std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The document with the screen element's body in place.
std::string prefsWith(const std::string& version, const std::string& between, const std::string& screen)
{
    return std::string(DECLARATION) + "<Zel><Prefs><Version>" + version + "</Version>" + between + "<Screen>"
        + screen + "</Screen></Prefs></Zel>";
}

// The size is passed as raw elements so that a case can drop or spoil one of them. AutoScroll
// defaults to 1 because a fresh ScreenMode reports false: a true result proves that reading got
// that far.
std::string screenOf(uint32_t id, const std::string& size, const std::string& autoScroll = "<AutoScroll>1</AutoScroll>")
{
    return "<DisplayId>" + std::to_string(id) + "</DisplayId>" + size + autoScroll;
}

const std::string SIZE_1024 = "<Width>1024</Width><Height>768</Height><Depth>24</Depth>";

// Collects the notices in order, so tests can check both their text and that none was shown.
struct Notices : Notifier {
    void showNotice(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The configuration folder is a private one.
class PrefsFileTest : public test::DialogScreen {
protected:
    // As a member, config is already built when this body runs. The destructor's body in turn runs
    // before config is destroyed, so the variable is gone before its folder.
    PrefsFileTest()
    {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    }
    ~PrefsFileTest() override { ::unsetenv("XDG_CONFIG_HOME"); }

    std::string folder() const { return config.path() + "/zel"; }
    std::string path() const { return folder() + "/Zel.prefs"; }
    void put(const std::string& document) const
    {
        // Creating a folder that exists is no error, and opening the stream truncates an old file.
        // The temporary stream closes at the end of its statement, so the document is complete
        // before anything reads it.
        std::filesystem::create_directories(folder());
        std::ofstream(path(), std::ios::binary) << document;
    }
    // The screen in the 1024 x 768 window mode instead.
    std::unique_ptr<GameScreen> open1024()
    {
        // The id and the size are set separately, as neither follows from the other: the reading
        // cases below include a 1024 x 768 id with a size of 800 x 600.
        ScreenMode other;
        EXPECT_EQ(other.setDisplayId(WINDOW_1024), 0u);
        other.setSize(1024, 768, 24);
        // Pens and the old screen are released, in this order, before the new screen is made.
        // Until the caller stores the result, the fixture's screen is empty.
        pens.reset();
        screen.reset();
        return std::make_unique<GameScreen>(fonts, "Zel", other, GameScreen::palette());
    }

    TemporaryDirectory config;
};

TEST_F(PrefsFileTest, TheFileLiesInTheConfigurationFolderOfXdgOrElseOfHome)
{
    EXPECT_EQ(PrefsFile().getPath(), path());
    // The value is copied into a string because a later setenv may invalidate the pointer from
    // getenv.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_CONFIG_HOME", "", 1);
    ::setenv("HOME", "/home/player", 1);
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME.
    EXPECT_EQ(PrefsFile().getPath(), "/home/player/.config/zel/Zel.prefs");
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PrefsFileTest, An800By600WindowIsWrittenAsExactlyThisDocument)
{
    // The expected text below holds this mode's id as a literal number, so the test first makes
    // sure that the screen has that mode.
    ASSERT_EQ(screen->getDisplayId(), WINDOW_800);
    PrefsFile().write(*screen);
    const std::string expected = std::string(DECLARATION)
        + "<Zel><Prefs><Version>2</Version><Screen><DisplayId>281543256</DisplayId><Width>800</Width>"
          "<Height>600</Height><Depth>24</Depth><AutoScroll>0</AutoScroll></Screen></Prefs></Zel>";
    EXPECT_EQ(std::string(DECLARATION).size(), 43u);
    EXPECT_EQ(contentsOf(path()), expected);
    // format has to give the same bytes without a file. The buffer's limit supplies the length, so
    // no terminating zero is needed.
    const auto document = PrefsFile::format(*screen);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document->getData()), document->getLimit()), expected);
}

TEST_F(PrefsFileTest, AWrittenFileReadsBackAsAUsableModeOfTheScreen)
{
    // A size other than 800 x 600 is needed, since a fresh ScreenMode already has that one and
    // would hide a read that did nothing.
    screen = open1024();
    PrefsFile().write(*screen);
    ScreenMode read;
    PrefsFile().read(read);
    EXPECT_TRUE(read.isUsable());
    EXPECT_EQ(read.getDisplayId(), WINDOW_1024);
    EXPECT_EQ(read.getWidth(), 1024u);
    EXPECT_EQ(read.getHeight(), 768u);
    EXPECT_EQ(read.getDepth(), 24u);
}

TEST_F(PrefsFileTest, TheFolderIsMadePrivateWhenMissing)
{
    ASSERT_FALSE(std::filesystem::exists(folder()));
    PrefsFile().write(*screen);
    struct stat status {};
    ASSERT_EQ(::stat(folder().c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: everything for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Elements are read in a fixed order: version, id, width, height, depth, AutoScroll. Each row
// expects the values read before the fault and the defaults (invalid id, 800, 600, 24, false)
// after it. With the width missing, the id is taken, then Height stands where Width is expected
// and the rest keeps its defaults.
TEST_F(PrefsFileTest, ReadingStopsSilentlyAtTheFirstFaultKeepingWhatWasRead)
{
    struct Case {
        const char* what;
        std::string document;
        uint32_t displayId;
        uint32_t width;
        uint32_t height;
        uint32_t depth;
        bool autoScroll;
        bool usable;
    };
    const uint32_t INVALID = ScreenMode::INVALID_ID;
    // Differs from the id of the 800 x 600 window, 281543256 or 0x10C80258, only in its top hex
    // digit. Such an id is refused without ending the read: the size and AutoScroll after it are
    // still taken.
    const uint32_t MALFORMED = 0x70C80258;
    // Usable is not the same as complete: a valid id with the default size and depth is enough,
    // while depth 32 makes a fully read document unusable.
    const Case cases[] = {
        {"complete", prefsWith("2", "", screenOf(WINDOW_1024, SIZE_1024)), WINDOW_1024, 1024, 768, 24, true, true},
        {"version 1", prefsWith("1", "", screenOf(WINDOW_1024, SIZE_1024)), INVALID, 800, 600, 24, false, false},
        {"width missing", prefsWith("2", "", screenOf(WINDOW_1024, "<Height>768</Height><Depth>24</Depth>")),
            WINDOW_1024, 800, 600, 24, false, true},
        {"depth 32", prefsWith("2", "", screenOf(WINDOW_1024, "<Width>1024</Width><Height>768</Height><Depth>32</Depth>")),
            WINDOW_1024, 1024, 768, 32, true, false},
        {"an unavailable id", prefsWith("2", "", screenOf(MALFORMED, SIZE_1024)), INVALID, 1024, 768, 24, true, false},
        {"AutoScroll \"true\"", prefsWith("2", "", screenOf(WINDOW_1024, SIZE_1024, "<AutoScroll>true</AutoScroll>")),
            WINDOW_1024, 1024, 768, 24, false, true},
        {"an element between Version and Screen", prefsWith("2", "<Extra>1</Extra>", screenOf(WINDOW_1024, SIZE_1024)),
            INVALID, 800, 600, 24, false, false},
        {"an element after AutoScroll", prefsWith("2", "", screenOf(WINDOW_1024, SIZE_1024) + "<Extra>x</Extra>"),
            WINDOW_1024, 1024, 768, 24, true, true},
        {"a width that is no number", prefsWith("2", "", screenOf(WINDOW_1024, "<Width>wide</Width>")), WINDOW_1024,
            800, 600, 24, false, true},
        {"not XML", "<Zel><Prefs>", INVALID, 800, 600, 24, false, false},
        {"empty", "", INVALID, 800, 600, 24, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.document);
        // A new object for each case, so values from the row before cannot pass for values read.
        ScreenMode mode;
        PrefsFile().read(mode);
        EXPECT_EQ(mode.getDisplayId(), c.displayId);
        EXPECT_EQ(mode.getWidth(), c.width);
        EXPECT_EQ(mode.getHeight(), c.height);
        EXPECT_EQ(mode.getDepth(), c.depth);
        EXPECT_EQ(mode.isAutoScroll(), c.autoScroll);
        EXPECT_EQ(mode.isUsable(), c.usable);
    }
}

TEST_F(PrefsFileTest, NoFileReadsAsNothing)
{
    // A missing file is no error for read either: it returns normally and leaves the mode at its
    // defaults.
    EXPECT_FALSE(PrefsFile().exists());
    ScreenMode mode;
    PrefsFile().read(mode);
    EXPECT_EQ(mode.getDisplayId(), ScreenMode::INVALID_ID);
    EXPECT_FALSE(mode.isUsable());
}

TEST_F(PrefsFileTest, SavedTwiceLeavesOneFileWithTheCurrentValues)
{
    Notices notices;
    EXPECT_TRUE(PrefsFile().save(*screen, notices));
    screen = open1024();
    EXPECT_TRUE(PrefsFile().save(*screen, notices));
    EXPECT_TRUE(notices.shown.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Zel.prefs"}) << "no temporary file is left";
    // The id and the width are searched as one piece, so the second save has to have replaced both
    // values.
    EXPECT_NE(contentsOf(path()).find("<DisplayId>" + std::to_string(WINDOW_1024) + "</DisplayId><Width>1024</Width>"),
        std::string::npos);
}

TEST_F(PrefsFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndShowsTheNotice)
{
    const std::string old = prefsWith("2", "", screenOf(WINDOW_1024, SIZE_1024));
    put(old);
    // Root may write anywhere: the save runs as another user, to whom the folder is read-only.
    const bool asRoot = ::geteuid() == 0;
    // Lets the other user pass through the temporary folder to reach the one inside it.
    ASSERT_EQ(::chmod(config.path().c_str(), 0755), 0);
    if (asRoot) {
        ASSERT_EQ(::chown(folder().c_str(), 65534, 65534), 0);
    }
    // Mode 0500 lets the owner list and enter the folder but not create files in it. This comes
    // after the change of owner, so that it binds the user the child becomes.
    ASSERT_EQ(::chmod(folder().c_str(), 0500), 0);
    const std::string expected = "Can't open file " + path();
    // A child is used because giving up root cannot be undone. Its exit code carries the verdict:
    // 0 as expected, 1 a wrong result or notice, 2 the user could not be changed.
    test::ChildProcess child([&] {
        if (asRoot && ::setresuid(65534, 65534, 65534) != 0)
            return 2;
        Notices notices;
        const bool saved = PrefsFile().save(*screen, notices);
        return !saved && notices.shown == std::vector<std::string>{expected} ? 0 : 1;
    });
    // The child has to finish before the folder is made writable again, or its save could succeed.
    EXPECT_EQ(child.wait(), 0) << "false, and one notice naming the path";
    ::chmod(folder().c_str(), 0700);
    EXPECT_EQ(contentsOf(path()), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"Zel.prefs"});
}

TEST_F(PrefsFileTest, LoadingAUsableFileAsksNothing)
{
    put(prefsWith("2", "", screenOf(WINDOW_1024, SIZE_1024)));
    Notices notices;
    ScreenMode mode;
    // No click is queued, so a true result has to come from the file alone.
    EXPECT_TRUE(PrefsFile().load(mode, notices));
    EXPECT_EQ(mode.getDisplayId(), WINDOW_1024);
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(PrefsFileTest, CancellingTheRequesterGivesFalseWithTheNoticeOnlyAfterABrokenFile)
{
    struct Case {
        const char* what;
        const char* document; // null: no file
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"no file", nullptr, {}},
        {"a broken file", "<Zel>", {"Screen mode is invalid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the row before left, so that "no file" really has none; removing a missing
        // folder is no error.
        std::filesystem::remove_all(folder());
        if (c.document)
            put(c.document);
        Notices notices;
        ScreenMode mode;
        // Queued before load is called, so that the click is ready when the requester opens.
        during([&] { clickActive("Cancel"); });
        EXPECT_FALSE(PrefsFile().load(mode, notices));
        // No step left over means the click was used, so the requester did open.
        EXPECT_FALSE(stepsLeft());
        EXPECT_EQ(notices.shown, c.notices);
    }
}

TEST_F(PrefsFileTest, AModeChosenAfterAnUnusableFileIsTaken)
{
    // The document is well formed, but depth 32 makes the mode unusable, so load turns to the
    // requester.
    put(prefsWith("2", "", screenOf(WINDOW_1024, "<Width>1024</Width><Height>768</Height><Depth>32</Depth>")));
    Notices notices;
    ScreenMode mode;
    during([&] { clickActive("OK"); });
    EXPECT_TRUE(PrefsFile().load(mode, notices));
    EXPECT_TRUE(mode.isUsable());
    // The notice about an invalid mode belongs to cancelling; once a mode is chosen, the bad file
    // goes unmentioned.
    EXPECT_TRUE(notices.shown.empty());
}

} // namespace
