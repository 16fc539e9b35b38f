#pragma once

class Battle;
class CombatUnit;
class InvaderUnit;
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

    // Tells the players to redraw what changed.
    virtual void refresh() = 0;
    // The stack, with its cargo, standing in the territory.
    virtual void addUnit(CombatUnit*, Territory*) = 0;
    // The stack leaves the map.
    virtual void removeUnit(CombatUnit*) = 0;
    // An attacking stack of a battle plan leaves the map.
    virtual void removeUnit(InvaderUnit*) = 0;
    // An attacking stack of a battle plan with its nation, count, moves left and cargo.
    virtual void updateUnit(InvaderUnit*) = 0;
    // The land battle's site, phase, round and both sides; its update also sends each side's
    // hits to take, units chosen, and alive, casualty and withdrawn stacks; the stop names the site.
    virtual void startLandBattle(const Battle&) = 0;
    virtual void updateLandBattle(const Battle&) = 0;
    virtual void stopLandBattle(const Battle&) = 0;
    // The same for a sea battle, the attackers with their cargo and destination.
    virtual void startSeaBattle(const Battle&) = 0;
    virtual void updateSeaBattle(const Battle&) = 0;
    virtual void stopSeaBattle(const Battle&) = 0;
    // The raid's site, phase and raiders; its update also the hits to take and raiders chosen.
    virtual void startRaidBattle(const Battle&) = 0;
    virtual void updateRaidBattle(const Battle&) = 0;
    virtual void stopRaidBattle(const Battle&) = 0;
};
