/*
 * Encodes a 32-bit bitmap as a PNG through libpng's simplified write API, either onto disk or into
 * a byte vector. Both ways first pass the same check of format and size, then describe the picture
 * with a fresh png_image and hand libpng the bitmap's own rows, so no pixel is converted
 * beforehand.
 */
#include "PngWriter.h"

#include "BitMap.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace display {

namespace {

png_image imageOf(const BitMap& bitMap)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitMap.width());
    image.height = static_cast<png_uint_32>(bitMap.height());
    // The pixel word 0xAARRGGBB lies in memory as B, G, R, A, so the rows can be passed as they
    // are.
    image.format = PNG_FORMAT_BGRA;
    return image;
}

bool writeTo(std::FILE* file, const BitMap& bitMap)
{
    png_image image = imageOf(bitMap);
    const bool written
        = png_image_write_to_stdio(&image, file, 0, bitMap.memory(), bitMap.bytesPerRow(), nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool writable(const BitMap& bitMap)
{
    return bitMap.format() == BitMap::Format::Argb32 && bitMap.width() != 0 && bitMap.height() != 0;
}

} // namespace

bool writePng(const BitMap& bitMap, const std::string& path)
{
    if (!writable(bitMap))
        return false;
    // Written beside the target and renamed over it, so an earlier file survives a failure.
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the X's in the string itself, so temporary then holds the real name that
    // the rename and unlink calls need.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    ::fchmod(descriptor, 0644);
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return false;
    }
    const bool written = writeTo(file, bitMap);
    // Closing flushes the buffered bytes, so a full disk may show only here; the result must be
    // known before the rename.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<uint8_t> encodePng(const BitMap& bitMap)
{
    if (!writable(bitMap))
        return {};
    // The first call measures, the second writes.
    png_image image = imageOf(bitMap);
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, bitMap.memory(), bitMap.bytesPerRow(), nullptr) != 0) {
        bytes.resize(size);
        // Here size goes in as the room in the vector and comes back as the bytes written, to
        // which the vector is then cut.
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, bitMap.memory(), bitMap.bytesPerRow(), nullptr) == 0)
            bytes.clear();
        else
            bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

} // namespace display
