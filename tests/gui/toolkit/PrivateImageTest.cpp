/*
 * Checks how pictures are loaded from PNG and ILBM files, copied, brightened, drawn onto one
 * another and turned into one-bit masks. Each test runs with its own temporary directory as the
 * layer's current one, so a picture is written there by full path and then loaded by its bare
 * name. The fixture's load and plain do both steps, and pixelsOf reads the result back as 32-bit
 * words to compare with literal values. Several tests hold on to the mask pointer, because getting
 * the same pointer again is their sign that the mask was kept.
 */
#include "gui/toolkit/PrivateImage.h"

#include "gui/toolkit/picture_not_found.h"
#include "platform/Dos.h"
#include "platform/DosError.h"
#include "platform/display/BitMap.h"
#include "platform/display/Blend.h"
#include "platform/display/PngWriter.h"
#include "tests/TemporaryDirectory.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<uint32_t>;

// Pictures written as files into a private directory made the layer's current one.
class PrivateImageTest : public ::testing::Test {
protected:
    // What changeDirectory returns has to be kept for restoreDirectory. TearDown runs before the
    // fixture is destroyed, so the directory is left before m_directory goes.
    void SetUp() override { m_previous = platform::changeDirectory(m_directory.path()); }
    void TearDown() override { platform::restoreDirectory(m_previous); }

    // The writers get this full path, while PrivateImage::create is given the bare name and finds
    // the file through the current directory.
    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }

    // A PNG file of the pixels (rows of width words), with its alpha channel.
    void writePicture(const std::string& name, uint32_t width, uint32_t height, const Pixels& pixels)
    {
        auto bitMap = display::p96AllocBitMap(int(width), int(height), 32, nullptr, display::RGBFB_A8R8G8B8);
        // The index runs along the rows: at width 3, pixel 4 goes to row 1, column 1. There must
        // be no more pixels than width * height, or the row number leaves the bitmap.
        for (uint32_t i = 0; i < pixels.size(); ++i)
            bitMap->pixelRow(int(i / width))[i % width] = pixels[i];
        EXPECT_TRUE(display::writePng(*bitMap, path(name)));
    }

    // The same, loaded.
    std::shared_ptr<PrivateImage> load(uint32_t width, uint32_t height, const Pixels& pixels)
    {
        // The counter gives each picture of a test its own name, picture0.png, picture1.png and so
        // on, so a second load does not overwrite the first file.
        const std::string name = "picture" + std::to_string(m_count++) + ".png";
        writePicture(name, width, height, pixels);
        return PrivateImage::create(name);
    }

    // A picture of width x height of one pixel word.
    std::shared_ptr<PrivateImage> plain(uint32_t width, uint32_t height, uint32_t pixel)
    {
        // Widening one factor first makes the product a size_t instead of a 32-bit number.
        return load(width, height, Pixels(size_t{width} * height, pixel));
    }

private:
    TemporaryDirectory m_directory;
    int m_previous = -1;
    int m_count = 0;
};

// The row is found in bytes through getBytesPerRow, and only then is x counted in 32-bit words:
// with 12 bytes per row, (1, 1) lies at byte 16. Nothing checks the coordinates, so they must be
// inside the picture.
uint32_t pixelAt(const PrivateImage& image, uint32_t x, uint32_t y)
{
    const ImageBitMap& bitMap = *image.getBitMap();
    return reinterpret_cast<const uint32_t*>(bitMap.getMemory() + y * uint32_t(bitMap.getBytesPerRow()))[x];
}

// Row after row from the top left, the order writePicture takes, so a loaded picture can be
// compared directly with the pixels it was written from.
Pixels pixelsOf(const PrivateImage& image)
{
    Pixels out;
    const Size& size = image.getBitMap()->getSize();
    for (uint32_t y = 0; y < size.height; ++y)
        for (uint32_t x = 0; x < size.width; ++x)
            out.push_back(pixelAt(image, x, y));
    return out;
}

// x >> 3 picks the byte of the row and x & 7 the bit from the top: x = 10 is bit 0x20 of byte 1.
bool maskBit(const uint8_t* mask, uint32_t bytesPerRow, uint32_t x, uint32_t y)
{
    return (mask[y * bytesPerRow + (x >> 3)] & (0x80 >> (x & 7))) != 0;
}

TEST_F(PrivateImageTest, APngPictureKeepsItsPixelsAndItsAlphaFlag)
{
    // A colour with alpha 0 and colours with partial alpha are among the words, so multiplying by
    // alpha or clearing transparent pixels while loading would show up below.
    const Pixels pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x280A141E, 0xFF000000, 0x01FFFFFF};
    const auto image = load(3, 2, pixels);
    // The flag is already set before getMask has been called: it tells of the picture's alpha
    // channel, not of a finished mask.
    EXPECT_TRUE(image->hasMask());
    const ImageBitMap& bitMap = *image->getBitMap();
    EXPECT_EQ(bitMap.getSize().getWidth(), 3u);
    EXPECT_EQ(bitMap.getSize().getHeight(), 2u);
    EXPECT_EQ(bitMap.getBytesPerRow(), 12);
    EXPECT_EQ(bitMap.getRGBFormat(), display::RGBFB_A8R8G8B8);
    EXPECT_EQ(pixelsOf(*image), pixels);
}

TEST_F(PrivateImageTest, AnIlbmPictureShowsItsPensInTheFilesColoursWithoutAnAlphaFlag)
{
    auto pens = display::allocBitMap(3, 2, 2);
    const uint8_t penValues[] = {0, 1, 2, 3, 2, 1};
    for (int i = 0; i < 6; ++i)
        pens->penRow(i / 3)[i % 3] = penValues[i];
    // Pen 3 has no colour in the file.
    const std::vector<uint32_t> colours = {0x000000, 0xFF8800, 0x102030};
    ASSERT_TRUE(ilbm::writeFile(path("Pens.ilbm"), ilbm::encodeIlbm(*pens, colours)));
    ilbm::IlbmOptions masked;
    // Each row of the plane takes two bytes, most significant bit first: 0xA0 is 1010 0000, and
    // 0x40 starts the second row with 0100 0000.
    masked.maskPlane = {0xA0, 0x00, 0x40, 0x00}; // pixels 0 and 2 of row 0, pixel 1 of row 1
    ASSERT_TRUE(ilbm::writeFile(path("Masked.ilbm"), ilbm::encodeIlbm(*pens, colours, masked)));

    const auto image = PrivateImage::create("Pens.ilbm");
    EXPECT_FALSE(image->hasMask());
    // The fourth pixel has pen 3, which comes out as opaque black just like pen 0.
    EXPECT_EQ(pixelsOf(*image),
        (Pixels{0xFF000000, 0xFFFF8800, 0xFF102030, 0xFF000000, 0xFF102030, 0xFFFF8800}));
    // Outside the mask plane the pixels keep their colour and lose their alpha.
    const auto cut = PrivateImage::create("Masked.ilbm");
    // Some pixels now have alpha 0, yet the flag stays false: for an ILBM with a mask plane it
    // does not follow from the pixels.
    EXPECT_FALSE(cut->hasMask());
    EXPECT_EQ(pixelsOf(*cut),
        (Pixels{0xFF000000, 0x00FF8800, 0xFF102030, 0x00000000, 0xFF102030, 0x00FF8800}));
}

TEST_F(PrivateImageTest, APictureThatCannotBeReadNamesTheFileAndTheReason)
{
    writePicture("whole.png", 2, 2, Pixels(4, 0xFF123456));
    ASSERT_TRUE(ilbm::writeFile(path("text.png"), {'h', 'e', 'l', 'l', 'o'}));
    std::ifstream whole(path("whole.png"), std::ios::binary);
    // The braces keep this from being parsed as a function declaration. The iterators cannot
    // convert to bytes, so the range constructor is chosen and not the list one.
    std::vector<uint8_t> cutPng{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    // A PNG ends with a 12-byte IEND chunk, so taking off 20 bytes also removes the last 8 bytes
    // of the chunk before it. The signature and the header at the front stay whole.
    cutPng.resize(cutPng.size() - 20);
    ASSERT_TRUE(ilbm::writeFile(path("cut.png"), cutPng));
    // The cases whose file is not there expect 2002. The two whose file exists but holds no
    // complete picture expect 2000.
    const struct {
        const char* name;
        int32_t error;
    } cases[] = {
        {"UK-Bomber.png", 2002},
        {"nowhere/UK-Bomber.png", 2002},
        {"", 2002},
        {"text.png", 2000},
        {"cut.png", 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, an error left by the case before could satisfy the check, since
        // neighbouring cases expect the same number.
        platform::setIoErr(0);
        // A normal return is recorded as a failure and the error number is still compared. An
        // exception of another type is not caught here and ends the test with the remaining cases
        // unrun.
        try {
            PrivateImage::create(std::string(c.name));
            ADD_FAILURE() << "loaded";
        } catch (const picture_not_found& e) {
            EXPECT_EQ(e.getFileName(), c.name);
        }
        // This is read after the exception has been handled, so the error number has to survive
        // the unwinding out of create.
        EXPECT_EQ(platform::ioErr(), c.error);
    }
}

TEST_F(PrivateImageTest, ACopyHasItsOwnPixelsUnchangedAndNoMaskYet)
{
    const Pixels pixels = {0x80F0A010, 0x00FFFFFF, 0xFF000000, 0x01020304};
    const auto original = load(2, 2, pixels);
    // The original gets its mask first, so the copy is taken from a picture that already has one.
    original->getMask();
    const auto copy = PrivateImage::create(*original);
    EXPECT_TRUE(copy->hasMask());
    // Pixels that are not opaque keep their colour: the copy is not laid over a cleared picture.
    EXPECT_EQ(pixelsOf(*copy), pixels);
    // The copy is changed before the original is read again; pixels shared between the two would
    // show here.
    copy->brighten(70);
    EXPECT_EQ(pixelsOf(*original), pixels);
    EXPECT_NE(copy->getBitMap()->getMemory(), original->getBitMap()->getMemory());
}

TEST_F(PrivateImageTest, BrighteningRaisesEachGunToAtMost255AndKeepsAlpha)
{
    // The guns are raised separately: 240 + 70 stops at 255, 160 + 70 gives 0xE6 and 16 + 70 gives
    // 0x56. In 32 bits, UINT32_MAX - 100 plus the gun 200 wraps to 99, so clamping after such a
    // sum would give a darker gun instead of 255.
    const struct {
        const char* what;
        uint32_t amount;
        uint32_t before;
        uint32_t after;
    } cases[] = {
        {"70 on (128, 240, 160, 16)", 70, 0x80F0A010, 0x80FFE656},
        {"70 on black without alpha", 70, 0x00000000, 0x00464646},
        {"1 on white", 1, 0xFFFFFFFF, 0xFFFFFFFF},
        {"the largest amount does not wrap", UINT32_MAX, 0x7F010203, 0x7FFFFFFF},
        {"an amount that wraps 32 bits with a gun", UINT32_MAX - 100, 0xFF00C8FF, 0xFFFFFFFF},
        {"0 changes nothing", 0, 0x80F0A010, 0x80F0A010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = plain(3, 2, c.before);
        image->brighten(c.amount);
        EXPECT_EQ(pixelsOf(*image), Pixels(6, c.after));
    }
}

TEST_F(PrivateImageTest, MaskRowsAreWholeWordsWithTheMostSignificantBitFirst)
{
    // The row length is the width rounded up to 16 pixels, in bytes: 16 pixels fit in 2 bytes, 17
    // need 4 and 33 need 6.
    const struct {
        uint32_t width;
        uint32_t bytesPerRow;
    } cases[] = {{1, 2}, {16, 2}, {17, 4}, {32, 4}, {33, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Only the last pixel of the second row is in the mask.
        Pixels pixels(size_t{c.width} * 2, 0xFF000000);
        pixels.back() = 0xFF0000FF;
        const auto image = load(c.width, 2, pixels);
        const uint8_t* mask = image->getMask();
        // Whole rows are compared, so the padding bits to the right of the picture have to be zero
        // too.
        const std::vector<uint8_t> bytes(mask, mask + 2 * c.bytesPerRow);
        std::vector<uint8_t> expected(2 * c.bytesPerRow, 0);
        // At width 17 the last pixel has x = 16, which is bit 0x80 of byte 2 in its row and so of
        // byte 6 in the mask.
        expected[c.bytesPerRow + (c.width - 1) / 8] = static_cast<uint8_t>(0x80 >> ((c.width - 1) % 8));
        EXPECT_EQ(bytes, expected);
    }
}

TEST_F(PrivateImageTest, TheMaskHoldsColouredPixelsWithAlphaAndIsOpaqueAtLooksAtColourAlone)
{
    // The two answers part on 0x00FF8800: it has colour, so isOpaqueAt is true, but alpha 0 keeps
    // it out of the mask. Alpha 1 is already enough for the mask, and black is outside it whatever
    // its alpha.
    const struct {
        const char* what;
        uint32_t pixel;
        bool inMask;
        bool opaque;
    } cases[] = {
        {"opaque black", 0xFF000000, false, false},
        {"colour with alpha 0", 0x00FF8800, false, true},
        {"colour with alpha 1", 0x01000001, true, true},
        {"opaque colour", 0xFF102030, true, true},
        {"nothing", 0x00000000, false, false},
    };
    Pixels pixels;
    for (const auto& c : cases)
        pixels.push_back(c.pixel);
    const auto image = load(uint32_t(pixels.size()), 1, pixels);
    const uint8_t* mask = image->getMask();
    EXPECT_EQ(image->getMask(), mask) << "kept while the pixels stay";
    for (uint32_t x = 0; x < pixels.size(); ++x) {
        SCOPED_TRACE(cases[x].what);
        // Five pixels fit in one 16-bit word, hence 2 bytes per row.
        EXPECT_EQ(maskBit(mask, 2, x, 0), cases[x].inMask);
        EXPECT_EQ(image->isOpaqueAt(Location(int32_t(x), 0)), cases[x].opaque);
    }
    // Cut to 16 bits, 65537 would become 1, the column of a coloured pixel, and wrongly give true.
    // The other locations lie just past the left, bottom and right edges.
    for (const Location& outside : {Location(-1, 0), Location(0, 1), Location(5, 0), Location(65537, 0)})
        EXPECT_FALSE(image->isOpaqueAt(outside)) << outside.x << ", " << outside.y;
}

TEST_F(PrivateImageTest, TheMaskFollowsThePixelsAfterTheyChange)
{
    const auto image = plain(2, 1, 0xFF000000);
    const uint8_t* before = image->getMask();
    EXPECT_FALSE(maskBit(before, 2, 0, 0));
    image->brighten(0);
    EXPECT_EQ(image->getMask(), before) << "brightening by 0 keeps the mask";
    // Adding 1 turns 0xFF000000 into 0xFF010101, which is no longer black. The mask is asked for
    // again instead of being read through the old pointer, which need not stay valid once the
    // pixels change.
    image->brighten(1);
    EXPECT_TRUE(maskBit(image->getMask(), 2, 0, 0)) << "black became a colour";

    const auto black = plain(2, 1, 0xFF000000);
    // This gives the picture a mask that drawing has to replace. Without the call, the mask would
    // first be made from the new pixels and the test would show nothing.
    black->getMask();
    black->drawOnto(*plain(1, 1, 0xFF00FF00), Location(1, 0));
    const uint8_t* after = black->getMask();
    EXPECT_FALSE(maskBit(after, 2, 0, 0));
    EXPECT_TRUE(maskBit(after, 2, 1, 0));
}

// The source's pixels A B / C D laid on a 4 x 4 picture of '.' at a location, as rows of letters.
TEST_F(PrivateImageTest, DrawingOntoIsClippedAtEachEdgeAndTakesTheMatchingPartOfTheSource)
{
    const uint32_t ground = 0xFF404040;
    const std::string letters = "ABCD";
    // All four are opaque, so a drawn pixel is exactly the source's word and only the placing is
    // tested.
    const Pixels colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // The four literals of a case join into 16 letters, one row after another. At (-1, -1) only D,
    // the source's pixel (1, 1), lands inside, at (0, 0). INT_MAX plus the source's width does not
    // fit in an int, so the far cases hold the clipping to the right answer at the ends of the
    // range.
    const struct {
        const char* what;
        Location at;
        const char* rows;
    } cases[] = {
        {"inside", Location(1, 1), "...." ".AB." ".CD." "...."},
        {"over the top left corner", Location(-1, -1), "D..." "...." "...." "...."},
        {"over the bottom right corner", Location(3, 3), "...." "...." "...." "...A"},
        {"over the left edge", Location(-1, 2), "...." "...." "B..." "D..."},
        {"over the top edge", Location(2, -1), "..CD" "...." "...." "...."},
        {"over the right edge", Location(3, 0), "...A" "...C" "...." "...."},
        {"over the bottom edge", Location(0, 3), "...." "...." "...." "AB.."},
        {"just beyond the right edge", Location(4, 0), "...." "...." "...." "...."},
        {"just above", Location(0, -2), "...." "...." "...." "...."},
        {"far beyond", Location(INT_MAX, INT_MAX), "...." "...." "...." "...."},
        {"far before", Location(INT_MIN, INT_MIN), "...." "...." "...." "...."},
    };
    const auto source = load(2, 2, colours);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = plain(4, 4, ground);
        const uint8_t* mask = image->getMask();
        image->drawOnto(*source, c.at);
        Pixels expected;
        for (const char letter : std::string(c.rows))
            expected.push_back(letter == '.' ? ground : colours[letters.find(letter)]);
        EXPECT_EQ(pixelsOf(*image), expected);
        // Only rows without a letter mean that nothing was drawn, and only then must the mask
        // pointer be the one taken before drawing.
        if (std::string(c.rows).find_first_not_of('.') == std::string::npos) {
            EXPECT_EQ(image->getMask(), mask) << "nothing drawn keeps the mask";
        }
    }
}

TEST_F(PrivateImageTest, DrawingOntoBlendsByTheSourcesAlpha)
{
    const Pixels source = {0x00FFFFFF, 0x80FFFFFF, 0xFF00FF00};
    const auto image = plain(3, 1, 0xFF000000);
    image->drawOnto(*load(3, 1, source), Location(0, 0));
    EXPECT_EQ(pixelsOf(*image),
        (Pixels{0xFF000000, display::blendOver(0xFF000000, 0x80FFFFFF), 0xFF00FF00}));
    // The expected middle pixel came from blendOver itself, so these two lines check it
    // independently: alpha stays full, and white at 128 of 255 over black gives about 128, with 1
    // allowed for rounding.
    EXPECT_EQ(pixelAt(*image, 1, 0) >> 24, 0xFFu);
    EXPECT_NEAR(double(pixelAt(*image, 1, 0) & 0xFF), 128.0, 1.0);
}

} // namespace
