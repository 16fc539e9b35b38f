#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/UnitId.h"

namespace client {

// A stack leaves the board.
class RemoveUnitRequest final : public ViewRequestKind<ViewRequestId::REMOVE_UNIT> {
public:
    const UnitId& getUnitId() const { return m_unitId; }

    void read(XmlReader& reader) override;

private:
    UnitId m_unitId;
};

} // namespace client
