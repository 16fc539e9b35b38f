#pragma once

#include "server/rules/CaptureViews.h"

class Battle;
class InvaderUnit;
class RaidBattle;
class SeaBattle;

// The views the battles send after each accepted action: the stacks that come, change and go,
// each battle's board, and the redraw. The view output implements it.
class BattleViews : public CaptureViews {
public:
    using CaptureViews::updateUnit;

    // Tells every player to redraw what changed.
    virtual void refresh() = 0;
    // The stack, with its cargo, shown in the territory.
    virtual void addUnit(CombatUnit* unit, Territory* territory) = 0;
    // An attacking stack of a battle plan with its nation, count, moves left and cargo.
    virtual void updateUnit(InvaderUnit* unit) = 0;
    // The stack, or an attacking stack of a battle plan, leaves the map.
    virtual void removeUnit(CombatUnit* unit) = 0;
    virtual void removeUnit(InvaderUnit* unit) = 0;

    // Each battle's board: its start, its update after an action, and its end.
    virtual void startLandBattle(const Battle& battle) = 0;
    virtual void updateLandBattle(const Battle& battle) = 0;
    virtual void stopLandBattle(const Battle& battle) = 0;
    virtual void startSeaBattle(const SeaBattle& battle) = 0;
    virtual void updateSeaBattle(const SeaBattle& battle) = 0;
    virtual void stopSeaBattle(const SeaBattle& battle) = 0;
    virtual void startRaidBattle(const Battle& battle) = 0;
    virtual void updateRaidBattle(const RaidBattle& battle) = 0;
    virtual void stopRaidBattle(const Battle& battle) = 0;
};
