/*
 * Converts between the two encodings a character at a time: codes below 0x80 stay one byte, and
 * 0x80 to 0xFF take two bytes in UTF-8.
 */
#include "Latin1Text.h"

namespace display {

namespace {

bool isContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string latin1FromUtf8(std::string_view utf8)
{
    std::string latin1;
    size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at++]);
        if (lead < 0x80) {
            latin1 += static_cast<char>(lead);
            continue;
        }
        size_t length = 0;
        if (at < utf8.size() && (lead & 0xE0) == 0xC0 && isContinuation(static_cast<unsigned char>(utf8[at]))) {
            // Five bits of the lead and six of the next byte: 0xC3 0xA9 gives 3 << 6 | 0x29 =
            // 0xE9.
            const unsigned code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[at]) & 0x3Fu);
            if (code >= 0x80 && code <= 0xFF)
                latin1 += static_cast<char>(code);
            length = 1;
        }
        at += length;
        // Without a two-byte sequence, the continuation bytes after the lead go too, so 0xE2 0x82
        // 0xAC vanishes whole.
        while (length == 0 && at < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[at])))
            ++at;
    }
    return latin1;
}

std::string utf8FromLatin1(std::string_view latin1)
{
    std::string utf8;
    for (const char each : latin1) {
        const auto code = static_cast<unsigned char>(each);
        if (code < 0x80) {
            utf8 += each;
        } else {
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace display
