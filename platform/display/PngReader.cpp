#include "PngReader.h"

#include "BitMap.h"

#include "platform/DosError.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace display {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

PictureLoad failed(int32_t error)
{
    return {nullptr, error};
}

uint32_t bigEndian32(const uint8_t* p) noexcept
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The file: the signature, then chunks of a big-endian 32-bit length, a 4-letter type, the data
// and a CRC. IHDR comes first: width and height (32 bits), bit depth, colour type, compression,
// filter, interlace (8 bits). The IDAT chunks together hold one zlib stream of filtered rows, each
// a filter byte and the row's packed samples, pass by pass when interlaced (Adam7).
constexpr size_t IHDR_DEPTH = 24;
constexpr size_t IHDR_COLOR_TYPE = 25;
constexpr size_t IHDR_INTERLACE = 28;

uint64_t samplesPerPixel(uint8_t colorType) noexcept
{
    switch (colorType) {
    case 2:
        return 3; // RGB
    case 4:
        return 2; // grey and alpha
    case 6:
        return 4; // RGBA
    default:
        return 1; // grey, palette
    }
}

// How many bytes the filtered rows of the picture take.
uint64_t filteredBytes(const uint8_t* bytes, uint64_t width, uint64_t height) noexcept
{
    const uint64_t bits = samplesPerPixel(bytes[IHDR_COLOR_TYPE]) * bytes[IHDR_DEPTH];
    const auto rows = [bits](uint64_t w, uint64_t h) { return w == 0 ? 0 : h * (1 + (w * bits + 7) / 8); };
    if (bytes[IHDR_INTERLACE] == 0)
        return rows(width, height);
    static constexpr uint64_t X0[] = {0, 4, 0, 2, 0, 1, 0}, Y0[] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr uint64_t DX[] = {8, 8, 4, 4, 2, 2, 1}, DY[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const uint64_t w = width > X0[pass] ? (width - X0[pass] + DX[pass] - 1) / DX[pass] : 0;
        const uint64_t h = height > Y0[pass] ? (height - Y0[pass] + DY[pass] - 1) / DY[pass] : 0;
        total += rows(w, h);
    }
    return total;
}

// Whether the IDAT chunks unpack to at least the bytes that the header's size needs. Unpacked into
// a small buffer and dropped, so a short or damaged body is found before the pixels are allocated.
bool bodyFillsPicture(const uint8_t* bytes, size_t size, uint64_t needed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    uint8_t scratch[1 << 15];
    uint64_t produced = 0;
    bool ended = false;
    for (size_t position = sizeof SIGNATURE; !ended && produced < needed && size - position >= 12;) {
        const uint32_t length = bigEndian32(bytes + position);
        if (length > size - position - 12)
            break;
        const uint8_t* data = bytes + position + 8;
        if (std::memcmp(bytes + position + 4, "IDAT", 4) == 0) {
            stream.next_in = const_cast<uint8_t*>(data);
            stream.avail_in = length;
            // A call that leaves room in the buffer has taken all the input it could; one that
            // fills it may hold more output even when the input is used up.
            do {
                stream.next_out = scratch;
                stream.avail_out = sizeof scratch;
                const int result = inflate(&stream, Z_NO_FLUSH);
                produced += sizeof scratch - stream.avail_out;
                ended = result != Z_OK && result != Z_BUF_ERROR;
            } while (!ended && produced < needed && stream.avail_out == 0);
        }
        position += size_t{length} + 12;
    }
    inflateEnd(&stream);
    return produced >= needed;
}

// Frees the reader's state on every way out.
struct ImageReader {
    png_image image{};
    ImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~ImageReader() { png_image_free(&image); }
};

} // namespace

bool isPng(const uint8_t* bytes, size_t size) noexcept
{
    return size >= sizeof SIGNATURE && std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) == 0;
}

PictureLoad decodePng(const uint8_t* bytes, size_t size)
{
    ImageReader reader;
    png_image& image = reader.image;
    if (!png_image_begin_read_from_memory(&image, bytes, size))
        return failed(DTERROR_UNKNOWN_DATATYPE);
    if (image.width == 0 || image.height == 0 || image.width > MAX_BITMAP_SIZE
        || image.height > MAX_BITMAP_SIZE)
        return failed(DTERROR_UNKNOWN_DATATYPE);
    if (!bodyFillsPicture(bytes, size, filteredBytes(bytes, image.width, image.height)))
        return failed(DTERROR_UNKNOWN_DATATYPE);
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    // 16-bit channels are cut to 8 as they stand, not read as linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    auto picture = std::make_unique<Picture>();
    picture->bitMap = p96AllocBitMap(int(image.width), int(image.height), 32, nullptr, RGBFB_A8R8G8B8);
    if (!picture->bitMap)
        return failed(platform::ERROR_NO_FREE_STORE);
    if (!png_image_finish_read(
            &image, nullptr, picture->bitMap->memory(), picture->bitMap->bytesPerRow(), nullptr))
        return failed(DTERROR_UNKNOWN_DATATYPE);
    picture->header = {static_cast<uint16_t>(image.width), static_cast<uint16_t>(image.height),
        static_cast<uint8_t>(alpha ? 32 : 24), alpha ? MSK_HAS_ALPHA : MSK_NONE};
    return {std::move(picture), 0};
}

} // namespace display
