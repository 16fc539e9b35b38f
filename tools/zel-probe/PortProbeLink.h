#pragma once

#include "tools/zel-probe/ProbeLink.h"

class PortConnection;

// A connection through a server's public port on this machine; ends with a disconnect.
class PortProbeLink : public ProbeLink {
public:
    // Connects to the public port of that name; isOpen tells whether that worked. Throws
    // std::system_error when the port directory is not private, std::invalid_argument for a bad
    // name.
    PortProbeLink(const std::string& name, std::shared_ptr<SystemSignal> signal);
    ~PortProbeLink() override;

    bool send(const std::string& document) override;
    std::optional<std::string> receive() override;
    bool isOpen() const override;

private:
    std::unique_ptr<PortConnection> m_connection;
};
