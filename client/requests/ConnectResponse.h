#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>
#include <string>

namespace client {

// The server's protocol release and program version, and its network address ("N/A" when it
// has none). A refused connection carries zeros and an empty address.
class ConnectResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{wire::message::CONNECT.response};

    // After the base: four "uint32" (release major and minor, version major and minor), then
    // the address ("string"), all required.
    void read(XmlReader& reader) override;

    uint32_t getReleaseMajor() const noexcept { return m_releaseMajor; }
    uint32_t getReleaseMinor() const noexcept { return m_releaseMinor; }
    uint32_t getVersionMajor() const noexcept { return m_versionMajor; }
    uint32_t getVersionMinor() const noexcept { return m_versionMinor; }
    const std::string& getAddress() const noexcept { return m_address; }

private:
    uint32_t m_releaseMajor = 0;
    uint32_t m_releaseMinor = 0;
    uint32_t m_versionMajor = 0;
    uint32_t m_versionMinor = 0;
    std::string m_address;
};

} // namespace client
