#pragma once

class BattleUnit;

// Told of what happens to a row of a battle board: its picture pressed, the pointer resting on it.
class BattleUnitListener {
public:
    virtual ~BattleUnitListener() = default;
    virtual void battleUnitChosen(BattleUnit* unit) = 0;
    virtual void battleUnitMarked(BattleUnit* unit) = 0;
};
