#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/wire/WireNumbers.h"

namespace client {

// The move the server has begun (0 until read; the server writes it also when refusing).
class BeginMoveResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{wire::message::BEGIN_MOVE.response};

    void read(XmlReader& reader) override;

    const UnitMoveId& getUnitMoveId() const noexcept { return m_unitMoveId; }

private:
    UnitMoveId m_unitMoveId;
};

} // namespace client
