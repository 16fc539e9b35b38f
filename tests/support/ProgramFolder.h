#pragma once

// A program folder of a test's own: the program's data ("Data/...") linked file by file from the
// build's, so that a test can take a file away or put another in its place without touching the
// build's. Made the program's directory (platform::setProgramDirectoryForTests) before the
// process object is made; removed with everything in it at the end.

#include "platform/Dos.h"
#include "tests/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class ProgramFolder {
public:
    ProgramFolder()
        : m_source(platform::programDirectory())
    {
        namespace fs = std::filesystem;
        const fs::path data = fs::canonical(fs::path(m_source) / "Data");
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const fs::path target = fs::path(path()) / "Data" / fs::relative(entry.path(), data);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
    ~ProgramFolder() { platform::setProgramDirectoryForTests(m_source); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& path() const noexcept { return m_directory.path(); }
    // From now on the program's directory.
    void makeProgramDirectory() const { platform::setProgramDirectoryForTests(path()); }
    // The build's program beside the data, linked in.
    void linkProgram(const std::string& name) const
    {
        std::filesystem::create_symlink(m_source + "/" + name, path() + "/" + name);
    }
    void remove(const std::string& relative) const { std::filesystem::remove(path() + "/" + relative); }
    void write(const std::string& relative, const std::string& text) const
    {
        remove(relative);
        std::ofstream(path() + "/" + relative, std::ios::binary) << text;
    }

private:
    TemporaryDirectory m_directory;
    std::string m_source;
};

} // namespace test
