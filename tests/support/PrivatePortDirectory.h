#pragma once

// A private port directory per test, named through ZEL_RUNTIME_DIR, so that tests never meet a
// running game or each other; removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace test {

class PrivatePortDirectory {
public:
    PrivatePortDirectory()
    {
        char pattern[] = "/tmp/zel-ports-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        m_path = pattern;
        ::setenv("ZEL_RUNTIME_DIR", m_path.c_str(), 1);
    }
    ~PrivatePortDirectory()
    {
        ::unsetenv("ZEL_RUNTIME_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    PrivatePortDirectory(const PrivatePortDirectory&) = delete;
    PrivatePortDirectory& operator=(const PrivatePortDirectory&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace test
