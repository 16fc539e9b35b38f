/*
 * The abstract face of a battle board, adding the battle views to what a WindowPart offers.
 * BattleBoardHolder implements it by passing each view to the operation of the same name on its
 * BattleBoard, so a new view has to be added in all three classes.
 */
#pragma once

#include "gui/map/WindowPart.h"

namespace client {
// Declarations are enough here, since the views are only passed by reference; code that reads one
// must include its definition.
class StartLandBattleRequest;
class StartRaidBattleRequest;
class StartSeaBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
class UpdateRaidBattleRequest;
class UpdateSeaBattleAttackerRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
} // namespace client

// The board of the running battle as the core drives it; a board ignores the views of another
// kind of battle or another site.
class BattleBoardPart : public WindowPart {
public:
    // All operations are pure, so an implementer has to answer for the other kinds of battle too,
    // if only by ignoring them.
    virtual void startLandBattle(const client::StartLandBattleRequest& view) = 0;
    virtual void startRaidBattle(const client::StartRaidBattleRequest& view) = 0;
    virtual void startSeaBattle(const client::StartSeaBattleRequest& view) = 0;
    virtual void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) = 0;
    virtual void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) = 0;
    virtual void updateLandBattle(const client::UpdateLandBattleRequest& view) = 0;
    // A raid has this single update, while land and sea battles also have separate ones for
    // attacker and defender.
    virtual void updateRaidBattle(const client::UpdateRaidBattleRequest& view) = 0;
    virtual void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view) = 0;
    virtual void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view) = 0;
    virtual void updateSeaBattle(const client::UpdateSeaBattleRequest& view) = 0;
};
