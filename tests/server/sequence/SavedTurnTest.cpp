/*
 * Tests which saved turns can be opened again. A standard game is formatted with a chosen nation
 * and phase, parsed and read into an empty model, which gives either the turn or nothing.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlParser.h"
#include "server/model/GameModel.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// A saved standard game whose turn names this nation and phase, opened again.
std::optional<SavedTurn> reopen(uint32_t nation, uint32_t action, GameModel& model)
{
    GameModel saved;
    saved.newGame(StandardGameData());
    // Neither the ids nor the formatter reject numbers out of range, so the check under test is
    // the one made on reading.
    auto document = SavedGame::format(saved, {NationId(nation), ActionId(action)});
    auto root = XmlParser::parse(*document);
    return SavedGame::read(*root, model);
}

TEST(SavedTurn, AGameResumesOnlyInAPhaseOfANationThatPlays)
{
    struct Turn {
        const char* what;
        uint32_t nation;
        uint32_t action;
        bool opened;
    };
    // Phases run from 2 to 8, so 1 and 9 lie just outside. Nation 3 exists but takes no turn,
    // while 7 does not exist; both are refused.
    const Turn turns[] = {
        {"the research of the first nation", 6, 2, true},
        {"the collection of income of the last nation", 5, 8, true},
        {"a placement", 1, 7, true},
        {"no phase below the research", 6, 1, false},
        {"no phase at all", 6, 0, false},
        {"no phase after the income", 6, 9, false},
        {"the largest number", 6, 4294967295u, false},
        {"the neutral nation", 3, 2, false},
        {"a nation that does not exist", 7, 2, false},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.what);
        GameModel model;
        auto opened = reopen(turn.nation, turn.action, model);
        EXPECT_EQ(opened.has_value(), turn.opened);
        if (opened) {
            EXPECT_EQ(opened->action, ActionId(turn.action));
            EXPECT_EQ(model.currentNation()->nationId(), NationId(turn.nation));
        } else {
            // A refused turn must not leave a turn order behind in the model.
            EXPECT_FALSE(model.turnOrder().hasNext());
        }
    }
}

} // namespace
