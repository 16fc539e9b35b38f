#pragma once

// Documents as the server writes them, for the tests of the connections.

#include "tests/foundation/xml/XmlTestSupport.h"

#include <cstdint>
#include <string>

namespace documents {

inline std::string view(uint32_t id, const std::string& body = "")
{
    return DECLARATION + "<Zel><Type>ViewRequest</Type><Id>" + std::to_string(id) + "</Id>" + body + "</Zel>";
}

inline std::string response(uint32_t id, bool accepted, const std::string& body = "")
{
    return DECLARATION + "<Zel><Type>GameMasterResponse</Type><Id>" + std::to_string(id)
        + "</Id><ReasonId>1</ReasonId><boolean>" + (accepted ? "1" : "0") + "</boolean>" + body + "</Zel>";
}

// The answer to the handshake; the release major number tells answers apart.
inline std::string connectResponse(uint32_t releaseMajor, bool accepted = true)
{
    return response(65, accepted,
                    "<uint32>" + std::to_string(releaseMajor) + "</uint32><uint32>4</uint32><uint32>7</uint32>"
                        "<uint32>15</uint32><string>N/A</string>");
}

// What the client sends for ConnectRequest(3, 4).
inline const std::string CONNECT_REQUEST
    = DECLARATION + "<Zel><Type>GameMasterRequest</Type><Id>63</Id><uint32>3</uint32><uint32>4</uint32></Zel>";

// View numbers of the tests and the handlers they reach.
constexpr uint32_t REFRESH = 1;
constexpr uint32_t START_GAME = 33;
constexpr uint32_t STOP_GAME = 34;
constexpr uint32_t SHUTDOWN = 42;
constexpr uint32_t NO_KIND = 2;

} // namespace documents
