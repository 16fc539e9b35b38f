#pragma once

#include "client/GameMasterResponse.h"
#include "client/GameMasterResponseId.h"
#include "foundation/UnitMoveId.h"

namespace client {

// The move the server has begun (0 until read; the server writes it also when refusing).
class BeginMoveResponse final : public GameMasterResponse {
public:
    static constinit inline const GameMasterResponseId ID{1};

    void read(XmlReader& reader) override;

    const UnitMoveId& getUnitMoveId() const noexcept { return m_unitMoveId; }

private:
    UnitMoveId m_unitMoveId;
};

} // namespace client
