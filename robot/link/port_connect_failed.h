#pragma once

#include <string>

namespace robot {

// The server's public port of that name could not be reached, or refused the connection.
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

} // namespace robot
