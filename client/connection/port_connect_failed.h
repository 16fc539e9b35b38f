#pragma once

#include <string>

namespace client {

// The server's port is missing or did not accept the connection. Carries the port's name.
class port_connect_failed {
public:
    explicit port_connect_failed(std::string name)
        : m_name(std::move(name))
    {
    }

    const std::string& getName() const noexcept { return m_name; }

private:
    std::string m_name;
};

} // namespace client
