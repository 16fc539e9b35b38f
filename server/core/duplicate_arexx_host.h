#pragma once

#include <string>

// A live ARexx port has the host's name already.
class duplicate_arexx_host {
public:
    explicit duplicate_arexx_host(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const noexcept { return m_name; }

private:
    std::string m_name;
};
