#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace test {

// Writes, and never syncs, a file of that many MiB at the path, over and over until stopped or
// the rounds are written, so that the page cache fills and the disk is busy writing it back
// while the server saves. The file goes when the writer stops.
class BusyDisk {
public:
    BusyDisk(const std::string& path, size_t mebibytes, size_t rounds = SIZE_MAX)
        : m_writer([this, path, mebibytes, rounds] {
            const std::string block(1 << 20, 'b');
            for (size_t round = 0; round < rounds && !m_stop; ++round) {
                std::ofstream file(path, std::ios::binary | std::ios::trunc);
                for (size_t written = 0; written < mebibytes && !m_stop; ++written)
                    file.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
            std::remove(path.c_str());
        })
    {
    }
    ~BusyDisk()
    {
        m_stop = true;
        m_writer.join();
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    std::atomic<bool> m_stop = false;
    std::thread m_writer;
};

} // namespace test
