#include "server/core/DocumentEcho.h"

#include "foundation/containers/ByteBuffer.h"

#include <cstdio>

namespace {

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

std::string echoLine(const unsigned char* bytes, size_t size)
{
    static constexpr char HEX[] = "0123456789abcdef";
    const auto* text = reinterpret_cast<const char*>(bytes);
    std::string line;
    // Room for the line feed echoDocument adds.
    line.reserve(size + 1);
    size_t plainFrom = 0;
    for (size_t i = 0; i < size; ++i) {
        if (!isControl(bytes[i]))
            continue;
        line.append(text + plainFrom, i - plainFrom);
        line += "\\x";
        line += HEX[bytes[i] >> 4];
        line += HEX[bytes[i] & 0xf];
        plainFrom = i + 1;
    }
    line.append(text + plainFrom, size - plainFrom);
    return line;
}

void echoDocument(const ByteBuffer& document)
{
    std::string line = echoLine(document.getData(), document.getLimit());
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
