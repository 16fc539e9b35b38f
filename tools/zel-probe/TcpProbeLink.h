#pragma once

#include "tools/zel-probe/ProbeLink.h"

#include <cstdint>

// A TCP connection to a server, documents framed by their 4-byte big-endian length.
class TcpProbeLink : public ProbeLink {
public:
    // The longest document taken from the server; a longer frame ends the connection.
    static constexpr uint32_t DOCUMENT_LIMIT = 16U << 20;

    // Connects to a dotted IPv4 address; isOpen tells whether that worked. Arriving data
    // raises the signal's bit.
    TcpProbeLink(const std::string& address, uint16_t port, const SystemSignal& signal);
    ~TcpProbeLink() override;

    bool send(const std::string& document) override;
    std::optional<std::string> receive() override;
    bool isOpen() const override { return m_fd >= 0; }

private:
    void close();

    int m_fd = -1;
};
