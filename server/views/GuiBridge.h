#pragma once

class CombatUnit;
class Nation;
class Territory;

// The server's view output: tells the players of the game what changed on the board. Each
// operation builds its view from the record passed, sends it and lets no failure out.
class GuiBridge {
public:
    virtual ~GuiBridge() = default;

    // The nation's treasury, production and technologies.
    virtual void updateNation(Nation* nation) = 0;
    // The territory with its owner.
    virtual void updateTerritory(Territory* territory) = 0;
    // The stack's nation, count, moves left and cargo.
    virtual void updateUnit(CombatUnit* unit) = 0;
};
