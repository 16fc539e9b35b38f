#include "IlbmReader.h"

#include "BitMap.h"

#include "platform/DosError.h"

#include <cstring>
#include <optional>

namespace display {

// The file: "FORM", a big-endian 32-bit length of what follows, "ILBM", then chunks, each a
// 4-letter id, a big-endian 32-bit length and that many bytes, padded to an even length.
//   BMHD: width, height (16 bits), x, y (16 bits), planes, masking, compression, pad (8 bits),
//         transparent colour (16 bits), x and y aspect (8 bits), page width and height (16 bits)
//   CMAP: red, green, blue bytes per pen
//   BODY: row by row, each plane's row of ((width + 15) / 16) * 2 bytes, lowest plane first, then
//         the mask plane's row with masking 1; with compression 1 in ByteRun1 runs
namespace {

constexpr size_t FORM_HEADER = 12;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t BMHD_SIZE = 20;
constexpr uint8_t COMPRESSION_NONE = 0;
constexpr uint8_t COMPRESSION_BYTERUN1 = 1;
constexpr int MAX_PLANES = 8;

struct Bytes {
    const uint8_t* data;
    size_t size;
};

uint32_t bigEndian32(const uint8_t* p) noexcept
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint16_t bigEndian16(const uint8_t* p) noexcept
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

bool isId(const uint8_t* p, const char* id) noexcept
{
    return std::memcmp(p, id, 4) == 0;
}

struct Header {
    int width = 0;
    int height = 0;
    int planes = 0;
    uint8_t masking = MSK_NONE;
    uint8_t compression = COMPRESSION_NONE;

    size_t rowBytes() const noexcept { return static_cast<size_t>((width + 15) / 16) * 2; }
    int bodyPlanes() const noexcept { return planes + (masking == MSK_HAS_MASK ? 1 : 0); }
    size_t bodyBytes() const noexcept { return rowBytes() * bodyPlanes() * static_cast<size_t>(height); }
};

std::optional<Header> readHeader(Bytes chunk) noexcept
{
    if (chunk.size < BMHD_SIZE)
        return std::nullopt;
    Header header;
    header.width = bigEndian16(chunk.data);
    header.height = bigEndian16(chunk.data + 2);
    header.planes = chunk.data[8];
    header.masking = chunk.data[9];
    header.compression = chunk.data[10];
    const bool sound = header.width >= 1 && header.width <= MAX_BITMAP_SIZE && header.height >= 1
        && header.height <= MAX_BITMAP_SIZE && header.planes >= 1 && header.planes <= MAX_PLANES
        && header.masking <= MSK_LASSO && header.compression <= COMPRESSION_BYTERUN1;
    return sound ? std::optional(header) : std::nullopt;
}

// ByteRun1: n from 0 to 127 copies the next n + 1 bytes, n from -127 to -1 repeats the next byte
// 1 - n times, -128 does nothing. False when the runs end early or overrun the output.
bool unpackByteRun1(Bytes packed, uint8_t* out, size_t outSize) noexcept
{
    size_t in = 0, written = 0;
    while (written < outSize) {
        if (in >= packed.size)
            return false;
        const auto n = static_cast<int8_t>(packed.data[in++]);
        if (n == -128)
            continue;
        const size_t count = n >= 0 ? size_t(n) + 1 : size_t(1 - n);
        const size_t needed = n >= 0 ? count : 1;
        if (count > outSize - written || needed > packed.size - in)
            return false;
        if (n >= 0)
            std::memcpy(out + written, packed.data + in, count);
        else
            std::memset(out + written, packed.data[in], count);
        in += needed;
        written += count;
    }
    return true;
}

// The most bytes one byte of ByteRun1 can stand for: a run of two bytes repeats one 128 times.
constexpr size_t BYTERUN1_MOST_PER_BYTE = 64;

// The body's length is checked against the header before the planes are allocated, so a short
// file cannot make a picture-sized buffer.
bool unpackBody(const Header& header, Bytes body, std::vector<uint8_t>& planar)
{
    const size_t bytes = header.bodyBytes();
    const bool packed = header.compression == COMPRESSION_BYTERUN1;
    if (body.size < (packed ? (bytes + BYTERUN1_MOST_PER_BYTE - 1) / BYTERUN1_MOST_PER_BYTE : bytes))
        return false;
    planar.resize(bytes);
    if (packed)
        return unpackByteRun1(body, planar.data(), planar.size());
    std::memcpy(planar.data(), body.data, planar.size());
    return true;
}

// Planes to pens, and the mask plane aside.
void toPens(const Header& header, const std::vector<uint8_t>& planar, Picture& picture)
{
    const size_t rowBytes = header.rowBytes(), lineBytes = rowBytes * header.bodyPlanes();
    if (header.masking == MSK_HAS_MASK)
        picture.maskPlane.resize(rowBytes * header.height);
    for (int y = 0; y < header.height; ++y) {
        const uint8_t* line = planar.data() + y * lineBytes;
        uint8_t* pens = picture.bitMap->penRow(y);
        for (int plane = 0; plane < header.planes; ++plane)
            for (int x = 0; x < header.width; ++x)
                if (line[plane * rowBytes + x / 8] & (0x80 >> (x % 8)))
                    pens[x] |= static_cast<uint8_t>(1 << plane);
        if (header.masking == MSK_HAS_MASK)
            std::memcpy(picture.maskPlane.data() + y * rowBytes, line + header.planes * rowBytes, rowBytes);
    }
}

std::vector<uint32_t> readColors(Bytes chunk)
{
    std::vector<uint32_t> colors;
    for (size_t i = 0; i + 3 <= chunk.size && colors.size() < 256; i += 3)
        colors.push_back(0xFF000000 | uint32_t{chunk.data[i]} << 16 | uint32_t{chunk.data[i + 1]} << 8
            | chunk.data[i + 2]);
    return colors;
}

PictureLoad failed(int32_t error)
{
    return {nullptr, error};
}

struct Chunks {
    std::optional<Header> header;
    std::optional<Bytes> body;
    std::vector<uint32_t> colors;
};

// The chunks of the form; false when one overruns the form or a BMHD is unsound.
bool readChunks(Bytes form, Chunks& chunks)
{
    for (size_t position = 0; form.size - position >= CHUNK_HEADER;) {
        const uint8_t* id = form.data + position;
        const uint32_t length = bigEndian32(id + 4);
        position += CHUNK_HEADER;
        if (length > form.size - position)
            return false;
        const Bytes chunk{form.data + position, length};
        if (isId(id, "BMHD") && !(chunks.header = readHeader(chunk)))
            return false;
        if (isId(id, "CMAP"))
            chunks.colors = readColors(chunk);
        if (isId(id, "BODY") && !chunks.body)
            chunks.body = chunk;
        position += std::min<size_t>(length + (length & 1), form.size - position);
    }
    return true;
}

} // namespace

bool isIlbm(const uint8_t* bytes, size_t size) noexcept
{
    return size >= FORM_HEADER && isId(bytes, "FORM") && isId(bytes + 8, "ILBM");
}

PictureLoad decodeIlbm(const uint8_t* bytes, size_t size)
{
    if (!isIlbm(bytes, size))
        return failed(DTERROR_UNKNOWN_DATATYPE);
    const uint32_t formLength = bigEndian32(bytes + 4);
    if (formLength < 4 || formLength > size - CHUNK_HEADER)
        return failed(DTERROR_UNKNOWN_DATATYPE);
    Chunks chunks;
    if (!readChunks({bytes + FORM_HEADER, formLength - 4}, chunks) || !chunks.header || !chunks.body)
        return failed(DTERROR_UNKNOWN_DATATYPE);
    const Header& header = *chunks.header;
    std::vector<uint8_t> planar;
    if (!unpackBody(header, *chunks.body, planar))
        return failed(DTERROR_UNKNOWN_DATATYPE);
    auto picture = std::make_unique<Picture>();
    picture->bitMap = allocBitMap(header.width, header.height, header.planes);
    if (!picture->bitMap)
        return failed(platform::ERROR_NO_FREE_STORE);
    toPens(header, planar, *picture);
    picture->header = {static_cast<uint16_t>(header.width), static_cast<uint16_t>(header.height),
        static_cast<uint8_t>(header.planes), header.masking};
    picture->palette = std::move(chunks.colors);
    return {std::move(picture), 0};
}

} // namespace display
