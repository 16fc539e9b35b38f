#pragma once

#include "server/core/GamePlayer.h"

// A player that plays its nations and whose views go nowhere.
class SeatedPlayer : public GamePlayer {
public:
    using GamePlayer::GamePlayer;
    void sendViewRequest(const ViewRequest&) override {}
};
