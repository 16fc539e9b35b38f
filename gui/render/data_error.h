#pragma once

#include <string>

// A map data file could not be read; holds the file's path.
class data_error {
public:
    explicit data_error(std::string fileName)
        : m_fileName(std::move(fileName))
    {
    }

    const std::string& getFileName() const noexcept { return m_fileName; }

private:
    std::string m_fileName;
};
