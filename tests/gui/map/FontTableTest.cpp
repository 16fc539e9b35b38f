/*
 * Checks a table of fonts through the toolkit calls it causes. ROWS holds the expected name and
 * size for each index, and a CallRecorder gives back the openDiskFont and closeFont calls, so each
 * test makes the recorder before the step it wants to count. The fixture points ZEL_FONT_DIR at a
 * directory that lacks one face, to show that a table which fails halfway closes what it had
 * opened.
 */
#include "gui/map/FontTable.h"

#include "gui/toolkit/Font.h"
#include "gui/toolkit/font_not_found.h"
#include "platform/display/TextFont.h"
#include "platform/ui/testing/CallRecorder.h"
#include "tests/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using ui::testing::CallRecorder;

struct Row {
    const char* name;
    uint16_t size;
};

// The position is the table index, so the order matters. Repeats count too: indexes 0, 2 and 6
// name the same font, yet each has an opening of its own, which gives 13 calls.
constexpr Row ROWS[FontTable::SIZE] = {
    {"DejaVu Sans.font", 14},
    {"DejaVu Serif Bold.font", 24},
    {"DejaVu Sans.font", 14},
    {"DejaVu Sans Bold.font", 14},
    {"DejaVu Sans Condensed.font", 12},
    {"DejaVu Sans.font", 16},
    {"DejaVu Sans.font", 14},
    {"DejaVu Sans.font", 24},
    {"DejaVu Sans Bold.font", 12},
    {"DejaVu Sans.font", 12},
    {"DejaVu Sans.font", 12},
    {"DejaVu Sans.font", 12},
    {"DejaVu Sans Bold.font", 16},
};

TEST(FontTable, OpensTheThirteenFontsByNameAndLineHeight)
{
    // Made before the table, because the fonts are opened in the table's constructor.
    CallRecorder recorder;
    const FontTable fonts;
    for (std::size_t i = 0; i < FontTable::SIZE; ++i) {
        SCOPED_TRACE(i);
        const Font* font = fonts.getFont(i);
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->getTextAttr().ta_Name, ROWS[i].name);
        EXPECT_EQ(font->getTextAttr().ta_YSize, ROWS[i].size);
        EXPECT_EQ(font->getTextAttr().ta_Style, display::FS_NORMAL);
        EXPECT_EQ(font->getTextAttr().ta_Flags, display::FPF_DESIGNED);
        EXPECT_EQ(font->getTextFont()->ySize(), ROWS[i].size) << "the size is the line height";
    }
    const auto opened = recorder.callsNamed("openDiskFont");
    ASSERT_EQ(opened.size(), FontTable::SIZE);
    for (std::size_t i = 0; i < FontTable::SIZE; ++i)
        EXPECT_EQ(opened[i].className, ROWS[i].name) << "in index order";
}

TEST(FontTable, DestroyingTheTableClosesEveryFont)
{
    auto fonts = std::make_unique<FontTable>();
    CallRecorder recorder;
    fonts.reset();
    EXPECT_EQ(recorder.callsNamed("closeFont").size(), FontTable::SIZE);
}

// Fonts read from a directory that holds every face but the condensed one.
class FontTableWithoutCondensed : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"})
            std::filesystem::create_symlink(std::string("/usr/share/fonts/truetype/dejavu/") + file,
                directory.path() + "/" + file);
        ::setenv("ZEL_FONT_DIR", directory.path().c_str(), 1);
    }
    // The environment belongs to the whole process, so a value left set would reach the tests that
    // run later.
    void TearDown() override { ::unsetenv("ZEL_FONT_DIR"); }

    TemporaryDirectory directory;
};

TEST_F(FontTableWithoutCondensed, AMissingFaceFailsTheTableNamingItAndClosesTheFourOpened)
{
    CallRecorder recorder;
    try {
        const FontTable fonts;
        ADD_FAILURE() << "the table was made";
    } catch (const font_not_found& e) {
        EXPECT_STREQ(e.getName(), "DejaVu Sans Condensed.font");
    }
    // The condensed face is row 4, so indexes 0 to 3 open, the fifth call fails and rows 5 to 12
    // are not tried.
    EXPECT_EQ(recorder.callsNamed("openDiskFont").size(), 5u) << "nothing after the missing face";
    EXPECT_EQ(recorder.callsNamed("closeFont").size(), 4u) << "fonts 0 to 3, each once";
}

} // namespace
