#pragma once

#include "server/core/GamePlayer.h"

#include <vector>

// A player that plays its nations and whose views go nowhere.
class SeatedPlayer : public GamePlayer {
public:
    explicit SeatedPlayer(const std::vector<NationId>& nations) : GamePlayer(nullptr)
    {
        for (const NationId& nation : nations)
            addNation(nation);
    }
    void sendViewRequest(const ByteBuffer&) override {}
};
