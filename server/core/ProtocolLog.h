#pragma once

#include <iosfwd>

class ByteBuffer;

// The two switches of the protocol echo, both off at start: server logging echoes every request
// as it arrives and every response as it leaves, view logging every view as it leaves.
class ProtocolLog {
public:
    static void setServerLogging(bool on) noexcept;
    static bool isServerLogging() noexcept;
    static void setViewLogging(bool on) noexcept;
    static bool isViewLogging() noexcept;

    // Writes the document's bytes [0, limit) as echoDocument does, then a line feed: one line per
    // document, control characters as escapes.
    static void echo(const ByteBuffer& document, std::ostream& out);
};
