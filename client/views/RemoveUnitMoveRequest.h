#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/UnitMoveId.h"

namespace client {

// A move leaves the moves of either movement phase.
class RemoveUnitMoveRequest final : public ViewRequestKind<ViewRequestId::REMOVE_UNIT_MOVE> {
public:
    const UnitMoveId& getUnitMoveId() const { return m_unitMoveId; }

    // The UnitMoveId.
    void read(XmlReader& reader) override;
    void write(XmlWriter& writer) const override;

private:
    UnitMoveId m_unitMoveId;
};

} // namespace client
