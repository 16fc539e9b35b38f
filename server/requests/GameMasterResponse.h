#pragma once

#include "foundation/ids/ReasonId.h"
#include "foundation/xml/XmlWritable.h"
#include "server/requests/GameMasterResponseId.h"

// The answer to one request: its kind's number, whether it was carried out and, when refused,
// why. It starts refused with ReasonId 1; once accepted it stays accepted.
class GameMasterResponse : public XmlWritable {
public:
    bool isAccepted() const { return m_accepted; }
    const ReasonId& reason() const { return m_reason; }

    void setAccepted() { m_accepted = true; }
    // Replaces the reason; the accepted flag stays as it is.
    void setReason(const ReasonId& reason) { m_reason = reason; }

    // "Id", "ReasonId", "boolean"; each kind appends its body behind them.
    void write(XmlWriter& writer) const override;

protected:
    explicit GameMasterResponse(const GameMasterResponseId& id)
        : m_id(id)
    {
    }

private:
    GameMasterResponseId m_id;
    ReasonId m_reason = ReasonId::UNSPECIFIED;
    bool m_accepted = false;
};
