#pragma once

#include "server/model/GameModel.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/rules/RecordingGuiBridge.h"
#include "tests/support/SmallBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A readable ctest name for a case of a table: its number and the letters of its description.
std::string testCaseName(size_t index, const char* what);

// The faces the dice will show, in order. Each face goes through the dice as the generator
// output that maps to it; rolling past the script fails the test.
class ScriptedFaces {
public:
    void script(std::vector<uint32_t> faces) { m_faces = std::move(faces); m_next = 0; }
    size_t left() const { return m_faces.size() - m_next; }
    size_t rolled() const { return m_next; }

    Dice::Generator generator()
    {
        return [this]() -> uint32_t {
            if (m_next == m_faces.size()) {
                ADD_FAILURE() << "rolled past the scripted faces";
                return 0;
            }
            return (m_faces[m_next++] - 1) << 22;
        };
    }

private:
    std::vector<uint32_t> m_faces;
    size_t m_next = 0;
};

// A small board:
//   land 49 (1, capital, 10) - 3 (1, 1) - 8 (4, 2) - 48 (4, capital, 8) - 37 (4, 2) - 114 (4, 1)
//   land 62 (2, capital, 8), 30 (2, 0), 41 (5, capital, 12), 86 (5, 1), 77 (6, capital, 8),
//   2 (5, 2), 1 (neutral, 3)
//   sea 7 borders 49 and 5 (impassable); 20 - 52; 39 - 92
// Productions start as the sums of the values held; treasuries are 30 each.
class TestSetup : public SmallBoard {
public:
    TestSetup();
};

// The board, the dice, the views and the rules, with nation 1 current.
class RulesTest : public ::testing::Test {
protected:
    RulesTest();

    Nation* nation(const NationId& id) { return model.nation(id); }
    Territory* territory(uint32_t id) { return model.territory(TerritoryId(id)); }
    CombatUnit* place(const UnitType& type, const NationId& owner, uint32_t territoryId, uint32_t count = 1);
    void makeCurrent(const NationId& id) { model.setCurrentNation(id); }
    // Hands the territory to the nation, moving its value between the productions.
    void occupy(uint32_t territoryId, const NationId& owner);

    GameModel model;
    ScriptedFaces faces;
    Dice dice{faces.generator()};
    RecordingGuiBridge bridge;
    SequencedReferee referee{dice, model, bridge};
};
