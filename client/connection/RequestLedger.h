#pragma once

#include <cstdint>

namespace client {

class GameMasterResponse;

// What a connection keeps about its requests beyond the one in progress. The server answers every
// request once and in order, so a response that arrives while earlier waits ended without theirs
// belongs to the oldest of those and is never taken for the answer to a later request. A
// connection counts as established once the server has accepted its handshake; only the loss of
// such a connection is told to the application.
class RequestLedger {
public:
    // A wait ended without its response: the server still owes that one.
    void noteUnanswered() noexcept { ++m_owed; }
    // For each arriving response: true when it is owed to a request whose wait is over, which
    // it then settles (the response is to be dropped).
    bool settleOwed() noexcept;
    // The response taken as the answer to the waiting request.
    void noteAnswer(const GameMasterResponse& response) noexcept;
    bool isEstablished() const noexcept { return m_established; }
    // The connection is over: true when it was established. Forgets everything.
    bool end() noexcept;

private:
    uint64_t m_owed = 0;
    bool m_established = false;
};

} // namespace client
