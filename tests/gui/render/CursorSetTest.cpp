/*
 * Builds a CursorSet from pointer pictures copied into a temporary directory and checks its
 * cursors, its search for the pictures and its clean-up after a failure. SetUp() makes the
 * temporary directory current, and the set is expected to leave the program's directory current
 * whether it succeeds or throws. A test that builds a second set must therefore change the
 * directory again first.
 */
#include "gui/render/CursorSet.h"

#include "foundation/system/SystemProcess.h"
#include "gui/toolkit/Cursor.h"
#include "gui/toolkit/cursor_not_found.h"

#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/pointers/PointerClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/gui/toolkit/TestScreen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <new>
#include <string>

using ui::testing::CallRecorder;

namespace {

namespace fs = std::filesystem;

// A cursor's index in the set, its picture, and the offsets its pointer object must report.
struct Expected {
    int index;
    const char* file;
    intptr_t xOffset, yOffset;
};

// MoveTo stands fifth. The failure test spoils that picture and so expects four pointers made
// before it.
const Expected TABLE[] = {
    {CursorSet::Select, "Select.ilbm", -8, -8},
    {CursorSet::MoveEast, "MoveEast.ilbm", -12, -8},
    {CursorSet::MoveWest, "MoveWest.ilbm", -4, -8},
    {CursorSet::MoveFrom, "MoveFrom.ilbm", -8, -8},
    {CursorSet::MoveTo, "MoveTo.ilbm", -9, -9},
    {CursorSet::UnloadTo, "UnloadTo.ilbm", -7, -15},
};

// A stand-in for the program's directory, made current, with copies of the committed pointer
// pictures in a folder of it; the real program's directory is current again at the end.
class CursorSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemProcess::instance();
        platform::changeDirectory(m_directory.path());
    }
    void TearDown() override { SystemProcess::instance().restoreDirectory(); }

    // The six pictures copied into the folder ("" for the directory itself).
    fs::path copyPictures(const std::string& folder)
    {
        const fs::path target = fs::path(m_directory.path()) / folder;
        fs::create_directories(target);
        // copy_file throws when the target exists, so a folder can be filled once in a test.
        for (const Expected& entry : TABLE)
            fs::copy_file(fs::path(ZEL_DATA_DIR) / "Data/Cursors" / entry.file, target / entry.file);
        return target;
    }

    static bool programDirectoryIsCurrent()
    {
        struct stat current {}, program {};
        // Compares device and inode instead of path text, so a link or another spelling of the
        // same directory still matches.
        return ::fstat(platform::currentDirectoryFd(), &current) == 0
            && ::stat(platform::programDirectory().c_str(), &program) == 0 && current.st_dev == program.st_dev
            && current.st_ino == program.st_ino;
    }

    static intptr_t attribute(const Cursor* cursor, uint32_t tag)
    {
        uintptr_t value = 0;
        EXPECT_TRUE(ui::getAttr(tag, cursor->getPointer(), &value));
        // Attributes come back as unsigned words; the cast restores the sign of offsets such as
        // -8. If the attribute cannot be read, the failure is noted and the result is 0.
        return static_cast<intptr_t>(value);
    }

    // Whether the cursor's pens are those of the picture file.
    static bool showsPicture(const Cursor* cursor, const fs::path& file)
    {
        const auto* pens = reinterpret_cast<const display::BitMap*>(attribute(cursor, ui::POINTERA_BitMap));
        const display::PictureLoad load = display::loadPicture(file.string());
        // Without pens or a picture the answer is no. Equal sizes are also needed before the
        // loops, which use one pair of coordinates for both bitmaps.
        if (!pens || !load.picture || pens->width() != load.picture->bitMap->width()
            || pens->height() != load.picture->bitMap->height())
            return false;
        for (int y = 0; y < pens->height(); ++y)
            for (int x = 0; x < pens->width(); ++x)
                if (pens->penRow(y)[x] != load.picture->bitMap->penRow(y)[x])
                    return false;
        return true;
    }

    void expectTheSix(const CursorSet& set, const fs::path& folder)
    {
        for (const Expected& entry : TABLE) {
            SCOPED_TRACE(entry.file);
            const Cursor* cursor = set.getCursor(entry.index);
            ASSERT_NE(cursor, nullptr);
            // Asking again must give the same cursor, not a new one.
            EXPECT_EQ(set.getCursor(entry.index), cursor);
            EXPECT_EQ(attribute(cursor, ui::POINTERA_XOffset), entry.xOffset);
            EXPECT_EQ(attribute(cursor, ui::POINTERA_YOffset), entry.yOffset);
            EXPECT_TRUE(showsPicture(cursor, folder / entry.file));
        }
    }

    // Members are destroyed in reverse order, and the sets are local to the test bodies, so the
    // screen outlives each set.
    Watchdog watchdog;
    test::TestScreen screen;
    TemporaryDirectory m_directory;
};

TEST_F(CursorSetTest, TheSixCursorsComeFromTheirPicturesWithTheirHotSpots)
{
    const fs::path folder = copyPictures("Data/Cursors");
    CursorSet set(screen.video());
    EXPECT_TRUE(programDirectoryIsCurrent());
    expectTheSix(set, folder);
}

TEST_F(CursorSetTest, WithoutACursorsFolderThePicturesAreSoughtInTheProgramsDirectory)
{
    // No Data/Cursors folder is made here, so the pictures can only be found in the directory
    // itself.
    const fs::path folder = copyPictures("");
    CursorSet set(screen.video());
    EXPECT_TRUE(programDirectoryIsCurrent());
    expectTheSix(set, folder);
}

TEST_F(CursorSetTest, APictureThatFailsUndoesTheCursorsMadeBefore)
{
    const fs::path folder = copyPictures("Data/Cursors");
    fs::remove(folder / "MoveTo.ilbm");
    {
        // Lives only in this block; the second block starts with a recorder of its own, so both
        // expect four.
        CallRecorder recorder;
        try {
            CursorSet set(screen.video());
            FAIL() << "a set without MoveTo.ilbm";
        } catch (const cursor_not_found& error) {
            EXPECT_STREQ(error.getFileName(), "MoveTo.ilbm");
        }
        EXPECT_EQ(recorder.callsNamed("newObject").size(), 4u);
        // No destructor runs for an object whose constructor throws, so the four pointers must be
        // disposed of during construction itself.
        EXPECT_EQ(recorder.callsNamed("disposeObject").size(), 4u);
        EXPECT_TRUE(programDirectoryIsCurrent());
    }

    // A damaged picture is no memory, with the same undoing.
    {
        // The failed set above left the program's directory current.
        platform::changeDirectory(m_directory.path());
        std::FILE* damaged = std::fopen((folder / "MoveTo.ilbm").c_str(), "wb");
        ASSERT_NE(damaged, nullptr);
        // Just the four letters that open an IFF file, with no length or content after them. The
        // file can be opened but not read as a picture, which must give another exception than a
        // missing file.
        std::fputs("FORM", damaged);
        std::fclose(damaged);
        CallRecorder recorder;
        EXPECT_THROW(CursorSet{screen.video()}, std::bad_alloc);
        EXPECT_EQ(recorder.callsNamed("newObject").size(), 4u);
        EXPECT_EQ(recorder.callsNamed("disposeObject").size(), 4u);
        EXPECT_TRUE(programDirectoryIsCurrent());
    }
}

} // namespace
