/*
 * Turns the views the rules send into text lines that a test can compare. Each recorded update
 * builds its line from the record at once, so later changes to the model leave the line as it was.
 * The lines gather in one vector, in sending order, until take() hands them over and empties it.
 * The overrides with empty bodies leave no line, so a test cannot notice those calls here.
 */
#pragma once

#include "server/model/CombatUnit.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"
#include "server/views/GuiBridge.h"
#include "tests/server/views/DiscardedViews.h"

#include <string>
#include <utility>
#include <vector>

// Keeps each view as a line describing the record at the moment it was sent.
class RecordingGuiBridge : private DiscardedViews, public GuiBridge {
public:
    // Bases are built in the order listed: DiscardedViews comes first, so the reference given to
    // GuiBridge names an object already constructed.
    RecordingGuiBridge() : GuiBridge(static_cast<DiscardedViews&>(*this)) {}

    void updateNation(Nation* nation) override
    {
        m_views.push_back("nation " + number(nation->nationId().value()) + " treasury "
                          + number(nation->treasury()) + " production " + number(nation->production()));
    }

    void updateTerritory(Territory* territory) override
    {
        // The owner is read without a null check, so the territory must have one. Land 8 on the
        // small board gives "territory 8 owner 4".
        m_views.push_back("territory " + number(territory->territoryId().value()) + " owner "
                          + number(territory->owner()->nationId().value()));
    }

    // A stack is named by its type and origin nation.
    void updateUnit(CombatUnit* unit) override
    {
        // The stack's count is left out, so two stacks that differ only in count give the same
        // line.
        m_views.push_back("unit " + number(unit->unitType().value()) + " of "
                          + number(unit->originNation()->nationId().value()) + " nation "
                          + number(unit->nation()->nationId().value()) + " moves "
                          + number(unit->movesLeft()));
    }

    // The rules send no battle or plan views.
    void refresh() override {}
    void addUnit(CombatUnit*, Territory*) override {}
    void removeUnit(CombatUnit*) override {}
    void removeUnit(InvaderUnit*) override {}
    void updateUnit(InvaderUnit*) override {}
    void startLandBattle(const Battle&) override {}
    void updateLandBattle(const Battle&) override {}
    void stopLandBattle(const Battle&) override {}
    void startSeaBattle(const SeaBattle&) override {}
    void updateSeaBattle(const SeaBattle&) override {}
    void stopSeaBattle(const SeaBattle&) override {}
    void startRaidBattle(const Battle&) override {}
    void updateRaidBattle(const RaidBattle&) override {}
    void stopRaidBattle(const Battle&) override {}

    // The views sent since the last call.
    std::vector<std::string> take() { return std::exchange(m_views, {}); }

private:
    static std::string number(uint32_t value) { return std::to_string(value); }

    std::vector<std::string> m_views;
};
