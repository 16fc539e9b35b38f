#pragma once

#include "foundation/ReasonId.h"

// The answer to one request: whether it was accepted and, when refused, why.
class GameMasterResponse {
public:
    virtual ~GameMasterResponse() = default;

    bool isAccepted() const { return m_accepted; }
    const ReasonId& reason() const { return m_reason; }

    void setAccepted() { m_accepted = true; }
    void setReason(const ReasonId& reason) { m_reason = reason; }

private:
    bool m_accepted = false;
    ReasonId m_reason = ReasonId::UNSPECIFIED;
};
