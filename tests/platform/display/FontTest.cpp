/*
 * Opens DejaVu fonts by name, measures and draws text with them, and checks the metrics, the
 * lookup of font files and the pixels. The directory tests point ZEL_FONT_DIR at a temporary
 * directory and change its contents between two openings, which shows whether a remembered file is
 * looked at afresh. The drawing tests put text on a plain ground through a RastPort and measure
 * the box of changed pixels; the last one compares a whole picture with a stored image. The
 * metrics and the golden picture depend on the exact outlines of the installed fonts.
 */
#include "platform/display/FontEngine.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/Layer.h"
#include "platform/display/RastPort.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "tests/TemporaryDirectory.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace display {
namespace {

constexpr const char* SANS = "DejaVu Sans.font";
constexpr const char* BOLD = "DejaVu Sans Bold.font";
constexpr const char* CONDENSED = "DejaVu Sans Condensed.font";
constexpr const char* SERIF_BOLD = "DejaVu Serif Bold.font";

// An open font, closed at the end of the test.
struct OpenFont {
    // The font is null when the name, size or file is no good, so tests must check it before use.
    OpenFont(const char* name, uint16_t size)
        : font(openDiskFont(TextAttr{name, size, FS_NORMAL, FPF_DESIGNED}))
    {
    }
    ~OpenFont() { closeFont(font); }
    // A copy would close the same font twice and take away a share that belongs to another user.
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;
    TextFont* font;
};

// Counts bytes, which is right for Latin-1 text, where a letter is one byte. The text cannot hold
// code 0.
int length(TextFont& font, const char* text)
{
    return font.textLength(text, static_cast<uint32_t>(std::strlen(text)));
}

struct MetricsCase {
    const char* name;
    uint16_t size;
    uint16_t baseline;
    int argentina; // the length of "Argentina"
};

TEST(FontTest, TheLineHeightIsTheSizeAndTextLengthsAreWholeAdvances)
{
    const MetricsCase cases[] = {
        {SANS, 12, 10, 51},
        {BOLD, 12, 10, 57},
        {CONDENSED, 12, 10, 47},
        {SERIF_BOLD, 12, 10, 57},
        {SANS, 14, 11, 59},
        {BOLD, 14, 11, 68},
        {CONDENSED, 14, 11, 53},
        {SERIF_BOLD, 14, 11, 68},
        {SANS, 16, 13, 67},
        {BOLD, 16, 13, 78},
        {CONDENSED, 16, 13, 61},
        {SERIF_BOLD, 16, 13, 77},
        {SANS, 24, 19, 101},
        {BOLD, 24, 19, 116},
        {CONDENSED, 24, 19, 91},
        {SERIF_BOLD, 24, 19, 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        OpenFont open(c.name, c.size);
        ASSERT_TRUE(open.font);
        RastPort rp;
        rp.setFont(open.font);
        EXPECT_EQ(rp.txHeight(), c.size);
        EXPECT_EQ(rp.txBaseline(), c.baseline);
        EXPECT_EQ(rp.textLength("Argentina", 9), c.argentina);
    }
}

struct NameCase {
    const char* name;
    const char* file; // "" when the name is no font name
};

TEST(FontTest, NamesStandForTheirFacesFiles)
{
    // The words for family and width run together and the style words follow a hyphen, so
    // Condensed Bold Oblique ends in Condensed-BoldOblique. Case does not matter. A name without
    // the ending, without a family such as Sans, or with a slash in it gives no file.
    const NameCase cases[] = {
        {"DejaVu Sans.font", "DejaVuSans.ttf"},
        {"DejaVu Sans Bold.font", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Condensed.font", "DejaVuSansCondensed.ttf"},
        {"DejaVu Serif Bold.font", "DejaVuSerif-Bold.ttf"},
        {"DejaVu Sans Condensed Bold Oblique.font", "DejaVuSansCondensed-BoldOblique.ttf"},
        {"dejavu SANS mono.FONT", "DejaVuSansMono.ttf"},
        {"DejaVu Sans", ""},
        {"DejaVu.font", ""},
        {"DejaVu Bold.font", ""},
        {"Topaz Sans.font", ""},
        {"DejaVu ../Sans.font", ""},
        {"DejaVu Sans/Bold.font", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontFileName(c.name), c.file);
    }
}

// Fonts read from a directory that holds only DejaVuSans.ttf.
class FontDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A link to the installed font, so these tests need the DejaVu fonts in that place.
        // Renaming or removing it below acts on the link and leaves the installed file alone.
        std::filesystem::create_symlink(
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", directory.path() + "/DejaVuSans.ttf");
        ::setenv("ZEL_FONT_DIR", directory.path().c_str(), 1);
    }
    // The environment belongs to the whole process, so a setting left behind would reach the tests
    // that use the default directory.
    void TearDown() override { ::unsetenv("ZEL_FONT_DIR"); }
    TemporaryDirectory directory;
};

TEST_F(FontDirectoryTest, AMissingFaceIsNotFoundAndNothingStandsInForIt)
{
    // Each temporary closes its font at the end of its line, so no font stays open from one check
    // to the next.
    EXPECT_FALSE(OpenFont(BOLD, 14).font);
    EXPECT_FALSE(OpenFont(CONDENSED, 12).font);
    EXPECT_FALSE(OpenFont("DejaVu Sans.ttf", 14).font);
    EXPECT_FALSE(OpenFont(nullptr, 14).font);
    EXPECT_FALSE(OpenFont(SANS, 0).font);
    EXPECT_TRUE(OpenFont(SANS, 14).font);
}

TEST_F(FontDirectoryTest, AFileIsFoundWhateverTheCaseOfItsName)
{
    std::filesystem::rename(directory.path() + "/DejaVuSans.ttf", directory.path() + "/dejavusans.TTF");
    EXPECT_TRUE(OpenFont(SANS, 14).font);
    EXPECT_FALSE(OpenFont(BOLD, 14).font);
}

TEST_F(FontDirectoryTest, AFileThatIsNoFontIsNotFound)
{
    // The link has to go first, because writing through it would overwrite the installed font.
    std::filesystem::remove(directory.path() + "/DejaVuSans.ttf");
    {
        std::ofstream(directory.path() + "/DejaVuSans.ttf") << "not a font";
    }
    EXPECT_FALSE(OpenFont(SANS, 14).font);
}

TEST_F(FontDirectoryTest, ANameFoundInOneDirectoryIsLookedForAgainInAnother)
{
    // This first opening gives the lookup something to remember, which must then not answer for
    // the empty directory.
    EXPECT_TRUE(OpenFont(SANS, 14).font);
    TemporaryDirectory empty;
    ::setenv("ZEL_FONT_DIR", empty.path().c_str(), 1);
    EXPECT_FALSE(OpenFont(SANS, 14).font) << "the file of the first directory stood in";
    ::unsetenv("ZEL_FONT_DIR");
    EXPECT_TRUE(OpenFont(BOLD, 14).font) << "the default directory holds every face";
}

TEST_F(FontDirectoryTest, AFileFoundBeforeIsFoundAgainAfterItWasRenamedOrRemoved)
{
    const std::string spelt = directory.path() + "/DejaVuSans.ttf";
    const std::string lowered = directory.path() + "/dejavusans.ttf";
    EXPECT_TRUE(OpenFont(SANS, 14).font);
    // The lookup has already found the old spelling, so it has to notice that the path is gone and
    // search again.
    std::filesystem::rename(spelt, lowered);
    EXPECT_TRUE(OpenFont(SANS, 14).font) << "not found under its new spelling";
    std::filesystem::remove(lowered);
    EXPECT_FALSE(OpenFont(SANS, 14).font) << "found where it had been";
}

TEST(FontTest, OneFaceAtOneSizeIsSharedUntilItsLastClose)
{
    OpenFont first(SANS, 14), second("dejavu sans.font", 14), other(SANS, 16);
    ASSERT_TRUE(first.font && other.font);
    EXPECT_EQ(first.font, second.font);
    EXPECT_NE(first.font, other.font);
    closeFont(second.font);
    // The destructor would otherwise close the font once more and use up the share that first
    // still holds.
    second.font = nullptr;
    EXPECT_EQ(length(*first.font, "Argentina"), 59) << "still open for the first";
    closeFont(nullptr);
}

TEST(FontTest, ControlCodesDrawNothingAndDoNotAdvance)
{
    OpenFont open(SANS, 14);
    ASSERT_TRUE(open.font);
    for (const int code : {0, 9, 10, 31, 127, 128, 159}) {
        SCOPED_TRACE(code);
        const auto& glyph = open.font->glyph(static_cast<uint8_t>(code));
        EXPECT_EQ(glyph.advance, 0);
        EXPECT_TRUE(glyph.coverage.empty());
    }
    // The skipped codes add no width, so both lengths are equal. The escape \x85 ends before the
    // g, which is no hex digit.
    EXPECT_EQ(length(*open.font, "A\tr\x85g"), length(*open.font, "Arg"));
    EXPECT_GT(open.font->glyph(0xE9).advance, 0) << "Latin-1 e acute";
    EXPECT_GT(open.font->glyph(0xA0).advance, 0) << "no-break space";
}

// A 32-bit bitmap on a screen whose pen 0 is grey, 1 black and 2 white.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(font.font);
        colorMap.setRGB32(0, 0x80808080, 0x80808080, 0x80808080);
        colorMap.setRGB32(1, 0, 0, 0);
        colorMap.setRGB32(2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        // The colour map must be set before the fill below, which paints the grey ground in pen 0
        // and looks its colour up there.
        bitMap->setColorMap(&colorMap);
        rp.bitMap = bitMap.get();
        rp.setFont(font.font);
        rp.setAPen(0);
        rp.rectFill(0, 0, 99, 39);
    }
    // The box of pixels that differ from the grey ground: min x, min y, max x, max y.
    Bounds ink() const
    {
        // Starts inside out, so the first differing pixel sets all four sides. With no ink the
        // maximum stays below the minimum, and the box counts as empty.
        Bounds box{100, 40, -1, -1};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                if (bitMap->pixelRow(y)[x] != 0xFF808080)
                    box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x),
                        std::max(box.maxY, y)};
        return box;
    }
    // Members are destroyed from the last to the first, so the font closes after the RastPort that
    // uses it is gone, and the bitmap goes before its colour map.
    OpenFont font{SANS, 14};
    ColorMap colorMap;
    std::unique_ptr<BitMap> bitMap = p96AllocBitMap(100, 40, 32, nullptr, RGBFB_A8R8G8B8);
    RastPort rp;
};

// In "Elle" at size 14 the E's top bar is wholly covered at (2, -9) from the pen; the l rises 10.
TEST_F(TextTest, TextDrawsFromThePenOnTheBaselineAndMovesThePenByItsLength)
{
    rp.setABPenDrMd(1, 2, JAM1);
    rp.move(10, 20);
    rp.text("Elle", 4);
    EXPECT_EQ(rp.penX(), 10 + rp.textLength("Elle", 4));
    EXPECT_EQ(rp.penY(), 20);
    const Bounds box = ink();
    EXPECT_GE(box.minX, 10);
    EXPECT_LT(box.maxX, rp.penX());
    EXPECT_EQ(box.minY, 20 - 10);
    EXPECT_EQ(box.maxY, 19) << "nothing below the baseline";
    EXPECT_EQ(bitMap->pixelRow(11)[12], 0xFF000000u) << "the A pen";
}

TEST_F(TextTest, Jam2FillsTheLineBoxInTheBPenFirst)
{
    rp.setABPenDrMd(1, 2, JAM2);
    rp.move(10, 20);
    rp.text("Elle", 4);
    // The baseline is 11 rows below the top at size 14, so the box runs from row 9 to row 22 and
    // is as wide as the text's advances.
    const int top = 20 - rp.txBaseline(), width = rp.textLength("Elle", 4);
    EXPECT_EQ(ink().minX, 10);
    EXPECT_EQ(ink().minY, top);
    EXPECT_EQ(ink().maxX, 10 + width - 1);
    EXPECT_EQ(ink().maxY, top + rp.txHeight() - 1);
    EXPECT_EQ(bitMap->pixelRow(top)[10], 0xFFFFFFFFu);
    EXPECT_EQ(bitMap->pixelRow(11)[12], 0xFF000000u);
}

TEST_F(TextTest, ATranslucentColourBlendsByCoverageTimesItsAlpha)
{
    rp.setAPenColor(0x80000000);
    rp.setDrMd(JAM1);
    rp.move(10, 20);
    rp.text("E", 1);
    // The bar is fully covered, so the colour's own alpha decides: 128 over 255 takes grey 128
    // down to 64, or 0x40.
    EXPECT_EQ(bitMap->pixelRow(11)[12], 0xFF404040u) << "half of black over grey";
    EXPECT_EQ(bitMap->pixelRow(11)[9], 0xFF808080u) << "nothing left of the pen";
}

TEST_F(TextTest, TextIsCutAtTheLayersEdgesAndAtTheBitMaps)
{
    auto info = newLayerInfo();
    auto layer = createLayer(*info, *bitMap, {20, 5, 39, 34});
    rp.layer = layer.get();
    rp.setABPenDrMd(1, 2, JAM2);
    // Positions count from the layer's corner, so this is bitmap pixel 15, 19, five columns left
    // of the layer. JAM2 fills the whole line box, so the ink reaches exactly to the edges of the
    // clip.
    rp.move(-5, 14);
    rp.text("WWWWWW", 6);
    EXPECT_EQ(ink().minX, 20);
    EXPECT_EQ(ink().maxX, 39);
    rp.layer = nullptr;
    // Without the layer the bitmap itself is the limit: the line box starts at row 5 - 11 = -6 and
    // has to be cut at row 0.
    rp.move(90, 5);
    rp.text("Wjg", 3);
    EXPECT_EQ(ink().maxX, 99);
    EXPECT_EQ(ink().minY, 0);
}

TEST_F(TextTest, WithoutAFontNothingIsDrawnAndThePenStays)
{
    rp.setFont(nullptr);
    rp.move(10, 20);
    rp.text("Hello", 5);
    EXPECT_EQ(rp.penX(), 10);
    EXPECT_EQ(rp.textLength("Hello", 5), 0);
    EXPECT_EQ(rp.txHeight(), 0);
    EXPECT_TRUE(ink().isEmpty());
}

TEST(TextPensTest, OnPensTextSetsThePenWhereItCoversHalfAPixel)
{
    OpenFont open(BOLD, 16);
    ASSERT_TRUE(open.font);
    auto pens = allocBitMap(40, 20, 2);
    RastPort rp;
    rp.bitMap = pens.get();
    rp.setFont(open.font);
    rp.setABPenDrMd(3, 1, JAM1);
    rp.move(2, 15);
    rp.text("I", 1);
    int set = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Pens cannot be blended, so a pixel either takes the A pen or keeps pen 0. The B pen,
            // 1, must not appear in JAM1.
            EXPECT_TRUE(pens->penRow(y)[x] == 0 || pens->penRow(y)[x] == 3);
            set += pens->penRow(y)[x] == 3;
        }
    // Guards against a pass on an empty picture, which the check in the loop would accept.
    EXPECT_GT(set, 0);
}

// One line in each face, with Latin-1 letters, in JAM1 and JAM2.
TEST(TextGoldenTest, TheFourFacesDrawTheirLatin1Line)
{
    // The string is split after \xC7 and \xDF because the a and e that follow are hex digits and
    // would be read as part of the escape.
    const char* line = "Z\xFCrich, \xC5land, \xC7"
                       "a va? \xABGr\xF6\xDF"
                       "e\xBB 1234 \xBD \xE9\xE8\xEA \xFF";
    const MetricsCase faces[]
        = {{SANS, 14, 0, 0}, {BOLD, 16, 0, 0}, {CONDENSED, 12, 0, 0}, {SERIF_BOLD, 24, 0, 0}};
    ColorMap colorMap;
    colorMap.setRGB32(0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    colorMap.setRGB32(1, 0, 0, 0);
    colorMap.setRGB32(2, 0x66666666, 0x88888888, 0xFFFFFFFF);
    // The four lines are 14, 16, 12 and 24 rows high with 4 rows after each; from row 2 they end
    // at row 84, which fits in 88.
    auto picture = p96AllocBitMap(600, 88, 32, nullptr, RGBFB_A8R8G8B8);
    picture->setColorMap(&colorMap);
    RastPort rp;
    rp.bitMap = picture.get();
    rp.setAPen(0);
    rp.rectFill(0, 0, 599, 87);
    int y = 2;
    for (const auto& face : faces) {
        OpenFont open(face.name, face.size);
        ASSERT_TRUE(open.font) << face.name;
        // The font of the round before is closed by now, so the new one must be set before
        // anything is measured or drawn.
        rp.setFont(open.font);
        // Compares addresses to pick the second face, so the loop has to go by reference.
        rp.setABPenDrMd(1, 2, &face == &faces[1] ? JAM2 : JAM1);
        rp.move(4, static_cast<int16_t>(y + rp.txBaseline()));
        rp.text(line, static_cast<uint32_t>(std::strlen(line)));
        y += rp.txHeight() + 4;
    }
    test::expectMatchesGolden(*picture, "text");
}

} // namespace
} // namespace display
