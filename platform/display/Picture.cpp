/*
 * Chooses a decoder by a file's leading bytes and gives out the decoded picture as 32-bit words.
 * loadPicture reads the file and passes its bytes to decodePicture, which tries PNG before ILBM.
 * readPixelArray copies whole rows of 32-bit pixels, and turns pens into colours one by one
 * through penPixel.
 */
#include "Picture.h"

#include "BitMap.h"
#include "IlbmReader.h"
#include "PngReader.h"

#include "platform/Dos.h"
#include "platform/Posix.h"
#include "platform/TextFile.h"

#include <fcntl.h>

#include <cstring>

namespace display {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// A pen's pixel word; out of the mask's pixels transparent.
uint32_t penPixel(const Picture& picture, int x, int y) noexcept
{
    const BitMap& pens = *picture.bitMap;
    const uint8_t pen = pens.penRow(y)[x];
    const uint32_t colour = pen < picture.palette.size() ? picture.palette[pen] : OPAQUE_BLACK;
    if (picture.maskPlane.empty())
        return colour;
    const size_t rowBytes = static_cast<size_t>((pens.width() + 15) / 16) * 2;
    // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's byte 1.
    const bool shown = picture.maskPlane[y * rowBytes + x / 8] & (0x80 >> (x % 8));
    return shown ? colour : colour & 0x00FFFFFF;
}

} // namespace

PictureLoad decodePicture(const uint8_t* bytes, size_t size)
{
    if (isPng(bytes, size))
        return decodePng(bytes, size);
    if (isIlbm(bytes, size))
        return decodeIlbm(bytes, size);
    return {nullptr, DTERROR_UNKNOWN_DATATYPE};
}

PictureLoad loadPicture(const std::string& name)
{
    // Without O_NONBLOCK, opening a FIFO would wait until something opens it for writing.
    const int fd = platform::openFile(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {nullptr, DTERROR_COULDNT_OPEN};
    const auto bytes = platform::readRegularFile(fd, MAX_PICTURE_FILE_BYTES);
    platform::closeQuietly(fd);
    if (!bytes)
        return {nullptr, DTERROR_UNKNOWN_DATATYPE};
    return decodePicture(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

bool readPixelArray(const Picture& picture, uint8_t* memory, int bytesPerRow, int left, int top, int width,
    int height) noexcept
{
    const BitMap& source = *picture.bitMap;
    // The sides are compared by subtraction, since left + width could overflow an int; 4 * width
    // comes last, when width is known to fit the bitmap.
    if (!memory || left < 0 || top < 0 || width < 0 || height < 0 || width > source.width() - left
        || height > source.height() - top || bytesPerRow < 4 * width)
        return false;
    for (int y = 0; y < height; ++y) {
        // Widened before multiplying, so that the offset of a late row cannot overflow an int.
        auto* out = reinterpret_cast<uint32_t*>(memory + static_cast<ptrdiff_t>(y) * bytesPerRow);
        if (source.format() == BitMap::Format::Argb32) {
            std::memcpy(out, source.pixelRow(top + y) + left, static_cast<size_t>(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x)
            out[x] = penPixel(picture, left + x, top + y);
    }
    return true;
}

} // namespace display
