#pragma once

#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <string>

// The answer to a ConnectRequest: the server's protocol release, its version and its network
// address; all five are written, zeros and an empty text unless set.
class ConnectResponse : public GameMasterResponse {
public:
    ConnectResponse() : GameMasterResponse(GameMasterResponseId::CONNECT) {}

    void setRelease(uint32_t major, uint32_t minor);
    void setVersion(uint32_t major, uint32_t minor);
    void setAddress(const std::string& address) { m_address = address; }

    void write(XmlWriter& writer) const override;

private:
    uint32_t m_releaseMajor = 0;
    uint32_t m_releaseMinor = 0;
    uint32_t m_versionMajor = 0;
    uint32_t m_versionMinor = 0;
    std::string m_address;
};
