/*
 * Counts the responses owed to ended waits and remembers whether a handshake was accepted.
 */
#include "RequestLedger.h"

#include "client/requests/ConnectResponse.h"

namespace client {

bool RequestLedger::settleOwed() noexcept
{
    // With two owed, two calls return true and the third false.
    if (m_owed == 0)
        return false;
    --m_owed;
    return true;
}

void RequestLedger::noteAnswer(const GameMasterResponse& response) noexcept
{
    if (const auto* connect = dynamic_cast<const ConnectResponse*>(&response); connect && connect->isAccepted())
        m_established = true;
}

bool RequestLedger::end() noexcept
{
    // Saved before the reset, so a second call in a row returns false.
    const bool wasEstablished = m_established;
    m_owed = 0;
    m_established = false;
    return wasEstablished;
}

} // namespace client
