/*
 * Opens an existing file once and writes buffers through that descriptor, whose position moves on,
 * so each write follows the one before.
 */
#include "SystemFileWriter.h"

#include "foundation/containers/ByteBuffer.h"
#include "SystemFile.h"
#include "io_error.h"
#include "platform/Dos.h"
#include "platform/Posix.h"

#include <fcntl.h>
#include <unistd.h>

SystemFileWriter::SystemFileWriter(const SystemFile& file)
    : m_fd(platform::openFile(file.getPath(), O_WRONLY))
{
    if (m_fd < 0)
        throw io_error();
}

SystemFileWriter::~SystemFileWriter()
{
    platform::closeQuietly(m_fd);
}

void SystemFileWriter::write(const ByteBuffer& buffer)
{
    const uint8_t* bytes = buffer.getData();
    uint32_t left = buffer.getLimit();
    while (left > 0) {
        // The system may take less than asked: of 10000 bytes it takes 4096, and the next round
        // offers the other 5904.
        const ssize_t written = platform::retryOnInterrupt([&] { return ::write(m_fd, bytes, left); });
        if (written <= 0)
            throw io_error();
        bytes += written;
        left -= static_cast<uint32_t>(written);
    }
}
