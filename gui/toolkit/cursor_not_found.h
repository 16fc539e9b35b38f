#pragma once

// A pointer picture could not be opened; holds the name it was asked for (not a copy).
class cursor_not_found {
public:
    explicit cursor_not_found(const char* fileName) noexcept
        : m_fileName(fileName)
    {
    }

    const char* getFileName() const noexcept { return m_fileName; }

private:
    const char* m_fileName;
};
