#pragma once

#include <cstdint>
#include <string>

class ByteBuffer;

// A file named by its path: whether it exists, its size, creating, removing and renaming it.
// Relative paths are taken from the layer's current directory; "NIL:" and the other volume
// names are mapped as the platform layer says.
class SystemFile {
public:
    // What remove does when the file is there but cannot be deleted.
    enum class RemoveFailure { THROW, RETURN_FALSE };

    explicit SystemFile(std::string path, RemoveFailure removeFailure = RemoveFailure::THROW);

    const std::string& getPath() const noexcept { return m_path; }

    // True when the path names something that can be examined (a directory counts).
    bool exists() const;
    // The size in bytes; 0 when the file cannot be examined.
    uint32_t getSize() const;
    // Leaves an existing file untouched and returns false; otherwise makes it empty and returns
    // true. Throws io_error when it cannot be made.
    bool create() const;
    // False when there is no such file; true when it was deleted. A failed delete throws
    // io_error, or returns false when so constructed.
    bool remove() const;
    // Moves this file over the target in one step (both in one file system). Throws io_error.
    void renameTo(const SystemFile& target) const;
    // Puts the buffer's [0, limit) in the file's place in one step, synced, so that a crash or a
    // full disk leaves the old file whole (see platform::replaceFile). Without overwrite, a
    // file found at the path when the new one would take its place stays. Throws io_error.
    void replaceWith(const ByteBuffer& buffer, bool overwrite = true) const;

private:
    std::string m_path;
    RemoveFailure m_removeFailure;
};
