#pragma once

#include <cstdint>
#include <string>

// An opened library has no interface of the name and version asked for.
class interface_not_found {
public:
    interface_not_found(std::string library, uint32_t libraryVersion, std::string interface, uint32_t interfaceVersion)
        : m_library(std::move(library))
        , m_libraryVersion(libraryVersion)
        , m_interface(std::move(interface))
        , m_interfaceVersion(interfaceVersion)
    {
    }

    // The library's identification text.
    const std::string& getLibrary() const noexcept { return m_library; }
    // The opened library's own version.
    uint32_t getLibraryVersion() const noexcept { return m_libraryVersion; }
    const std::string& getInterface() const noexcept { return m_interface; }
    uint32_t getInterfaceVersion() const noexcept { return m_interfaceVersion; }
    // The program's fault line for it.
    std::string text() const
    {
        return "Can't open " + m_library + " version " + std::to_string(m_libraryVersion) + " interface " + m_interface
             + " version " + std::to_string(m_interfaceVersion);
    }

private:
    std::string m_library;
    uint32_t m_libraryVersion;
    std::string m_interface;
    uint32_t m_interfaceVersion;
};
