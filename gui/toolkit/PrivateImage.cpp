/*
 * Makes 32-bit pictures from files or from other pictures, and changes their pixels in place. Both
 * makers fill a new bitmap before the object exists, so a failure leaves no half-made picture. The
 * mask is worked out from the pixels on demand and then kept, so code that writes pixels has to
 * end with dropMask, as drawOnto and brighten do.
 */
#include "gui/toolkit/PrivateImage.h"

#include "gui/toolkit/picture_not_found.h"
#include "platform/DosError.h"
#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"
#include "platform/display/Picture.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint32_t ALPHA = 0xFF000000;
constexpr uint32_t COLOUR = 0x00FFFFFF;

uint32_t* pixelRow(const ImageBitMap& bitMap, uint32_t y) noexcept
{
    // Rows are stepped by the bitmap's own row length, which need not be width * 4. The product is
    // formed in size_t so that tall pictures do not wrap where size_t has 64 bits.
    const auto bytesPerRow = static_cast<uint32_t>(bitMap.getBytesPerRow());
    return reinterpret_cast<uint32_t*>(bitMap.getMemory() + size_t{y} * bytesPerRow);
}

// A gun raised by the amount, at most 255; the sum is formed in 64 bits so no amount wraps.
uint32_t raised(uint32_t pixel, int shift, uint32_t amount) noexcept
{
    // The shift binds tighter than the mask, so the gun reaches the low byte first. For 0x00F01020
    // with shift 16 and amount 32, 240 + 32 = 272 is cut to 255 and moved back as 0x00FF0000.
    const uint64_t gun = uint64_t{pixel >> shift & 0xFF} + amount;
    return static_cast<uint32_t>(std::min<uint64_t>(gun, 0xFF)) << shift;
}

} // namespace

PrivateImage::PrivateImage(std::unique_ptr<ImageBitMap> bitMap, bool hasMask) noexcept
    : m_bitMap(std::move(bitMap))
    , m_hasMask(hasMask)
{
}

PrivateImage::~PrivateImage() = default;

std::shared_ptr<PrivateImage> PrivateImage::create(const std::string& fileName)
{
    const display::PictureLoad load = display::loadPicture(fileName);
    if (!load.picture) {
        // Set before either throw, so that a handler can still ask for the reason.
        platform::setIoErr(load.error);
        if (load.error == platform::ERROR_NO_FREE_STORE)
            throw std::bad_alloc();
        throw picture_not_found(fileName);
    }
    const display::BitMapHeader& header = load.picture->header;
    auto bitMap = std::make_unique<ImageBitMap>(Size(header.bmh_Width, header.bmh_Height));
    if (!display::readPixelArray(*load.picture, bitMap->getMemory(), bitMap->getBytesPerRow(), 0, 0,
            header.bmh_Width, header.bmh_Height))
        throw std::bad_alloc();
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<PrivateImage>(
        new PrivateImage(std::move(bitMap), header.bmh_Masking == display::MSK_HAS_ALPHA));
}

// The pixels are copied as they are: blending them over the cleared copy would darken every pixel
// that is not opaque.
std::shared_ptr<PrivateImage> PrivateImage::create(const PrivateImage& other)
{
    const Size& size = other.m_bitMap->getSize();
    auto bitMap = std::make_unique<ImageBitMap>(size);
    display::BlitArgs args;
    args.source = other.m_bitMap->getBitMap();
    args.dest = bitMap->getBitMap();
    args.width = static_cast<int32_t>(size.width);
    args.height = static_cast<int32_t>(size.height);
    if (display::bltBitMap(args) != display::BLIT_DONE)
        throw std::bad_alloc();
    return std::shared_ptr<PrivateImage>(new PrivateImage(std::move(bitMap), other.m_hasMask));
}

const uint8_t* PrivateImage::getMask()
{
    if (m_mask)
        return m_mask.get();
    const Size& size = m_bitMap->getSize();
    // Rounds each row up to whole 16-bit words: a width of 16 gives 31 >> 3 = 3, made even as 2
    // bytes; a width of 17 gives 4.
    const uint32_t bytesPerRow = ((size.width + 15) >> 3) & ~1u;
    // make_unique clears the array, so the loop only has to set bits.
    auto mask = std::make_unique<uint8_t[]>(size_t{size.height} * bytesPerRow);
    for (uint32_t y = 0; y < size.height; ++y) {
        const uint32_t* pixels = pixelRow(*m_bitMap, y);
        uint8_t* row = mask.get() + size_t{y} * bytesPerRow;
        // Pixel 10 lands in byte 1 as 0x80 >> 2 = 0x20.
        for (uint32_t x = 0; x < size.width; ++x)
            if ((pixels[x] & ALPHA) != 0 && (pixels[x] & COLOUR) != 0)
                row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
    m_mask = std::move(mask);
    return m_mask.get();
}

bool PrivateImage::isOpaqueAt(const Location& location) const noexcept
{
    const Size& size = m_bitMap->getSize();
    // Negative values are turned away before the casts, which would make them huge.
    if (location.x < 0 || location.y < 0 || uint32_t(location.x) >= size.width
        || uint32_t(location.y) >= size.height)
        return false;
    return (pixelRow(*m_bitMap, uint32_t(location.y))[location.x] & COLOUR) != 0;
}

void PrivateImage::drawOnto(const PrivateImage& source, const Location& at) noexcept
{
    const Size& size = m_bitMap->getSize();
    const Size& sourceSize = source.m_bitMap->getSize();
    // In 64 bits, so that no location near the ends of int overflows.
    const int64_t x0 = std::max<int64_t>(at.x, 0);
    const int64_t y0 = std::max<int64_t>(at.y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{size.width} - 1, int64_t{at.x} + sourceSize.width - 1);
    const int64_t y1 = std::min<int64_t>(int64_t{size.height} - 1, int64_t{at.y} + sourceSize.height - 1);
    // The corners are inclusive and in this picture's coordinates. A source 30 wide at x = -10 on
    // a picture 100 wide gives x0 = 0 and x1 = 19, so 20 columns are drawn from source column 10.
    // Without an overlap a first corner passes the last one, and the mask stays valid because no
    // pixel changes.
    if (x0 > x1 || y0 > y1)
        return;
    display::BlitArgs args;
    args.source = source.m_bitMap->getBitMap();
    args.srcX = static_cast<int32_t>(x0 - at.x);
    args.srcY = static_cast<int32_t>(y0 - at.y);
    args.useSrcAlpha = true;
    args.dest = m_bitMap->getBitMap();
    args.destX = static_cast<int32_t>(x0);
    args.destY = static_cast<int32_t>(y0);
    args.width = static_cast<int32_t>(x1 - x0 + 1);
    args.height = static_cast<int32_t>(y1 - y0 + 1);
    display::bltBitMap(args);
    dropMask();
}

void PrivateImage::brighten(uint32_t amount) noexcept
{
    // Adding nothing changes no pixel, so the mask may stay.
    if (amount == 0)
        return;
    const Size& size = m_bitMap->getSize();
    for (uint32_t y = 0; y < size.height; ++y) {
        uint32_t* pixels = pixelRow(*m_bitMap, y);
        for (uint32_t x = 0; x < size.width; ++x) {
            const uint32_t p = pixels[x];
            // Each gun is capped on its own, so no carry runs into its neighbour or into alpha.
            pixels[x] = (p & ALPHA) | raised(p, 16, amount) | raised(p, 8, amount) | raised(p, 0, amount);
        }
    }
    dropMask();
}

void PrivateImage::dropMask() noexcept
{
    m_mask.reset();
}
