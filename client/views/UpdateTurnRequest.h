#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"

namespace client {

// The phase now played and the nation whose turn it is.
class UpdateTurnRequest final : public ViewRequestKind<ViewRequestId::UPDATE_TURN> {
public:
    UpdateTurnRequest() = default;
    UpdateTurnRequest(const ActionId& actionId, const NationId& nationId);

    const ActionId& getActionId() const { return m_actionId; }
    const NationId& getNationId() const { return m_nationId; }

    // The ActionId, then the NationId.
    void read(XmlReader& reader) override;
    void write(XmlWriter& writer) const override;

private:
    ActionId m_actionId;
    NationId m_nationId;
};

} // namespace client
