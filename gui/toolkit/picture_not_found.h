#pragma once

#include <string>

// A picture file could not be opened or read; holds the name it was asked for.
class picture_not_found {
public:
    explicit picture_not_found(std::string fileName)
        : m_fileName(std::move(fileName))
    {
    }

    const std::string& getFileName() const noexcept { return m_fileName; }

private:
    std::string m_fileName;
};
