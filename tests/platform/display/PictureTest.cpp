/*
 * Checks that PNG and ILBM files decode into a bitmap with its header, palette and mask, and that
 * damaged ones give an error and no picture. The fixtures are built in memory: pngFile writes
 * through libpng, ilbmFile lays out its bytes by hand, and the ILBM writer makes pictures of other
 * depths. They reach decodePicture through decode, while the file tests write them to a temporary
 * directory and call loadPicture by name. Damage is done to copies of good files at fixed offsets,
 * so a change to a fixture's layout moves those offsets too.
 */
#include "platform/display/Picture.h"

#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/IlbmReader.h"
#include "platform/display/PngReader.h"
#include "tests/TemporaryDirectory.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator calls these on every allocation, malloc and operator new alike.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace display {
namespace {

using Bytes = std::vector<uint8_t>;

// A PNG file of 2 x 2 pixels in the colour type and bit depth, rows given as their bytes.
struct PngFixture {
    int colorType;
    int bitDepth;
    Bytes rows; // both rows, one after the other
    std::vector<png_color> palette = {};
    Bytes transparency = {};
};

void appendBytes(png_structp png, png_bytep data, size_t size)
{
    // libpng hands the file over in pieces, so each one is added at the end of the vector that
    // png_set_write_fn was given.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

Bytes pngFile(const PngFixture& fixture, uint32_t width = 2, uint32_t height = 2,
    int interlace = PNG_INTERLACE_NONE)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value. The failure is recorded
    // at once, because the empty file returned would pass for a rightly refused one in the damage
    // tests.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "cannot write the PNG fixture";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, width, height, fixture.bitDepth, fixture.colorType, interlace,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
        png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
    if (!fixture.transparency.empty())
        png_set_tRNS(png, info, fixture.transparency.data(), int(fixture.transparency.size()), nullptr);
    png_write_info(png, info);
    // This gives 7 passes for Adam7 and 1 otherwise. libpng picks the pixels of a pass itself, so
    // each pass is handed all the rows at full width.
    const int passes = png_set_interlace_handling(png);
    // Whole bytes a row, filler bits included: 12 bytes of RGB in 2 rows give 6. The fixture's
    // rows must therefore divide evenly by the height.
    const size_t rowBytes = fixture.rows.size() / height;
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_write_row(png, fixture.rows.data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

PictureLoad decode(const Bytes& file)
{
    // An exact copy on the heap, so that a read past the data is caught.
    const auto copy = std::make_unique<uint8_t[]>(file.size());
    std::copy(file.begin(), file.end(), copy.get());
    return decodePicture(copy.get(), file.size());
}

struct PngCase {
    const char* what;
    PngFixture fixture;
    // Words of 0xAARRGGBB, row by row: top left, top right, bottom left, bottom right.
    uint32_t pixels[4];
    bool alpha;
};

TEST(PngReadTest, EveryColourTypeGivesPixelWordsAndTheFilesAlphaFlag)
{
    // The colour is not multiplied by the alpha: RGBA 10, 20, 30, 40 gives 0x280A141E, and blue
    // with alpha 0 stays 0x000000FF. A palette's transparency may be shorter than the palette, and
    // colours past its end are opaque, as pen 2 is here with only two entries given. Samples of 16
    // bits come down to 8, so 0x1234, 0x5678, 0x9ABC gives 0x12569A.
    const PngCase cases[] = {
        {"RGBA",
            {PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
            {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x280A141E}, true},
        {"RGB", {PNG_COLOR_TYPE_RGB, 8, {255, 136, 0, 1, 2, 3, 0, 0, 0, 255, 255, 255}},
            {0xFFFF8800, 0xFF010203, 0xFF000000, 0xFFFFFFFF}, false},
        {"palette with transparency",
            {PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 1}, {{10, 20, 30}, {200, 100, 50}, {0, 0, 0}}, {0, 128}},
            {0x000A141E, 0x80C86432, 0xFF000000, 0x80C86432}, true},
        {"palette without", {PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0}, {{10, 20, 30}, {200, 100, 50}}},
            {0xFF0A141E, 0xFFC86432, 0xFFC86432, 0xFF0A141E}, false},
        {"grey", {PNG_COLOR_TYPE_GRAY, 8, {0, 85, 170, 255}},
            {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}, false},
        {"grey with alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {85, 255, 170, 0, 0, 64, 255, 255}},
            {0xFF555555, 0x00AAAAAA, 0x40000000, 0xFFFFFFFF}, true},
        {"16-bit RGB",
            {PNG_COLOR_TYPE_RGB, 16,
                {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                    0xFF, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}},
            {0xFF12569A, 0xFF00FF00, 0xFFFFFFFF, 0xFF808080}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = decode(pngFile(c.fixture));
        ASSERT_EQ(load.error, 0);
        const Picture& picture = *load.picture;
        ASSERT_EQ(picture.bitMap->format(), BitMap::Format::Argb32);
        EXPECT_EQ(picture.bitMap->width(), 2);
        EXPECT_EQ(picture.bitMap->height(), 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(picture.bitMap->pixelRow(i / 2)[i % 2], c.pixels[i]) << "pixel " << i;
        EXPECT_EQ(picture.hasAlpha(), c.alpha);
        // The header describes the decoded picture and not the file's own samples: 8-bit grey
        // reports a depth of 24, and grey with alpha reports 32.
        EXPECT_EQ(picture.header.bmh_Masking, c.alpha ? MSK_HAS_ALPHA : MSK_NONE);
        EXPECT_EQ(picture.header.bmh_Depth, c.alpha ? 32 : 24);
        EXPECT_EQ(picture.header.bmh_Width, 2);
        EXPECT_EQ(picture.header.bmh_Height, 2);
    }
}

// Sizes where some of the seven interlace passes hold no pixel, and depths below 8.
TEST(PngReadTest, InterlacedPicturesReadAsTheirPlainTwins)
{
    const struct {
        const char* what;
        int colorType;
        int bitDepth;
        uint32_t width;
        uint32_t height;
        size_t samples; // bytes a row takes
    } cases[] = {
        {"1 x 1 grey", PNG_COLOR_TYPE_GRAY, 8, 1, 1, 1},
        {"5 x 3 grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1, 5, 3, 1},
        {"9 x 17 RGB", PNG_COLOR_TYPE_RGB, 8, 9, 17, 27},
        {"3 x 10 RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, 3, 10, 12},
        {"10 x 3 grey of 2 bits", PNG_COLOR_TYPE_GRAY, 2, 10, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes step by 53, an odd number, so 256 in a row are all different and a pixel put
        // in the wrong place shows up. A picture 3 wide has no column 4, where the second pass
        // starts, and one 3 high has no row 4, where the third starts. At 5 pixels of 1 bit the
        // last 3 bits of a row are filler, which the comparison of pixels leaves out.
        Bytes rows(c.samples * c.height);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<uint8_t>(i * 53 + 7);
        const PngFixture fixture{c.colorType, c.bitDepth, rows};
        const auto plain = decode(pngFile(fixture, c.width, c.height));
        const auto interlaced = decode(pngFile(fixture, c.width, c.height, PNG_INTERLACE_ADAM7));
        ASSERT_EQ(plain.error, 0);
        ASSERT_EQ(interlaced.error, 0);
        const BitMap& a = *plain.picture->bitMap;
        const BitMap& b = *interlaced.picture->bitMap;
        ASSERT_EQ(b.width(), int(c.width));
        ASSERT_EQ(b.height(), int(c.height));
        for (int y = 0; y < a.height(); ++y)
            EXPECT_TRUE(std::equal(a.pixelRow(y), a.pixelRow(y) + a.width(), b.pixelRow(y))) << "row " << y;
    }
}

// Few bytes of image data that unpack to many times what is unpacked at once.
TEST(PngReadTest, PicturesOfOneColourAreReadWholeWhateverTheirSize)
{
    for (const uint32_t height : {1u, 7u, 50u, 333u}) {
        SCOPED_TRACE(height);
        const uint32_t width = 1000;
        // With all four channels equal, a pixel is 0x5A5A5A5A in whatever order they are read, so
        // the count below fails only for pixels that are missing or wrongly unpacked. The tallest
        // picture unpacks to 333 rows of 4000 bytes, plus a filter byte for each row.
        const Bytes rows(size_t{width} * 4 * height, 0x5A);
        const auto load = decode(pngFile({PNG_COLOR_TYPE_RGB_ALPHA, 8, rows}, width, height));
        ASSERT_EQ(load.error, 0);
        const BitMap& bitMap = *load.picture->bitMap;
        for (int y = 0; y < bitMap.height(); ++y)
            ASSERT_EQ(std::count(bitMap.pixelRow(y), bitMap.pixelRow(y) + width, 0x5A5A5A5Au), width) << y;
    }
}

// A 2-plane ILBM of 4 x 2 pixels, pens 0 1 2 3 / 3 2 1 0, with 4 colours.
Bytes ilbmFile(bool byteRun1)
{
    // The form's length stays 0 until the body is in place. BMHD holds the width and height in 16
    // bits each, then four bytes of position, the depth, the masking and the compression. CAMG has
    // an odd length of 3, so a pad byte that its length does not count follows it.
    const uint8_t compression = byteRun1 ? 1 : 0;
    // clang-format off
    Bytes file = {
        'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'L', 'B', 'M',
        'B', 'M', 'H', 'D', 0, 0, 0, 20,
            0, 4, 0, 2, 0, 0, 0, 0, 2, 0, compression, 0, 0, 0, 1, 1, 0, 4, 0, 2,
        'C', 'M', 'A', 'P', 0, 0, 0, 12,
            0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
        'C', 'A', 'M', 'G', 0, 0, 0, 3, 1, 2, 3, 0,
    };
    // clang-format on
    // Row bytes: plane 0 then plane 1, two bytes each.
    const Bytes raw = {0x50, 0x00, 0x30, 0x00, 0xA0, 0x00, 0xC0, 0x00};
    // Each pair of plane bytes is packed by itself. A control byte n up to 127 copies the n + 1
    // bytes after it, so 0x01 0x50 0x00 gives 0x50 0x00. The second row starts with two runs of
    // one byte, and the 0x80 after them is a control byte that produces nothing and must be
    // skipped.
    const Bytes packed = {0x01, 0x50, 0x00, 0x01, 0x30, 0x00, 0x00, 0xA0, 0x00, 0x00, 0x80, 0x01, 0xC0, 0x00};
    const Bytes& body = byteRun1 ? packed : raw;
    file.insert(file.end(), {'B', 'O', 'D', 'Y', 0, 0, 0, static_cast<uint8_t>(body.size())});
    file.insert(file.end(), body.begin(), body.end());
    if (body.size() & 1)
        file.push_back(0);
    // A form's length leaves out its own tag and length field: the raw file of 88 bytes stores 80.
    // Two bytes are enough for files this small, and the upper two stay 0.
    const size_t form = file.size() - 8;
    file[6] = static_cast<uint8_t>(form >> 8);
    file[7] = static_cast<uint8_t>(form);
    return file;
}

void expectPens(const Picture& picture, const std::vector<uint8_t>& pens, int width)
{
    ASSERT_EQ(picture.bitMap->format(), BitMap::Format::Pens);
    // The pens are listed row by row, so pen 5 at width 4 is row 1, column 1.
    for (size_t i = 0; i < pens.size(); ++i)
        EXPECT_EQ(picture.bitMap->penRow(int(i) / width)[i % width], pens[i]) << "pixel " << i;
}

TEST(IlbmReadTest, TwoPlanesRawAndByteRun1GiveTheFilesPensAndColours)
{
    for (const bool byteRun1 : {false, true}) {
        SCOPED_TRACE(byteRun1 ? "ByteRun1" : "raw");
        const auto load = decode(ilbmFile(byteRun1));
        ASSERT_EQ(load.error, 0);
        const Picture& picture = *load.picture;
        expectPens(picture, {0, 1, 2, 3, 3, 2, 1, 0}, 4);
        EXPECT_EQ(picture.bitMap->depth(), 2);
        EXPECT_EQ(picture.header.bmh_Width, 4);
        EXPECT_EQ(picture.header.bmh_Height, 2);
        EXPECT_EQ(picture.header.bmh_Depth, 2);
        EXPECT_EQ(picture.header.bmh_Masking, MSK_NONE);
        EXPECT_FALSE(picture.hasAlpha());
        // Each three bytes of CMAP become one opaque word, so 255, 0, 0 is 0xFFFF0000.
        EXPECT_EQ(picture.palette, (std::vector<uint32_t>{0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
        EXPECT_TRUE(picture.maskPlane.empty());
    }
}

// Pens that use every plane of the depth, 19 pixels wide (two words a row).
std::unique_ptr<BitMap> penPicture(int depth)
{
    // The mask keeps every pen within the depth: at 2 planes, column 10 of row 0 gives (370 + 255)
    // & 3 = 1. A width of 19 leaves 13 filler bits at the end of each plane row, which must not
    // turn into pixels.
    auto pens = allocBitMap(19, 3, depth);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 19; ++x)
            pens->penRow(y)[x]
                = static_cast<uint8_t>((x * 37 + y * 11 + (x > 9 ? 255 : 0)) & pens->penMask());
    return pens;
}

TEST(IlbmReadTest, WrittenPicturesOfOneToEightPlanesReadBackPenForPen)
{
    for (int depth = 1; depth <= 8; ++depth)
        for (const bool byteRun1 : {false, true}) {
            SCOPED_TRACE(std::to_string(depth) + (byteRun1 ? " planes, ByteRun1" : " planes, raw"));
            const auto pens = penPicture(depth);
            ilbm::IlbmOptions options;
            options.byteRun1 = byteRun1;
            // One colour is written at every depth, and the palette read back has that one entry.
            // It follows the length of the file's CMAP and is not filled up to 2^depth.
            const auto load = decode(ilbm::encodeIlbm(*pens, {0x102030}, options));
            ASSERT_EQ(load.error, 0);
            EXPECT_EQ(load.picture->header.bmh_Depth, depth);
            for (int y = 0; y < 3; ++y)
                EXPECT_TRUE(
                    std::equal(pens->penRow(y), pens->penRow(y) + 19, load.picture->bitMap->penRow(y)));
            EXPECT_EQ(load.picture->palette, std::vector<uint32_t>{0xFF102030});
        }
}

TEST(IlbmReadTest, AMaskPlaneIsKeptBesideThePens)
{
    const auto pens = penPicture(2);
    ilbm::IlbmOptions options;
    options.byteRun1 = true;
    // One bit a pixel in rows of 4 bytes, like a plane. Row 0 sets 16 + 3 = 19 bits, the whole
    // width; row 1 sets none; row 2 sets columns 0, 15 and 18, thus both edges and the end of the
    // first word.
    options.maskPlane = {0xFF, 0xFF, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x20, 0x00};
    const auto load = decode(ilbm::encodeIlbm(*pens, {}, options));
    ASSERT_EQ(load.error, 0);
    EXPECT_EQ(load.picture->header.bmh_Masking, MSK_HAS_MASK);
    EXPECT_EQ(load.picture->maskPlane, options.maskPlane);
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(pens->penRow(y), pens->penRow(y) + 19, load.picture->bitMap->penRow(y)));
}

// Big-endian 16 bits into the file at the offset.
Bytes with16(Bytes file, size_t offset, uint16_t value)
{
    // The file is taken by value, so the caller's fixture stays as it was and calls can be nested
    // to change several fields.
    file[offset] = static_cast<uint8_t>(value >> 8);
    file[offset + 1] = static_cast<uint8_t>(value);
    return file;
}

Bytes withByte(Bytes file, size_t offset, uint8_t value)
{
    file[offset] = value;
    return file;
}

Bytes cut(Bytes file, size_t size)
{
    file.resize(size);
    return file;
}

struct DamagedCase {
    const char* what;
    Bytes file;
};

// Offsets in ilbmFile: the form's length at 4, BMHD's data at 20, CMAP's length at 44, BODY's
// header at 72 (after the 3-byte CAMG and its pad).
TEST(PictureDamageTest, DamagedFilesAreRefusedWithoutACrashOrAReadPastTheirData)
{
    const Bytes raw = ilbmFile(false), packed = ilbmFile(true);
    const Bytes png = pngFile({PNG_COLOR_TYPE_RGB_ALPHA, 8, Bytes(16, 0x7F)});
    // The last three bytes are the run for the second row's plane 1, so the body now ends with the
    // 0x80 and that plane row gets no data. The lengths of the form and of BODY are set to the
    // shorter size, 83 and 11, to keep them in step with the file.
    Bytes endlessRun = packed;
    endlessRun.resize(endlessRun.size() - 3); // the last row's runs cut short
    endlessRun[7] = static_cast<uint8_t>(endlessRun.size() - 8);
    endlessRun[79] = static_cast<uint8_t>(endlessRun.size() - 80);
    // Each entry breaks one rule of a file that otherwise reads well. The raw body needs 2 rows x
    // 2 planes x 2 bytes = 8, so 7 is too short, and a mask plane raises the need to 12. The CMAP
    // length of 0xFFFF000C would be negative as a signed 32-bit number. In the packed body, byte
    // 11 is the last control byte: 0x7F asks for 128 literal bytes where 2 remain, and 0x81
    // repeats a byte 128 times into a plane row of 2. A PNG cut at 33 keeps its 8-byte signature
    // and the 25 bytes of IHDR.
    const DamagedCase cases[] = {
        {"nothing", {}},
        {"no kind we read", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an ILBM header alone", cut(raw, 12)},
        {"the form longer than the file", with16(raw, 6, 0x7FFF)},
        {"the form length below its type", with16(with16(raw, 4, 0), 6, 2)},
        {"a chunk longer than the form", with16(raw, 46, 0x4000)},
        {"a chunk length near 4 GiB", withByte(withByte(raw, 44, 0xFF), 45, 0xFF)},
        {"no BMHD", withByte(raw, 12, 'X')},
        {"no BODY", withByte(raw, 72, 'X')},
        {"a short BMHD", with16(raw, 18, 19)},
        {"width 0", with16(raw, 20, 0)},
        {"height 0", with16(raw, 22, 0)},
        {"wider than 8191", with16(raw, 20, 8192)},
        {"higher than 8191", with16(raw, 22, 8192)},
        {"no planes", withByte(raw, 28, 0)},
        {"9 planes", withByte(raw, 28, 9)},
        {"24 planes", withByte(raw, 28, 24)},
        {"masking 4", withByte(raw, 29, 4)},
        {"compression 2", withByte(raw, 30, 2)},
        {"a raw body too short", with16(raw, 78, 7)},
        {"a mask plane the body lacks", withByte(raw, 29, MSK_HAS_MASK)},
        {"runs that end early", endlessRun},
        {"a literal run past the body", withByte(packed, 80 + 11, 0x7F)},
        {"a repeat run past the output", withByte(packed, 80 + 11, 0x81)},
        {"a PNG signature alone", cut(png, 8)},
        {"a PNG without its image data", cut(png, 33)},
        {"a PNG cut in its image data", cut(png, png.size() - 20)},
        {"a PNG of 8192 pixels' width", pngFile({PNG_COLOR_TYPE_GRAY, 8, Bytes(8192, 1)}, 8192, 1)},
        {"a PNG of 8192 pixels' height", pngFile({PNG_COLOR_TYPE_GRAY, 8, Bytes(8192, 1)}, 1, 8192)},
        {"a PNG with a damaged header", withByte(png, 20, 0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = decode(c.file);
        // Damage has one error for both formats, so a caller cannot tell from it which check
        // refused the file.
        EXPECT_EQ(load.error, DTERROR_UNKNOWN_DATATYPE);
        EXPECT_FALSE(load.picture);
    }
}

// The largest block allocated since it was last reset.
std::atomic<size_t> g_largestAllocation{0};

#if defined(__SANITIZE_ADDRESS__)
void noteAllocation(const volatile void*, size_t size)
{
    // When another thread stores a value in between, the exchange fails and loads that value into
    // largest, and the loop ends if it is already as big. The hook runs inside the allocator, so
    // it must not allocate anything itself.
    size_t largest = g_largestAllocation.load();
    while (size > largest && !g_largestAllocation.compare_exchange_weak(largest, size)) {
    }
}

// The hooks are installed as a pair; a free cannot change the largest block.
void noteFree(const volatile void*) {}
#endif

// A PNG file whose header claims the size, its checksum mended so that only the body is short.
Bytes withPngSize(Bytes file, uint32_t width, uint32_t height)
{
    // IHDR's data starts at byte 16 with the width, then the height, both big-endian: 8191 is
    // stored as 00 00 1F FF.
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // A PNG checksum covers a chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, with the result stored at 29. Without this the file would be refused for its
    // checksum and the size would never be tested.
    const uLong crc = crc32(0, file.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        file[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return file;
}

// 8191 x 8191 pixels claim 64 MiB of planes or 256 MiB of pixels; a body of a few bytes cannot fill
// them.
TEST(PictureDamageTest, ABodyTooShortForItsHeaderIsRefusedBeforeItsPlanesAreMade)
{
#if defined(__SANITIZE_ADDRESS__)
    // Static, so that a repeated run of the test in the same process does not install the hooks
    // again.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    ASSERT_TRUE(hooked);
#else
    // The skip returns from the test, so without the sanitizer nothing below runs.
    GTEST_SKIP() << "the allocations are seen through the sanitizer's hooks";
#endif
    for (const bool byteRun1 : {false, true}) {
        SCOPED_TRACE(byteRun1 ? "ByteRun1" : "raw");
        // At width 8191 a plane row takes 1024 bytes, so 8 planes of 8191 rows need 67,100,672
        // bytes. The raw body has 8, and the packed one has 14, which at 128 bytes for every two
        // could not fill them either.
        const Bytes huge = withByte(with16(with16(ilbmFile(byteRun1), 20, 8191), 22, 8191), 28, 8);
        // Reset after the fixture is built, so that only the decoding is measured. The limit of 1
        // MiB leaves room for the decoder's small buffers and is far below what the claimed size
        // would take.
        g_largestAllocation = 0;
        const auto load = decode(huge);
        EXPECT_EQ(load.error, DTERROR_UNKNOWN_DATATYPE);
        EXPECT_LT(g_largestAllocation.load(), size_t{1} << 20);
    }
    for (const int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
        SCOPED_TRACE(interlace == PNG_INTERLACE_NONE ? "PNG" : "interlaced PNG");
        const Bytes small = pngFile({PNG_COLOR_TYPE_RGB_ALPHA, 8, Bytes(16, 0x7F)}, 2, 2, interlace);
        // The same mending with the true size must still decode; otherwise the refusal below could
        // come from a wrong checksum.
        ASSERT_EQ(decode(withPngSize(small, 2, 2)).error, 0) << "the checksum as the writer made it";
        g_largestAllocation = 0;
        const auto load = decode(withPngSize(small, 8191, 8191));
        EXPECT_EQ(load.error, DTERROR_UNKNOWN_DATATYPE);
        EXPECT_LT(g_largestAllocation.load(), size_t{1} << 20);
    }
}

TEST(PictureDamageTest, EveryShorterPieceOfAFileIsRefused)
{
    const Bytes files[] = {ilbmFile(false), ilbmFile(true),
        pngFile({PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0}, {{1, 2, 3}, {4, 5, 6}}, {9}})};
    // Pieces that lack 12 bytes or fewer are left out, since a PNG's closing IEND chunk is 12
    // bytes long and the image data is whole without it. The bound is written as a sum because the
    // sizes are unsigned and a subtraction could wrap.
    for (const Bytes& file : files)
        for (size_t size = 0; size + 12 < file.size(); ++size) {
            SCOPED_TRACE(size);
            EXPECT_EQ(decode(cut(file, size)).error, DTERROR_UNKNOWN_DATATYPE);
        }
}

// Picture files in a private directory made the layer's current one.
class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = platform::changeDirectory(directory.path()); }
    // This runs before the fixture's members are destroyed, so the temporary directory is no
    // longer the current one when it goes away.
    void TearDown() override { platform::restoreDirectory(m_previous); }
    void write(const std::string& name, const Bytes& bytes)
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a test loads it. The path is built from the directory and does not
        // depend on the current one.
        std::ofstream(directory.path() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    TemporaryDirectory directory;

private:
    int m_previous = -1;
};

TEST_F(PictureFileTest, NamesAreReadFromTheCurrentDirectoryWhateverTheirEnding)
{
    write("Select.ilbm", ilbmFile(true));
    write("Flag.png", pngFile({PNG_COLOR_TYPE_RGB, 8, Bytes(12, 0x40)}));
    // A PNG under an ILBM name: the format is told by the content, so this must come out as Argb32
    // and not as pens.
    write("flag.ilbm", pngFile({PNG_COLOR_TYPE_RGB, 8, Bytes(12, 0x40)}));
    EXPECT_EQ(loadPicture("Select.ilbm").picture->bitMap->format(), BitMap::Format::Pens);
    EXPECT_EQ(loadPicture("Flag.png").picture->bitMap->pixelRow(1)[1], 0xFF404040u);
    EXPECT_EQ(loadPicture("flag.ilbm").picture->bitMap->format(), BitMap::Format::Argb32);
}

TEST_F(PictureFileTest, MissingDamagedAndOtherFilesGiveTheirErrors)
{
    write("cut.ilbm", cut(ilbmFile(false), 40));
    write("text.png", {'h', 'e', 'l', 'l', 'o'});
    write("empty.png", {});
    std::filesystem::create_directory(directory.path() + "/Folder.png");
    write("huge.png", pngFile({PNG_COLOR_TYPE_RGB, 8, Bytes(12, 0x40)}));
    // The file is one byte over the limit, while its front is still a whole PNG.
    std::filesystem::resize_file(directory.path() + "/huge.png", MAX_PICTURE_FILE_BYTES + 1);
    // Only a name that leads to nothing gives DTERROR_COULDNT_OPEN. What exists but holds no
    // readable picture, a folder or an empty file included, gives DTERROR_UNKNOWN_DATATYPE.
    const struct {
        const char* name;
        int32_t error;
    } cases[] = {
        {"Missing.ilbm", DTERROR_COULDNT_OPEN},
        {"nowhere/Missing.png", DTERROR_COULDNT_OPEN},
        {"cut.ilbm", DTERROR_UNKNOWN_DATATYPE},
        {"text.png", DTERROR_UNKNOWN_DATATYPE},
        {"empty.png", DTERROR_UNKNOWN_DATATYPE},
        {"Folder.png", DTERROR_UNKNOWN_DATATYPE},
        {"huge.png", DTERROR_UNKNOWN_DATATYPE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto load = loadPicture(c.name);
        EXPECT_EQ(load.error, c.error);
        EXPECT_FALSE(load.picture);
    }
}

} // namespace
} // namespace display
