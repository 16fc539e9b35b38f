/*
 * Tests saving a game from within a phase: the file holds the turn and the model, an existing file
 * is replaced only on request, and a refused or finished save leaves the phase as it was. Expected
 * contents come from the same formatter that SavedGame offers, so the files are compared byte for
 * byte. A round trip through a second model then shows that reading and entering the phase again
 * lose nothing that is saved.
 */
#include "foundation/containers/ByteBuffer.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/TemporaryDirectory.h"
#include "tests/foundation/xml/XmlTestSupport.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<std::string> readFile(const std::string& path)
{
    // Binary mode keeps line ends as they are, which an exact comparison needs. An empty file
    // gives an empty string; nullopt stands for a file that could not be opened, such as one that
    // is not there.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string savedDocument(const GameModel& model, const ActionId& action)
{
    // Needs a model with a current nation. The buffer carries its own length, so the string is
    // built from data and limit and not from a terminating zero.
    auto document = SavedGame::format(model, {model.currentNation()->nationId(), action});
    return std::string(reinterpret_cast<const char*>(document->getData()), document->getLimit());
}

using SavingTheGame = TurnTest;

TEST_F(SavingTheGame, EachPhaseWritesTheTurnAndTheModelOrRefusesWithReasonEight)
{
    struct Save {
        const char* what;
        const ActionId* phase;
        std::optional<std::string> before; // the file already there
        bool overwrite;
        bool accepted;
    };
    const Save saves[] = {
        {"a new file in the research", &ActionId::RESEARCH, std::nullopt, false, true},
        {"a new file in the purchase", &ActionId::PURCHASE, std::nullopt, false, true},
        {"a new file at the collection of income", &ActionId::COLLECT_INCOME, std::nullopt, false, true},
        {"a file in the way", &ActionId::RESEARCH, "old", false, false},
        {"a file replaced", &ActionId::PURCHASE, "old", true, true},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        TemporaryDirectory folder;
        const std::string path = folder.path() + "/game.zel";
        // The temporary stream is closed at the end of its statement, so the old content is on
        // disk before the save looks for the file.
        if (save.before)
            std::ofstream(path, std::ios::binary) << *save.before;
        SequencedReferee fresh(dice, model, bridge);
        fresh.start(*save.phase);
        bodies();

        SaveGameResponse response;
        fresh.saveGame(*player, SaveGameRequest(path, save.overwrite), response);
        EXPECT_EQ(response.isAccepted(), save.accepted);
        EXPECT_EQ(response.reason(), save.accepted ? ReasonId::UNSPECIFIED : ReasonId::FILE_EXISTS);
        // After a refusal the earlier content must still be there unchanged.
        EXPECT_EQ(readFile(path), save.accepted ? savedDocument(model, *save.phase) : save.before);
        // One entry in the folder shows that the save left no helper file beside its target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
        EXPECT_EQ(fresh.currentAction(), *save.phase);
        EXPECT_EQ(bodies(), std::vector<std::string>{});
    }
}

// A game saved in any phase, opened in a fresh game and saved again there, gives the same file:
// the phase's entry on opening changes nothing that is saved.
TEST_F(SavingTheGame, EveryPhaseReopensToTheSameFile)
{
    // The phases are numbered without gaps from 2 to 8, which lets the loop count through them.
    for (uint32_t phase = ActionId::RESEARCH.value(); phase <= ActionId::COLLECT_INCOME.value(); ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        TemporaryDirectory folder;
        const std::string first = folder.path() + "/first.zel";
        const std::string second = folder.path() + "/second.zel";
        // A model apart from the fixture's, so that each phase starts from an untouched new game.
        // The bridge is shared, so the player still receives these views.
        GameModel played;
        played.newGame(StandardGameData());
        SequencedReferee playing(dice, played, bridge);
        playing.start(ActionId(phase));
        SaveGameResponse saved;
        playing.saveGame(*player, SaveGameRequest(first, false), saved);
        ASSERT_TRUE(saved.isAccepted());
        const std::string head = "<Turn><NationId>6</NationId><ActionId>" + std::to_string(phase) + "</ActionId></Turn>";
        EXPECT_NE(readFile(first)->find(head), std::string::npos);

        GameModel reopened;
        // Fills the empty model and returns the turn; the referee can enter the phase only after
        // this, since it needs the nation that was read.
        auto turn = SavedGame::read(*parseText(*readFile(first)), reopened);
        ASSERT_TRUE(turn);
        SequencedReferee resumed(dice, reopened, bridge);
        resumed.start(turn->action);
        EXPECT_EQ(resumed.currentAction(), ActionId(phase));
        SaveGameResponse savedAgain;
        resumed.saveGame(*player, SaveGameRequest(second, false), savedAgain);
        ASSERT_TRUE(savedAgain.isAccepted());
        EXPECT_EQ(readFile(second), readFile(first));
    }
    // Drops the entry views that both referees of each round sent to the shared player.
    bodies();
}

TEST_F(SavingTheGame, AFileThatCannotBeWrittenIsRefusedAndThePhaseGoesOn)
{
    TemporaryDirectory folder;
    const std::string path = folder.path() + "/missing/game.zel";
    referee.start(ActionId::RESEARCH);
    bodies();
    // The folder in the path does not exist. Overwriting is allowed, so a file in the way cannot
    // be the cause, and the reason stays unspecified.
    SaveGameResponse response = saveGame(path, true);
    EXPECT_FALSE(response.isAccepted());
    EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    EXPECT_EQ(referee.currentAction(), ActionId::RESEARCH);
    EXPECT_TRUE(setInvestment(1).isAccepted());
}

TEST_F(SavingTheGame, TheSavedTurnIsThatOfTheCurrentNation)
{
    TemporaryDirectory folder;
    const std::string path = folder.path() + "/game.zel";
    model.setCurrentNation(NationId::JAPAN);
    referee.start(ActionId::PURCHASE);
    // The assertion ends the test on a refusal, before the missing file would be dereferenced
    // below.
    ASSERT_TRUE(saveGame(path, false).isAccepted());
    const std::string saved = *readFile(path);
    EXPECT_NE(saved.find("<Turn><NationId>2</NationId><ActionId>3</ActionId></Turn>"), std::string::npos);
}

} // namespace
