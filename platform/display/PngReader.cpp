#include "PngReader.h"

#include "BitMap.h"

#include "platform/DosError.h"

#include <png.h>

#include <cstring>

namespace display {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

PictureLoad failed(int32_t error)
{
    return {nullptr, error};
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
