#pragma once

// A private port directory per test, named through ZEL_RUNTIME_DIR, so that tests never meet a
// running game or each other; removed with everything in it at the end.

#include "tests/TemporaryDirectory.h"

#include <cstdlib>
#include <string>

namespace test {

class PrivatePortDirectory {
public:
    PrivatePortDirectory() { ::setenv("ZEL_RUNTIME_DIR", m_directory.path().c_str(), 1); }
    ~PrivatePortDirectory() { ::unsetenv("ZEL_RUNTIME_DIR"); }
    PrivatePortDirectory(const PrivatePortDirectory&) = delete;
    PrivatePortDirectory& operator=(const PrivatePortDirectory&) = delete;

    const std::string& path() const { return m_directory.path(); }

private:
    TemporaryDirectory m_directory;
};

} // namespace test
