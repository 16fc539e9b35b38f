/*
 * Turns the views a battle sends into lines of text that tests can compare. Each overridden method
 * formats its argument with the small private helpers and appends one line, and take() hands the
 * lines over and starts again from none. The lines hold numbers read at the moment of sending, so
 * later changes to a unit or battle do not alter them.
 */
#pragma once

#include "server/battle/RaidBattle.h"
#include "server/battle/SeaBattle.h"
#include "server/model/CombatUnit.h"
#include "server/model/InvaderUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/views/GuiBridge.h"
#include "tests/server/views/DiscardedViews.h"

#include <string>
#include <utility>
#include <vector>

// Keeps each view the battles send as a short line, in the order sent.
class BattleViewLog : private DiscardedViews, public GuiBridge {
public:
    // The bridge is handed this object's own DiscardedViews part. That base stands first in the
    // list, so it is already constructed when the reference is passed.
    BattleViewLog() : GuiBridge(static_cast<DiscardedViews&>(*this)) {}

    void updateNation(Nation* nation) override { log("nation " + id(nation) + " treasury " + number(nation->treasury())); }
    // Needs a territory with an owner, as the owner's number is read without a check.
    void updateTerritory(Territory* territory) override { log("territory " + id(territory) + " owner " + id(territory->owner())); }
    void updateUnit(CombatUnit* unit) override { log("update " + stack(unit)); }
    void refresh() override { log("refresh"); }
    void addUnit(CombatUnit* unit, Territory* territory) override { log("add " + stack(unit) + " in " + id(territory)); }
    void removeUnit(CombatUnit* unit) override { log("remove " + stack(unit)); }
    // The word "invader" keeps these lines apart from those of combat units, which would otherwise
    // read the same.
    void removeUnit(InvaderUnit* unit) override { log("remove invader " + stack(unit)); }
    void updateUnit(InvaderUnit* unit) override { log("update invader " + stack(unit)); }
    void startLandBattle(const Battle& battle) override { log("start land " + state(battle)); }
    void updateLandBattle(const Battle& battle) override { log("update land " + state(battle)); }
    // The stop lines name just the territory, without phase or round, as in "stop land 8".
    void stopLandBattle(const Battle& battle) override { log("stop land " + id(battle.territory())); }
    void startSeaBattle(const SeaBattle& battle) override { log("start sea " + state(battle)); }
    void updateSeaBattle(const SeaBattle& battle) override { log("update sea " + state(battle)); }
    void stopSeaBattle(const SeaBattle& battle) override { log("stop sea " + id(battle.territory())); }
    void startRaidBattle(const Battle& battle) override { log("start raid " + state(battle)); }
    void updateRaidBattle(const RaidBattle& battle) override { log("update raid " + state(battle)); }
    void stopRaidBattle(const Battle& battle) override { log("stop raid " + id(battle.territory())); }

    // The views sent since the last call.
    std::vector<std::string> take() { return std::exchange(m_views, {}); }

private:
    static std::string number(uint32_t value) { return std::to_string(value); }
    static std::string id(const Nation* nation) { return number(nation->nationId().value()); }
    static std::string id(const Territory* territory) { return number(territory->territoryId().value()); }
    // A template because combat units and invaders both pass through it. Two infantry (1) of
    // Germany (1) read "2x1 of 1".
    template <typename Stack>
    static std::string stack(const Stack* unit)
    {
        return number(unit->count()) + "x" + number(unit->unitType().value()) + " of " + id(unit->nation());
    }
    // Gives for example "8 phase 7 round 1".
    static std::string state(const Battle& battle)
    {
        return id(battle.territory()) + " phase " + number(battle.phase().value()) + " round " + number(battle.round());
    }
    void log(std::string line) { m_views.push_back(std::move(line)); }

    std::vector<std::string> m_views;
};
