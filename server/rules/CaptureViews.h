#pragma once

class CombatUnit;
class Nation;
class Territory;

// The views a capture or a liberation sends: the rules tell the players through this, and the
// view output implements it.
class CaptureViews {
public:
    virtual ~CaptureViews() = default;

    // The territory with its type and owner.
    virtual void updateTerritory(Territory* territory) = 0;
    // The nation's treasury, production and technologies.
    virtual void updateNation(Nation* nation) = 0;
    // The stack's nation, count, moves left and cargo.
    virtual void updateUnit(CombatUnit* unit) = 0;
};
