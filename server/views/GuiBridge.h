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

    // The battle operations send nothing unless a view output takes them, so a sink that shows
    // only the board need not name them.
    // Tells the players to redraw what changed.
    virtual void refresh() {}
    // The stack, with its cargo, standing in the territory.
    virtual void addUnit(CombatUnit*, Territory*) {}
    // The stack leaves the map.
    virtual void removeUnit(CombatUnit*) {}
    // An attacking stack of a battle plan leaves the map.
    virtual void removeUnit(InvaderUnit*) {}
    // An attacking stack of a battle plan with its nation, count, moves left and cargo.
    virtual void updateUnit(InvaderUnit*) {}
    // The land battle's site, phase, round and both sides; its update also sends each side's
    // hits to take, units chosen, and alive, casualty and withdrawn stacks; the stop names the site.
    virtual void startLandBattle(const Battle&) {}
    virtual void updateLandBattle(const Battle&) {}
    virtual void stopLandBattle(const Battle&) {}
    // The same for a sea battle, the attackers with their cargo and destination.
    virtual void startSeaBattle(const Battle&) {}
    virtual void updateSeaBattle(const Battle&) {}
    virtual void stopSeaBattle(const Battle&) {}
    // The raid's site, phase and raiders; its update also the hits to take and raiders chosen.
    virtual void startRaidBattle(const Battle&) {}
    virtual void updateRaidBattle(const Battle&) {}
    virtual void stopRaidBattle(const Battle&) {}
};
