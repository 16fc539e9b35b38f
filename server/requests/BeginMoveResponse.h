#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "server/requests/GameMasterResponse.h"

// The answer to a BeginMoveRequest: the move begun, 0 when none was.
class BeginMoveResponse : public GameMasterResponse {
public:
    BeginMoveResponse() : GameMasterResponse(GameMasterResponseId::BEGIN_MOVE) {}

    void setUnitMoveId(const UnitMoveId& move) { m_move = move; }

    void write(XmlWriter& writer) const override;

private:
    UnitMoveId m_move;
};
