// The books of a robots-only game on made-up echoes: what adds up passes, what does not is named.

#include "tests/TemporaryDirectory.h"
#include "tests/e2e/GameLedger.h"

#include "foundation/ids/ActionId.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/system/SystemFile.h"
#include "server/model/CombatUnit.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

std::string view(int id, const std::string& body = "")
{
    return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Type>ViewRequest</Type><Id>" + std::to_string(id)
        + "</Id>" + body + "</Zel>";
}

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
    return view(74, "<NationId>" + std::to_string(id) + "</NationId><uint32>" + std::to_string(3 * infantry)
                        + "</uint32><Purchased><Unit><UnitType>1</UnitType><uint32>" + std::to_string(infantry)
                        + "</uint32></Unit></Purchased>");
}

// The Soviet Union (24 in its treasury, 24 income) and Germany (32) of the standard game.
struct Books {
    const char* name;
    std::vector<std::string> views;
    size_t failures;
};

class GameLedgerBooksTest : public ::testing::TestWithParam<Books> {};

TEST_P(GameLedgerBooksTest, AddUpOrNameWhatDoesNot)
{
    GameLedger ledger;
    for (const std::string& document : GetParam().views)
        ledger.record(document);
    ledger.close();
    EXPECT_EQ(ledger.failures().size(), GetParam().failures) << ::testing::PrintToString(ledger.failures());
}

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

// Saves of the standard game, with German infantry added and money spent.
class GameLedgerSavesTest : public ::testing::Test {
protected:
    std::string save(const std::string& name, uint32_t addedInfantry, uint32_t spent,
                     SavedTurn turn = SavedTurn{NationId::SOVIET_UNION, ActionId::RESEARCH})
    {
        GameModel model;
        model.newGame(StandardGameData());
        model.nation(NationId::GERMANY)->withdraw(spent);
        std::unique_ptr<CombatForce> stacks(model.combatUnits());
        while (addedInfantry > 0 && stacks->hasNext()) {
            CombatUnit* stack = stacks->next();
            if (stack->nation()->nationId() == NationId::GERMANY && stack->unitType() == UnitType::INFANTRY) {
                stack->increase(addedInfantry);
                addedInfantry = 0;
            }
        }
        const std::string path = m_directory.path() + "/" + name;
        SavedGame::save(SystemFile(path), model, turn);
        return path;
    }

    TemporaryDirectory m_directory;
};

TEST_F(GameLedgerSavesTest, UnitsGrowOnlyByWhatWasBought)
{
    const std::string first = save("first.zel", 0, 0);
    for (int bought : {2, 1}) {
        SCOPED_TRACE(bought);
        const std::string second = save("second.zel", 2, 3 * bought);
        GameLedger ledger;
        ledger.record(turn(2, 6));
        ledger.saved(first);
        for (const std::string& document :
             {turn(2, 1), turn(3, 1), order(1, bought), nation(1, 32 - 3 * bought, 32), turn(4, 1), turn(2, 6)})
            ledger.record(document);
        ledger.saved(second);
        ledger.close();
        EXPECT_EQ(ledger.failures().size(), bought == 2 ? 0U : 1U) << ::testing::PrintToString(ledger.failures());
    }
}

// The robots play on while the host saves, so the file can be of a phase the echo shows later:
// here Germany's, its purchase paid for, while the echo read so far ends in the Soviet research.
TEST_F(GameLedgerSavesTest, ASaveAheadOfTheEchoIsBookedFromTheTurnItNames)
{
    const std::string ahead = save("ahead.zel", 0, 3, SavedTurn{NationId::GERMANY, ActionId::PURCHASE});
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        GameLedger ledger;
        ledger.record(turn(2, 6));
        ledger.saved(ahead);
        for (const std::string& document : {turn(3, 6), turn(2, 1), turn(3, 1)})
            ledger.record(document);
        if (paid) {
            ledger.record(order(1, 1));
            ledger.record(nation(1, 29, 32));
        }
        ledger.record(turn(4, 1));
        ledger.record(turn(2, 4));
        EXPECT_EQ(ledger.failures().size(), paid ? 0U : 1U) << ::testing::PrintToString(ledger.failures());
    }
}

TEST_F(GameLedgerSavesTest, AFileThatDoesNotReadBackFails)
{
    GameLedger ledger;
    ledger.saved(m_directory.path() + "/missing.zel");
    ledger.close();
    EXPECT_EQ(ledger.failures().size(), 1U);
}

} // namespace
} // namespace test
