#pragma once

#include "client/views/ViewRequestKind.h"
#include "foundation/ids/TeamId.h"
#include "foundation/ids/VerdictId.h"

namespace client {

// The game is over: the winning team and the kind of victory.
class StopGameRequest final : public ViewRequestKind<ViewRequestId::STOP_GAME> {
public:
    StopGameRequest() = default;
    StopGameRequest(const TeamId& teamId, const VerdictId& verdictId);

    const TeamId& getTeamId() const { return m_teamId; }
    const VerdictId& getVerdictId() const { return m_verdictId; }

    // The TeamId, then the VerdictId.
    void read(XmlReader& reader) override;
    // A game over without its winner and its kind of victory cannot be shown.
    bool isBodyRequired() const override { return true; }
    void write(XmlWriter& writer) const override;

private:
    TeamId m_teamId;
    VerdictId m_verdictId;
};

} // namespace client
