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
    std::string line;
    line.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (isControl(byte)) {
            line += "\\x";
            line += HEX[byte >> 4];
            line += HEX[byte & 0xf];
        } else {
            line += static_cast<char>(byte);
        }
    }
    return line;
}

void echoDocument(const ByteBuffer& document)
{
    const std::string line = echoLine(document.getData(), document.getLimit()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
