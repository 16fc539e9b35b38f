#include "Picture.h"

#include "BitMap.h"
#include "IlbmReader.h"
#include "PngReader.h"

#include "platform/Dos.h"
#include "platform/Posix.h"
#include "platform/TextFile.h"

#include <fcntl.h>

namespace display {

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
    const int fd = platform::openFile(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {nullptr, DTERROR_COULDNT_OPEN};
    const auto bytes = platform::readRegularFile(fd, MAX_PICTURE_FILE_BYTES);
    platform::closeQuietly(fd);
    if (!bytes)
        return {nullptr, DTERROR_UNKNOWN_DATATYPE};
    return decodePicture(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
}

} // namespace display
