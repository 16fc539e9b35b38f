#pragma once

class ByteBuffer;
class SystemFile;

// Writes documents into an existing file from its start; closes the file when it goes.
class SystemFileWriter {
public:
    // Opens the file for writing at its start, without shortening it. Throws io_error.
    explicit SystemFileWriter(const SystemFile& file);
    ~SystemFileWriter();
    SystemFileWriter(const SystemFileWriter&) = delete;
    SystemFileWriter& operator=(const SystemFileWriter&) = delete;

    // Writes the bytes [0, limit) of the buffer; throws io_error when not all are written.
    void write(const ByteBuffer& buffer);

private:
    int m_fd;
};
