#pragma once

#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/Location.h"

#include <cstdint>
#include <memory>
#include <string>

// A picture of 32-bit pixels with alpha, made from a PNG or ILBM file or as a copy of another, and
// a one-bit mask made when first asked for. Held through shared pointers made by the makers.
class PrivateImage {
public:
    // The name is relative to the layer's current directory. Throws picture_not_found naming it
    // when the file cannot be opened or read as a picture (the DOS error says why: 2002 or 2000),
    // std::bad_alloc when there is no memory for it.
    static std::shared_ptr<PrivateImage> create(const std::string& fileName);
    // Its own copy of the pixels and the alpha flag, without a mask yet; throws std::bad_alloc.
    static std::shared_ptr<PrivateImage> create(const PrivateImage& other);

    ~PrivateImage();
    PrivateImage(const PrivateImage&) = delete;
    PrivateImage& operator=(const PrivateImage&) = delete;

    ImageBitMap* getBitMap() const noexcept { return m_bitMap.get(); }
    // Whether the file declared an alpha channel.
    bool hasMask() const noexcept { return m_hasMask; }

    // One bit per pixel, most significant first, rows of ((width + 15) / 16) * 2 bytes; a bit is
    // set where the pixel has alpha and a colour other than black. Kept until the pixels change:
    // drawOnto and brighten make an earlier result invalid. Throws std::bad_alloc.
    const uint8_t* getMask();
    // Whether the pixel has a colour other than black, whatever its alpha; false outside.
    bool isOpaqueAt(const Location& location) const noexcept;

    // Lays the source over this picture by the source's alpha, its corner at the location, as far
    // as this picture reaches.
    void drawOnto(const PrivateImage& source, const Location& at) noexcept;
    // Adds the amount to red, green and blue of every pixel, each at most 255; alpha stays.
    void brighten(uint32_t amount) noexcept;

private:
    PrivateImage(std::unique_ptr<ImageBitMap> bitMap, bool hasMask) noexcept;
    void dropMask() noexcept;

    std::unique_ptr<ImageBitMap> m_bitMap;
    std::unique_ptr<uint8_t[]> m_mask; // null until asked for and after the pixels change
    bool m_hasMask;
};
