#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ByteBuffer;

// A saved game that a player names: where it lies and its bytes. A local client may name any
// path; a peer over the network only a plain file name ending in ".zel", in the save folder.
class SavedGameFile {
public:
    // No saved game is larger.
    static constexpr uint32_t MAX_SIZE = 4U << 20;

    enum class Outcome { READ, MISSING, REFUSED };
    struct Contents {
        Outcome outcome;
        // The whole file, ready for reading, when READ.
        std::unique_ptr<ByteBuffer> document;
    };

    // No "/", no leading ".", no control characters, something before ".zel".
    static bool isPlainName(const std::string& name);
    // The path a player's name stands for: a local name as it is, relative names from the
    // server's working directory; a remote name in the save folder. None for a remote name that
    // is not plain, or when the save folder cannot be made.
    static std::optional<std::string> resolve(const std::string& name, bool local);
    // A regular file of at most MAX_SIZE bytes; a link is not followed unless allowed. Anything
    // else (a directory, a FIFO, a device, an unreadable file) is REFUSED.
    static Contents read(const std::string& path, bool followLinks);
};
