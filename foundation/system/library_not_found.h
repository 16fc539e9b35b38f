#pragma once

#include <cstdint>
#include <string>

// A library or class could not be opened in the version asked for.
class library_not_found {
public:
    library_not_found(std::string name, uint32_t version) : m_name(std::move(name)), m_version(version) {}

    const std::string& getName() const noexcept { return m_name; }
    // The version asked for.
    uint32_t getVersion() const noexcept { return m_version; }
    // The program's fault line for it.
    std::string text() const { return "Can't open " + m_name + " version " + std::to_string(m_version); }

private:
    std::string m_name;
    uint32_t m_version;
};
