/*
 * Follows a pointer picture from an ILBM file to the pointer shown on a headless screen. Each test
 * writes its own file into a private directory, which is the current one meanwhile, and constructs
 * a Cursor by the bare file name. The results are then observed at several depths: the tags passed
 * to newObject, the attributes of the pointer object, the image made from it, and the pointer that
 * the screen shows for an active window. The failure tests tell a picture that is absent, reported
 * by name, from other troubles, which end in bad_alloc.
 */
#include "gui/toolkit/Cursor.h"

#include "gui/toolkit/cursor_not_found.h"

#include "platform/Dos.h"
#include "platform/DosError.h"
#include "platform/display/BitMap.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/pointers/PointerClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"
#include "tests/TemporaryDirectory.h"
#include "tests/gui/toolkit/TestScreen.h"
#include "tests/Watchdog.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

namespace {

using Tags = std::vector<std::pair<uint32_t, uintptr_t>>;

// Pointer pictures written as ILBM files into a private directory made the layer's current one,
// on a headless screen.
class CursorTest : public ::testing::Test {
protected:
    // Cursors are opened by a bare name, so the lookup depends on the current directory. The
    // previous one is put back in TearDown, which runs before the members, m_directory among them,
    // are destroyed.
    void SetUp() override { m_previous = platform::changeDirectory(m_directory.path()); }
    void TearDown() override { platform::restoreDirectory(m_previous); }

    // A 2-plane picture of width x height whose pen is (x + y) % 4, as a file of that name.
    void writePointer(const std::string& name, int width, int height, bool byteRun1 = false)
    {
        // Two planes give the four pens 0 to 3, which is why the pattern is taken modulo 4 and
        // four colours are written with it.
        auto pens = display::allocBitMap(width, height, 2);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pens->penRow(y)[x] = static_cast<uint8_t>((x + y) % 4);
        ilbm::IlbmOptions options;
        options.byteRun1 = byteRun1;
        ASSERT_TRUE(ilbm::writeFile(path(name), ilbm::encodeIlbm(*pens, {0x000000, 0x112233, 0x445566, 0x778899},
                                                    options)));
    }
    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }

    // Reads one attribute back from the pointer object. An attribute the object does not answer
    // for fails the test and yields 0.
    uintptr_t attribute(const Cursor& cursor, uint32_t tag)
    {
        uintptr_t value = 0;
        EXPECT_TRUE(ui::getAttr(tag, cursor.getPointer(), &value));
        return value;
    }

    Watchdog watchdog;
    test::TestScreen screen;

private:
    TemporaryDirectory m_directory;
    int m_previous = -1;
};

TEST_F(CursorTest, TheWordWidthCoversThePicturesWidth)
{
    // The width is counted in words of 16 pixels, rounded up: 16 pixels fit in 1 word, 17 need 2,
    // and a single pixel still takes 1.
    const std::pair<int, uintptr_t> cases[] = {{16, 1}, {17, 2}, {32, 2}, {1, 1}};
    for (const auto& [width, words] : cases) {
        SCOPED_TRACE(width);
        writePointer("Pointer.ilbm", width, 8);
        Cursor cursor("Pointer.ilbm", screen.video(), 0, 0);
        EXPECT_EQ(attribute(cursor, ui::POINTERA_WordWidth), words);
    }
}

TEST_F(CursorTest, ThePointerIsMadeFromAPrivateCopyWithTheOffsetsAtScreenResolution)
{
    writePointer("Select.ilbm", 16, 16);
    // The recorder has to exist before the cursor, since the call of interest is made in the
    // constructor.
    CallRecorder recorder;
    Cursor cursor("Select.ilbm", screen.video(), -8, -9);
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::POINTER_CLASS_NAME);
    ASSERT_FALSE(made[0].tags.empty());
    // The bitmap's address cannot be known beforehand, so it is taken from the first tag and put
    // into the expected list. The comparison then fixes the other values and the order of the
    // tags.
    const uintptr_t bitMap = made[0].tags[0].second;
    EXPECT_NE(bitMap, 0u);
    // Negative offsets go through intptr_t, so that they are sign-extended to the full width of a
    // tag's value.
    EXPECT_EQ(made[0].tags, (Tags{{ui::POINTERA_BitMap, bitMap},
                                {ui::POINTERA_XOffset, static_cast<uintptr_t>(intptr_t{-8})},
                                {ui::POINTERA_YOffset, static_cast<uintptr_t>(intptr_t{-9})},
                                {ui::POINTERA_WordWidth, 1},
                                {ui::POINTERA_XResolution, ui::POINTERXRESN_SCREENRES},
                                {ui::POINTERA_YResolution, ui::POINTERYRESN_SCREENRES}}));
    // The bitmap is inspected while the cursor is alive, and it holds pens in 2 planes, as the
    // file's picture does, not 32-bit pixels.
    const auto* copy = reinterpret_cast<const display::BitMap*>(bitMap);
    EXPECT_EQ(copy->format(), display::BitMap::Format::Pens);
    EXPECT_EQ(copy->depth(), 2);
}

TEST_F(CursorTest, PensShowInThePointerColoursWithTheHotSpotAtMinusTheOffsets)
{
    struct Case {
        const char* name;
        int16_t xOffset, yOffset;
        bool byteRun1;
    };
    // The offsets say where the picture's corner lies relative to the hot spot, hence the opposite
    // sign: an offset of -15 gives a hot spot at 15.
    const Case cases[] = {
        {"offsets 0 put the hot spot at the top-left pixel", 0, 0, false},
        {"-8, -8 put it at pixel 8, 8", -8, -8, false},
        {"a packed picture, hot spot 15, 7", -15, -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePointer("Pointer.ilbm", 20, 16, c.byteRun1);
        Cursor cursor("Pointer.ilbm", screen.video(), c.xOffset, c.yOffset);
        // The image is asked for with a screen because the pens get their colours there.
        const ui::PointerImage image = ui::pointerImage(cursor.getPointer(), screen.screen());
        ASSERT_NE(image.pixels, nullptr);
        EXPECT_EQ(image.hotX, -c.xOffset);
        EXPECT_EQ(image.hotY, -c.yOffset);
        EXPECT_EQ(image.pixels->width(), 20);
        EXPECT_EQ(image.pixels->height(), 16);
        // Row 0 runs through pens 0, 1, 2, 3, the file's colours not taken.
        const uint32_t* row = image.pixels->pixelRow(0);
        // Pen 0 has alpha 0 and lets the background through; pens 1 to 3 are opaque.
        EXPECT_EQ(row[0] >> 24, 0u);
        // POINTER_COLORS has no entry for pen 0, so pen 1 is found at index 0.
        for (int pen = 1; pen <= 3; ++pen)
            EXPECT_EQ(row[pen], 0xFF000000 | ui::testing::POINTER_COLORS[pen - 1]) << pen;
    }
}

TEST_F(CursorTest, AWindowShowsTheCursorItIsGiven)
{
    writePointer("MoveTo.ilbm", 16, 16);
    Cursor cursor("MoveTo.ilbm", screen.video(), -9, -9);
    // The window is opened active and with its pointer already set, so no later call is needed to
    // make the cursor show.
    const TagItem tags[] = {{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(screen.screen())}, {ui::WA_Width, 200},
        {ui::WA_Height, 100}, {ui::WA_Pointer, reinterpret_cast<uintptr_t>(cursor.getPointer())}, {ui::WA_Activate, 1},
        {TAG_DONE, 0}};
    ui::Window* window = ui::openWindowTagList(tags);
    ASSERT_NE(window, nullptr);
    // Opening the window does not by itself bring the pointer to the screen, so the display is run
    // until it settles before the check. The same holds after the change below.
    screen.headless().settle();
    EXPECT_EQ(screen.shownPointer(), cursor.getPointer());
    // Takes the cursor away from the window while both exist; the window is then closed before the
    // cursor is destroyed at the end of the test.
    ui::setWindowPointer(window, nullptr);
    screen.headless().settle();
    EXPECT_EQ(screen.shownPointer(), nullptr);
    ui::closeWindow(window);
}

TEST_F(CursorTest, AMissingPictureIsNotFoundUnderTheNameGiven)
{
    const char* const name = "MoveFrom.ilbm";
    try {
        Cursor cursor(name, screen.video(), -8, -8);
        // Reached only if the constructor did not throw. An exception of another type would leave
        // the test and fail it as well.
        FAIL() << "a cursor without its picture";
    } catch (const cursor_not_found& error) {
        EXPECT_EQ(error.getFileName(), name);
    }
    // The error code is still readable after the exception was thrown and caught, so a caller can
    // ask for the reason.
    EXPECT_EQ(platform::ioErr(), 2002);
}

TEST_F(CursorTest, OtherFailuresAreNoMemoryAndLeaveNothingMade)
{
    writePointer("Select.ilbm", 16, 16);
    // A FORM of type ILBM with nothing after the type. The file exists, so this is not the
    // not-found case, but there is no picture in it to load.
    ASSERT_TRUE(ilbm::writeFile(path("Damaged.ilbm"), {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'I', 'L', 'B', 'M'}));
    EXPECT_THROW(Cursor("Damaged.ilbm", screen.video(), 0, 0), std::bad_alloc);
    FaultPlan faults;
    faults.fail("newObject", ui::POINTER_CLASS_NAME);
    EXPECT_THROW(Cursor("Select.ilbm", screen.video(), 0, 0), std::bad_alloc);
    // Shows that the planned fault was really used, so the exception came from the failed
    // newObject and not from an earlier step.
    EXPECT_TRUE(faults.spent());
}

TEST_F(CursorTest, DestroyingDisposesOfThePointerObject)
{
    writePointer("Select.ilbm", 16, 16);
    auto cursor = std::make_unique<Cursor>("Select.ilbm", screen.video(), 0, 0);
    // Recording starts after construction, so just the calls made by the destruction are seen.
    CallRecorder recorder;
    cursor.reset();
    const auto disposed = recorder.callsNamed("disposeObject");
    ASSERT_EQ(disposed.size(), 1u);
    EXPECT_EQ(disposed[0].className, ui::POINTER_CLASS_NAME);
}

} // namespace
