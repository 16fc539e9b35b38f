#pragma once

#include "client/views/BattleStartRequest.h"
#include "client/views/SeaAttackerRecord.h"

namespace client {

// A sea battle begins; the attacking stacks come with their cargo and its destination.
class StartSeaBattleRequest final
    : public BattleStartRequest<ViewRequestId::START_SEA_BATTLE, SeaAttackerRecord, "AttackerList", "DefenderList"> {
public:
    using Cargo = SeaAttackerRecord::Cargo;
};

} // namespace client
