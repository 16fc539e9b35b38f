#pragma once

#include "client/views/BattleSiteRequest.h"

namespace client {

// The raid on a territory is over. The client never posts it, so it writes no body.
class StopRaidBattleRequest final : public BattleSiteRequest<ViewRequestId::STOP_RAID_BATTLE> {
public:
    void write(XmlWriter&) const override {}
};

} // namespace client
