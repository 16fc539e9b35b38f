#pragma once

#include <string>

// A live public port has the name already.
class duplicate_port {
public:
    explicit duplicate_port(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const noexcept { return m_name; }

private:
    std::string m_name;
};
