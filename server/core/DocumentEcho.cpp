#include "server/core/DocumentEcho.h"

#include "foundation/containers/ByteBuffer.h"

#include <cstdio>

namespace {

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7f;
}

// Hands the line's pieces to write in order: the runs of plain bytes and an escape for each
// control character.
template <typename Write>
void writeEscaped(const unsigned char* bytes, size_t size, Write write)
{
    static constexpr char HEX[] = "0123456789abcdef";
    const auto* text = reinterpret_cast<const char*>(bytes);
    size_t plainFrom = 0;
    for (size_t i = 0; i < size; ++i) {
        if (!isControl(bytes[i]))
            continue;
        write(text + plainFrom, i - plainFrom);
        const char escape[] = {'\\', 'x', HEX[bytes[i] >> 4], HEX[bytes[i] & 0xf]};
        write(escape, sizeof escape);
        plainFrom = i + 1;
    }
    write(text + plainFrom, size - plainFrom);
}

} // namespace

std::string echoLine(const unsigned char* bytes, size_t size)
{
    std::string line;
    line.reserve(size);
    writeEscaped(bytes, size, [&line](const char* piece, size_t length) { line.append(piece, length); });
    return line;
}

// Straight into the stream's buffer: no copy of the whole document first.
void echoDocument(const ByteBuffer& document)
{
    writeEscaped(document.getData(), document.getLimit(),
                 [](const char* piece, size_t length) { std::fwrite(piece, 1, length, stdout); });
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
