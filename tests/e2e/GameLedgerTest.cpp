// The books of a robots-only game on made-up echoes: what adds up passes, what does not is named.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/GameLedger.h"

#include "foundation/ids/ActionId.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/system/SystemFile.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"
#include "server/requests/GameMasterResponseId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

// The body goes in as it stands, without escaping, so callers pass finished elements. The Id
// stands directly before it, as the pattern for turn views in RobotsGame::play expects.
std::string document(const std::string& type, uint32_t id, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>" + type + "</Type><Id>" + std::to_string(id)
        + "</Id>" + body + "</Zel>";
}

std::string view(uint32_t id, const std::string& body = "")
{
    return document("ViewRequest", id, body);
}

// Action first, then nation: turn(2, 6) is the Soviet research with which RobotsGame::play counts
// a new round.
std::string turn(int action, int nation)
{
    return view(25, "<ActionId>" + std::to_string(action) + "</ActionId><NationId>" + std::to_string(nation)
                        + "</NationId>");
}

std::string nation(int id, int treasury, int income)
{
    return view(140, "<NationId>" + std::to_string(id) + "</NationId><uint32>" + std::to_string(treasury)
                         + "</uint32><uint32>" + std::to_string(income) + "</uint32>");
}

// An order of infantry only.
std::string order(int id, int infantry)
{
    // An infantry costs 3, so order(6, 2) asks 6 for two units, and nation(6, 18, 24) pays it out
    // of the 24 at the start.
    return view(74, "<NationId>" + std::to_string(id) + "</NationId><uint32>" + std::to_string(3 * infantry)
                        + "</uint32><Purchased><Unit><UnitType>1</UnitType><uint32>" + std::to_string(infantry)
                        + "</uint32></Unit></Purchased>");
}

// The Soviet Union (24 in its treasury, 24 income) and Germany (32) of the standard game.
struct Books {
    // Becomes part of the test's name, so it must be unique among the cases and hold no spaces or
    // punctuation.
    const char* name;
    std::vector<std::string> views;
    size_t failures;
};

class GameLedgerBooksTest : public ::testing::TestWithParam<Books> {};

// Each case starts a new ledger from the standard treasuries. Only the number of failures is
// compared; their texts are printed when it differs.
TEST_P(GameLedgerBooksTest, AddUpOrNameWhatDoesNot)
{
    GameLedger ledger;
    for (const std::string& document : GetParam().views)
        ledger.record(document);
    ledger.close();
    EXPECT_EQ(ledger.failures().size(), GetParam().failures) << ::testing::PrintToString(ledger.failures());
}

// The sums behind the cases: the paid order takes 24 to 18 and, though shown twice, is owed once.
// Income takes 24 to 48, so 50 is 2 too many. The capital's capture empties the Soviet 24 into
// Germany's 32, which makes 56, so 60 is 4 too many; the loser's view comes before the
// conqueror's. A rise to 30 without income and a fall to 20 after the battles have nothing to
// explain them.
INSTANTIATE_TEST_SUITE_P(
    Echoes, GameLedgerBooksTest,
    ::testing::Values(
        // Every view comes once for every player.
        Books{"APaidOrder", {turn(3, 6), order(6, 2), order(6, 2), nation(6, 18, 24), nation(6, 18, 24), turn(4, 6)}, 0},
        Books{"AnOrderNeverPaid", {turn(3, 6), order(6, 2), turn(4, 6), turn(2, 1)}, 1},
        Books{"MoneyFromNowhere", {turn(3, 6), nation(6, 30, 24), turn(4, 6)}, 1},
        Books{"TheIncome", {turn(8, 6), nation(6, 48, 24)}, 0},
        Books{"MoreThanTheIncome", {turn(8, 6), nation(6, 50, 24)}, 1},
        Books{"ACapturedCapital", {turn(5, 1), nation(6, 0, 0), nation(1, 56, 56), turn(2, 4)}, 0},
        Books{"ACaptureGivingMoreThanItTook", {turn(5, 1), nation(6, 0, 0), nation(1, 60, 56), turn(2, 4)}, 1},
        Books{"MoneyLostOutsideBattles", {turn(6, 1), nation(6, 20, 24)}, 1}),
    [](const ::testing::TestParamInfo<Books>& info) { return info.param.name; });

TEST(GameLedgerTest, CountsBattlesPurchasesAndTheVerdict)
{
    GameLedger ledger;
    // Each battle view here names another territory and adds one to its kind: one of 75, two of
    // 123, one of 143. The order of two units of type 1 gives the pair {1, 2}.
    for (const std::string& document :
         {turn(3, 6), order(6, 2), nation(6, 18, 24), turn(4, 6), view(75, "<TerritoryId>67</TerritoryId>"),
          view(123, "<TerritoryId>10</TerritoryId>"), view(123, "<TerritoryId>11</TerritoryId>"),
          view(143, "<TerritoryId>49</TerritoryId>"), view(34, "<TeamId>2</TeamId><VerdictId>1</VerdictId>")})
        ledger.record(document);
    EXPECT_EQ(ledger.battles().land, 1);
    EXPECT_EQ(ledger.battles().sea, 2);
    EXPECT_EQ(ledger.battles().raids, 1);
    EXPECT_EQ(ledger.bought(), (std::map<uint32_t, uint32_t>{{1, 2}}));
    EXPECT_EQ(ledger.winner(), 2U);
    EXPECT_EQ(ledger.verdict(), 1U);
}

// A standard game saved into a file, with German infantry added, some of it waiting in a battle
// plan, and Germany's money spent.
struct SavedFile {
    const char* name;
    uint32_t spent = 0;
    uint32_t added = 0;
    uint32_t invading = 0;
    // The default is the phase of turn(2, 6), so a file with no turn given fits a save asked for
    // as a round begins.
    SavedTurn turn{NationId::SOVIET_UNION, ActionId::RESEARCH};
};

// What the host sees of a game, in order: a document of the echo, or a save accepted.
struct Step {
    // Left implicit so that a list of steps can mix plain documents with Step::saved.
    Step(std::string echoed) : document(std::move(echoed)) {}
    static Step saved(const char* name)
    {
        Step step("");
        step.file = name;
        return step;
    }

    std::string document;
    // Tells the two kinds of step apart: null for a document of the echo, else the file saved, and
    // then the document is empty and not read.
    const char* file = nullptr;
};

using Steps = std::vector<Step>;

struct Saves {
    const char* name;
    std::vector<SavedFile> files;
    Steps steps;
    size_t failures;
};

class GameLedgerSavesTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }

    // Builds the file from a new standard game, so spent, added and invading are differences from
    // the standard setup, not from the file saved before it.
    void write(const SavedFile& file)
    {
        GameModel model;
        model.newGame(StandardGameData());
        model.nation(NationId::GERMANY)->withdraw(file.spent);
        std::unique_ptr<CombatForce> stacks(model.combatUnits());
        CombatUnit* infantry = stacks->next();
        // Ends only at a German infantry stack that can spare the invaders, so invading must not
        // exceed the largest one on the standard board. The added units do not count towards this,
        // as they join afterwards.
        while (infantry->nation()->nationId() != NationId::GERMANY || infantry->unitType() != UnitType::INFANTRY
               || infantry->count() < file.invading)
            infantry = stacks->next();
        // Added before the invaders are split off, so Germany's total grows by added alone. With
        // added 0 and invading 2 the total stays as it was; with 2 and 2 the stack ends at its old
        // count and the two extra units are found only in the battle plan.
        infantry->increase(file.added);
        if (file.invading > 0) {
            infantry->decrease(file.invading);
            model.battlePlan(model.territoryOf(infantry))
                ->addInvader(UnitType::INFANTRY, infantry->nation(), file.invading, 0, CombatTarget::TERRITORY);
        }
        SavedGame::save(SystemFile(path(file.name)), model, file.turn);
    }

    // The host's SaveGame of that file as the echo shows it, and the response.
    std::string asked(const char* name) const
    {
        // Carries the same full path that expectBooks hands to ledger.saved, since the ledger
        // matches a file with its request by that name.
        return requestDocument(GameMasterRequestId::SAVE_GAME, saveBody(path(name)));
    }
    // Reason and acceptance are given separately because the cases use reason 1 both for an
    // accepted save and for a refused one.
    static std::string answered(uint32_t reason, bool accepted)
    {
        return document("GameMasterResponse", GameMasterResponseId::SAVE_GAME.value(),
                        "<ReasonId>" + std::to_string(reason) + "</ReasonId><boolean>" + (accepted ? "1" : "0")
                            + "</boolean>");
    }
    Steps savedAt(const char* name) const { return {asked(name), answered(1, true), Step::saved(name)}; }

    // The cases of one test share the directory and reuse names such as next.zel with other
    // contents, so each writes its own files before any step runs.
    void expectBooks(const Saves& saves)
    {
        SCOPED_TRACE(saves.name);
        for (const SavedFile& file : saves.files)
            write(file);
        GameLedger ledger;
        for (const Step& step : saves.steps) {
            if (step.file)
                ledger.saved(path(step.file));
            else
                ledger.record(step.document);
        }
        // Must come before the count: a save still waiting for its accepted response becomes a
        // failure only here, as in NeverShownAccepted.
        ledger.close();
        EXPECT_EQ(ledger.failures().size(), saves.failures) << ::testing::PrintToString(ledger.failures());
    }

    TemporaryDirectory m_directory;
};

Steps operator+(Steps steps, const Steps& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Germany's turn to its battles: it buys an infantry and attacks.
const Steps GERMANY_ATTACKS{turn(2, 1), turn(3, 1), order(1, 1), nation(1, 29, 32), turn(4, 1), turn(5, 1),
                            view(75, "<TerritoryId>67</TerritoryId>")};
// Stops within the placement phase, so a save made here has the infantry paid for but not on the
// board: placing.zel has 3 spent and none added.
const Steps GERMANY_PLACES{turn(6, 1), turn(7, 1)};
// The rest of the round, to the Soviet research of the next.
const Steps THE_OTHERS{turn(8, 1), turn(2, 4), turn(2, 2), turn(2, 5), turn(2, 6)};
// Must stay below its parts, since constants of one source file are initialized in the order they
// are defined. No income is shown in it, so Germany stays at 32 - 3 = 29.
const Steps A_ROUND = GERMANY_ATTACKS + GERMANY_PLACES + THE_OTHERS;

TEST_F(GameLedgerSavesTest, EverySaveHoldsTheGameAtItsRequest)
{
    const SavedFile first{"first.zel"};
    // The next round's: Germany's infantry placed.
    const SavedFile next{"next.zel", 3, 1};
    // Germany's two infantry waiting for their battle.
    const SavedFile between{"between.zel", 3, 0, 2, {NationId::GERMANY, ActionId::RESOLVE_COMBAT}};
    // The turn comes before the request, so that the books stand at the Soviet research when the
    // save is asked for.
    const Steps start = Steps{turn(2, 6)} + savedAt("first.zel");
    // The host had read the echo to a round's beginning; the server handled its save as the
    // next began.
    const Steps aRoundAhead = start + Steps{Step::saved("next.zel")} + A_ROUND + Steps{asked("next.zel"), answered(1, true)};
    // What the failing files get wrong: MoreUnitsThanPlaced adds two infantry where one was
    // placed. MoneySpentThatTheEchoDoesNotShow leaves Germany 26 where the echo shows 29.
    // ARoundAheadButNotTheGameAtItsRequest still holds the 32 of the start; its missing infantry
    // is no second failure, as Germany has fought. In BetweenBattlesWithAttackersFromNowhere the
    // two surplus units stand only in the battle plan, so invaders have to be counted with the
    // stacks.
    for (const Saves& saves : std::initializer_list<Saves>{
             {"RoundByRound", {first, next}, start + A_ROUND + savedAt("next.zel"), 0},
             {"MoreUnitsThanPlaced", {first, {"next.zel", 3, 2}}, start + A_ROUND + savedAt("next.zel"), 1},
             {"MoneySpentThatTheEchoDoesNotShow", {first, {"next.zel", 6, 1}}, start + A_ROUND + savedAt("next.zel"), 1},
             {"ARoundAhead", {first, next}, aRoundAhead, 0},
             {"ARoundAheadButNotTheGameAtItsRequest", {first, {"next.zel"}}, aRoundAhead, 1},
             {"OfAnotherPhaseThanItsRequest", {{"first.zel", 0, 0, 0, {NationId::SOVIET_UNION, ActionId::PURCHASE}}}, start, 1},
             {"BetweenBattles", {first, between, next},
              start + GERMANY_ATTACKS + savedAt("between.zel") + GERMANY_PLACES + THE_OTHERS + savedAt("next.zel"), 0},
             {"BetweenBattlesWithAttackersFromNowhere", {first, {"between.zel", 3, 2, 2, between.turn}},
              start + GERMANY_ATTACKS + savedAt("between.zel"), 1},
             // Bought and paid for, not placed yet.
             {"BeforeItsPurchaseIsPlaced", {first, {"placing.zel", 3, 0, 0, {NationId::GERMANY, ActionId::PLACE_UNITS}}, next},
              start + GERMANY_ATTACKS + GERMANY_PLACES + savedAt("placing.zel") + THE_OTHERS + savedAt("next.zel"), 0},
             {"RefusedDuringABattle", {first}, Steps{turn(2, 6), asked("first.zel"), answered(9, false)} + savedAt("first.zel"), 0},
             {"RefusedWhileTheGameGoesOn", {}, {turn(2, 6), asked("first.zel"), answered(1, false)}, 1},
             {"RefusedOnceTheGameIsWon", {},
              {turn(2, 6), view(34, "<TeamId>2</TeamId><VerdictId>1</VerdictId>"), asked("first.zel"), answered(1, false)}, 0},
             {"NeverShownAccepted", {first}, {turn(2, 6), Step::saved("first.zel")}, 1},
         })
        expectBooks(saves);
}

TEST_F(GameLedgerSavesTest, AFileThatDoesNotReadBackFails)
{
    GameLedger ledger;
    // Nothing was written under this name and no echo shows the save accepted, yet one failure is
    // expected: close must not report the same file again.
    ledger.saved(m_directory.path() + "/missing.zel");
    ledger.close();
    EXPECT_EQ(ledger.failures().size(), 1U);
}

} // namespace
} // namespace test
