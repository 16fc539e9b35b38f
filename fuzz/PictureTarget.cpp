// The picture readers over any file's bytes: a picture they take has a bitmap of the size its
// header gives; pens taken from an ILBM file, written again (raw and in ByteRun1 runs, with the
// mask plane it had) and read back, are the same pens and the same mask.

#include "fuzz/FuzzSupport.h"

#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <cstring>

namespace {

bool samePens(const display::BitMap& a, const display::BitMap& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.penRow(y), b.penRow(y), static_cast<size_t>(a.width())) != 0)
            return false;
    return true;
}

void expectWrittenAgainReadsTheSame(const display::Picture& picture, bool byteRun1)
{
    ilbm::IlbmOptions options;
    options.byteRun1 = byteRun1;
    if (picture.header.bmh_Masking == display::MSK_HAS_MASK)
        options.maskPlane = picture.maskPlane;
    const auto file = ilbm::encodeIlbm(*picture.bitMap, {}, options);
    const auto again = display::decodePicture(file.data(), file.size());
    fuzz::require(again.picture != nullptr, "pens written again are read back");
    fuzz::require(samePens(*picture.bitMap, *again.picture->bitMap), "pens read back are the pens written");
    fuzz::require(again.picture->maskPlane == options.maskPlane, "a mask read back is the mask written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto load = display::decodePicture(data, size);
    if (!load.picture) {
        fuzz::require(load.error != 0, "a refused picture says why");
        return 0;
    }
    const display::Picture& picture = *load.picture;
    fuzz::require(picture.bitMap->width() == picture.header.bmh_Width
            && picture.bitMap->height() == picture.header.bmh_Height,
        "the bitmap has the size of the header");
    if (picture.bitMap->format() == display::BitMap::Format::Argb32)
        return 0;
    fuzz::require(picture.palette.size() <= 256, "at most a colour per pen");
    expectWrittenAgainReadsTheSame(picture, false);
    expectWrittenAgainReadsTheSame(picture, true);
    return 0;
}
