/*
 * Checks that a GameModel survives the trip through its saved document and back. One route stays
 * in memory: documentOf formats a model, parseText turns the text into elements, and
 * SavedGame::read fills a second model that is formatted again and compared. The other uses real
 * files with SavedGame::save and SavedGame::open in a temporary directory. The expected bytes of a
 * new game come from a fixture file, and a table of damaged variants of that file drives two of
 * the tests on bad input.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/ids/bad_id.h"
#include "foundation/system/io_error.h"
#include "foundation/xml/xml_read_error.h"
#include "server/model/BattlePlan.h"
#include "server/model/FlakReport.h"
#include "server/model/GameModel.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"
#include "server/model/bad_turn.h"
#include "tests/TemporaryDirectory.h"
#include "tests/foundation/xml/XmlTestSupport.h"
#include "tests/server/model/ModelTestSupport.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

const SavedTurn NEW_GAME_TURN{NationId::SOVIET_UNION, ActionId::RESEARCH};

std::string readFile(const std::string& path)
{
    // Binary mode stops line ends from being translated, which the byte comparisons depend on. A
    // file that can't be opened gives an empty string, so a missing fixture shows up as a failed
    // comparison.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    // Replaces the old content. The stream is a temporary, closed at the end of this statement, so
    // the caller can open the file right away.
    std::ofstream(path, std::ios::binary) << text;
}

std::string fixture()
{
    return readFile(ZEL_FIXTURES_DIR "/standard-new-game.zel");
}

std::string documentOf(const GameModel& model, const SavedTurn& turn)
{
    return bytesOf(*SavedGame::format(model, turn));
}

std::set<uint32_t> unitIdsOf(const GameModel& model)
{
    std::set<uint32_t> ids;
    for (auto* unit : drain(model.combatUnits())) {
        ids.insert(unit->unitId().value());
        for (auto cargo = unit->cargo(); cargo.hasNext();)
            ids.insert(cargo.next()->unitId().value());
    }
    return ids;
}

// A game in the middle of a turn: every kind of saved record, flag and optional element.
void playSomeTurns(GameModel& model)
{
    // Expects a model that newGame has filled: nations and territories are looked up here, and
    // front() further down needs at least one stack in T48.
    Nation* germany = model.nation(NationId::GERMANY);
    Nation* britain = model.nation(NationId::UNITED_KINGDOM);
    germany->addTechnology(TechnologyId::ROCKETS);
    germany->addTechnology(TechnologyId::JET_POWER);
    // Brings the treasury below production: 32 - 7 = 25, saved as 25 followed by 32.
    germany->withdraw(7);
    Territory* captured = model.territory(TerritoryId::T58);
    captured->setOwner(germany);
    captured->setConquered(true);
    model.territory(TerritoryId::T12)->setAttacked(true);

    CombatUnit* transport = model.createCombatUnit(UnitType::TRANSPORT, britain, 1, model.territory(TerritoryId::T12));
    transport->setMovesLeft(2);
    transport->setCommitted(true);
    transport->setCombatTarget(CombatTarget::TERRITORY);
    transport->addCargo(UnitType::INFANTRY, britain, 2)->setMovesLeft(1);
    // A count of 0 is saved like other counts, and cargo keeps its own nation: 5 here, inside a
    // stack of nation 4.
    transport->addCargo(UnitType::ARMOR, model.nation(NationId::UNITED_STATES), 0);
    drain(model.territoryUnits(TerritoryId::T48)).front()->setNation(germany);

    model.addReservedUnit(new ReservedUnit(UnitType::BOMBER, 1, germany));
    model.addReservedUnit(new ReservedUnit(UnitType::INFANTRY, 3, germany));

    // battlePlan makes a plan for a site that has none, so this call and the one for T12 below
    // give the two plans that the read-back test counts.
    BattlePlan* plan = model.battlePlan(TerritoryId::T48);
    plan->setMode(2);
    plan->addRefuge(model.territory(TerritoryId::T58));
    plan->addRefuge(model.territory(TerritoryId::T12));
    InvaderUnit* landing = plan->addInvader(UnitType::TRANSPORT, germany, 1, 1, CombatTarget::TERRITORY);
    landing->setUnladeTerritory(model.territory(TerritoryId::T48));
    landing->addCargo(UnitType::INFANTRY, germany, 2, true);
    landing->addCargo(UnitType::ARMOR, germany, 1, false);
    // Has no unlade territory, unlike the landing above, and is saved with 999 in that place. The
    // numbers 1 and 3 are written in argument order.
    plan->addInvader(UnitType::BOMBER, germany, 1, 3, CombatTarget::INDUSTRY);
    model.battlePlan(TerritoryId::T12)->addInvader(UnitType::SUBMARINE, germany, 2, 0, CombatTarget::TERRITORY);

    model.flakReport()->addFighters(2);
    model.flakReport()->addBombers(1);
    model.setRocketAttackReport(britain, 5);
    model.setCurrentNation(NationId::GERMANY);
}

class SavedGameFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_directory.path() + "/" + name; }
    // The names of the files in the directory, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_directory.path()))
            found.push_back(entry.path().filename());
        // directory_iterator promises no order, and the tests compare with a fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }

    TemporaryDirectory m_directory;
};

} // namespace

// Ties StandardGameData and the writer to the fixture at once: a changed value or element in
// either needs a new fixture file.
TEST(SavedGame, NewStandardGameHasTheFileLayout)
{
    GameModel model;
    model.newGame(StandardGameData());
    EXPECT_EQ(documentOf(model, NEW_GAME_TURN), fixture());
}

TEST(SavedGame, PlayedGameReadsBackToTheSameDocumentWithNewUnitIds)
{
    GameModel played;
    played.newGame(StandardGameData());
    playSomeTurns(played);
    const SavedTurn turn{NationId::GERMANY, ActionId::RESOLVE_COMBAT};
    const std::string document = documentOf(played, turn);

    GameModel reopened;
    auto read = SavedGame::read(*parseText(document), reopened);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nation, NationId::GERMANY);
    EXPECT_EQ(read->action, ActionId::RESOLVE_COMBAT);
    EXPECT_EQ(reopened.currentNation()->nationId(), NationId::GERMANY);
    EXPECT_EQ(documentOf(reopened, turn), document);

    // Both models are alive here, so a reopened unit with an id from the first game would make two
    // units share one id.
    auto before = unitIdsOf(played);
    for (uint32_t id : unitIdsOf(reopened))
        EXPECT_EQ(before.count(id), 0u) << "UnitId " << id << " was kept";
    // Plans and invaders come back in document order, so plans[0] is T48 with the landing first.
    // The bomber's 999 must turn back into no unlade territory instead of being looked up as a
    // territory.
    auto plans = drain(reopened.battlePlans());
    ASSERT_EQ(plans.size(), 2u);
    auto invaders = drain(plans[0]->invaders());
    ASSERT_EQ(invaders.size(), 2u);
    EXPECT_EQ(invaders[0]->unladeTerritory()->territoryId(), TerritoryId::T48);
    EXPECT_FALSE(invaders[1]->hasUnladeTerritory());
    EXPECT_EQ(reopened.rocketAttackReport()->damage(), 5u);
}

// The played game's records, element by element as the file layout gives them (not only as the
// reader takes them back): a stack with its cargo, the reserved stacks, the plans with their
// refuges and invaders, and the two reports at the end.
TEST(SavedGame, PlayedGameHasTheFileLayout)
{
    GameModel played;
    played.newGame(StandardGameData());
    playSomeTurns(played);
    const std::string document = documentOf(played, {NationId::GERMANY, ActionId::RESOLVE_COMBAT});
    // Some fragments break off where the next value is not pinned here, such as the technology ids
    // or the moves left of cargo that never had them set. Fighters 2 and bombers 1 become the two
    // numbers of FlakReport, in that order.
    const char* fragments[] = {
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Zel><Game><Version>27</Version>"
        "<Turn><NationId>1</NationId><ActionId>5</ActionId></Turn><NationList><Nation><NationId>1</NationId>"
        "<uint32>25</uint32><uint32>32</uint32><TechnologyList><TechnologyId>",
        "<Unit><uint32>1</uint32><UnitType>10</UnitType><uint32>2</uint32><CombatTarget>2</CombatTarget>"
        "<boolean>1</boolean><TerritoryId>12</TerritoryId><NationId>4</NationId><NationId>4</NationId>"
        "<CargoUnitList><Unit><uint32>2</uint32><UnitType>1</UnitType><NationId>4</NationId><uint32>1</uint32></Unit>"
        "<Unit><uint32>0</uint32><UnitType>2</UnitType><NationId>5</NationId><uint32>",
        "</CombatUnitList><ReservedUnitList><Unit><uint32>1</uint32><UnitType>7</UnitType><NationId>1</NationId></Unit>"
        "<Unit><uint32>3</uint32><UnitType>1</UnitType><NationId>1</NationId></Unit></ReservedUnitList>",
        "<BattlePlanList><Plan><TerritoryId>48</TerritoryId><int32>2</int32>"
        "<RefugeList><TerritoryId>58</TerritoryId><TerritoryId>12</TerritoryId></RefugeList><InvaderList>"
        "<Unit><UnitType>10</UnitType><uint32>1</uint32><uint32>1</uint32><NationId>1</NationId>"
        "<CombatTarget>2</CombatTarget><TerritoryId>48</TerritoryId><CargoUnitList>"
        "<Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>2</uint32><boolean>1</boolean></Unit>"
        "<Unit><UnitType>2</UnitType><NationId>1</NationId><uint32>1</uint32><boolean>0</boolean></Unit>"
        "</CargoUnitList></Unit>"
        "<Unit><UnitType>7</UnitType><uint32>1</uint32><uint32>3</uint32><NationId>1</NationId>"
        "<CombatTarget>3</CombatTarget><TerritoryId>999</TerritoryId></Unit></InvaderList></Plan>"
        "<Plan><TerritoryId>12</TerritoryId><int32>",
        "<RefugeList></RefugeList><InvaderList><Unit><UnitType>9</UnitType><uint32>2</uint32><uint32>0</uint32>"
        "<NationId>1</NationId><CombatTarget>2</CombatTarget><TerritoryId>999</TerritoryId></Unit></InvaderList>"
        "</Plan></BattlePlanList>"
        "<FlakReport><uint32>2</uint32><uint32>1</uint32></FlakReport>"
        "<RocketAttackReport><NationId>4</NationId><uint32>5</uint32></RocketAttackReport></Game></Zel>",
    };
    // A plain search finds a fragment anywhere, so the order inside a fragment is tested but not
    // the order among them.
    for (const char* fragment : fragments)
        EXPECT_NE(document.find(fragment), std::string::npos) << fragment;
    // Searching backwards from index 0 can match only at the start, so nothing may precede the
    // declaration.
    EXPECT_EQ(document.rfind("<?xml", 0), 0u);
}

// A document that names one site twice is accepted and both plans are kept, not merged, even
// though battlePlan hands out a plan by territory.
TEST(SavedGame, TwoPlansForOneSiteStayTwo)
{
    GameModel model;
    model.newGame(StandardGameData());
    // Called for its side effect: an untouched plan is saved with mode 1 and empty refuge and
    // invader lists, the text searched for next.
    model.battlePlan(TerritoryId::T62);
    std::string document = documentOf(model, NEW_GAME_TURN);
    const std::string plan = "<Plan><TerritoryId>62</TerritoryId><int32>1</int32><RefugeList></RefugeList>"
                             "<InvaderList></InvaderList></Plan>";
    ASSERT_NE(document.find(plan), std::string::npos);
    document.replace(document.find(plan), plan.size(), plan + plan);

    GameModel reopened;
    ASSERT_TRUE(SavedGame::read(*parseText(document), reopened));
    EXPECT_EQ(drain(reopened.battlePlans()).size(), 2u);
}

TEST_F(SavedGameFileTest, OpenThenSaveGivesTheSameBytes)
{
    GameModel model;
    auto turn = SavedGame::open(SystemFile(ZEL_FIXTURES_DIR "/standard-new-game.zel"), model);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->nation, NationId::SOVIET_UNION);
    EXPECT_EQ(turn->action, ActionId::RESEARCH);
    EXPECT_EQ(model.currentNation()->nationId(), NationId::SOVIET_UNION);

    SystemFile target(path("game.zel"));
    // If save overwrote the start of this long content without cutting the rest, x characters
    // would remain behind a shorter document.
    writeFile(target.getPath(), std::string(100000, 'x'));
    SavedGame::save(target, model, *turn);
    EXPECT_EQ(readFile(target.getPath()), fixture());
    SavedGame::save(target, model, *turn);
    EXPECT_EQ(readFile(target.getPath()), fixture());
    EXPECT_EQ(names(), (std::vector<std::string>{"game.zel"}));
}

TEST_F(SavedGameFileTest, SavingLeavesOtherFilesBesideTheTargetAlone)
{
    GameModel model;
    model.newGame(StandardGameData());
    // A neighbouring name that a save might pick for an intermediate copy. Both the file and its
    // content must outlast the save.
    writeFile(path("game.zel.new"), "mine");
    SavedGame::save(SystemFile(path("game.zel")), model, NEW_GAME_TURN);
    EXPECT_EQ(readFile(path("game.zel")), fixture());
    EXPECT_EQ(readFile(path("game.zel.new")), "mine");
    EXPECT_EQ(names(), (std::vector<std::string>{"game.zel", "game.zel.new"}));
}

TEST_F(SavedGameFileTest, FailedSaveLeavesNothingBehind)
{
    GameModel model;
    model.newGame(StandardGameData());
    std::filesystem::create_directory(path("folder.zel"));
    // Two targets that can't be written: the parent directory none doesn't exist, and folder.zel
    // is itself a directory. The listing after each attempt also shows that save doesn't create
    // none.
    for (const char* target : {"none/game.zel", "folder.zel"}) {
        SCOPED_TRACE(target);
        EXPECT_THROW(SavedGame::save(SystemFile(path(target)), model, NEW_GAME_TURN), io_error);
        EXPECT_EQ(names(), (std::vector<std::string>{"folder.zel"}));
    }
}

namespace {

// How a bad file fails inside the model's own reading; HEAD and DOCUMENT fail before it. Each
// case replaces every occurrence of from by to, or cuts the file at from.
enum class Failure { HEAD, DOCUMENT, READ_ERROR, CONVERSION, BAD_NATION, BAD_TERRITORY };

// One kind of damage to the fixture. The failure field matters to the test of GameModel::read
// alone; the test of SavedGame::open expects the same refusal for each row.
struct BadFile {
    const char* description;
    std::string from;
    std::string to;
    Failure failure;
    // When set, the text ends just before from, and to is ignored.
    bool cutAtFrom = false;
};

// Patterns such as Version> or Zel> match start and end tag alike, so the text stays well-formed
// with a wrong name, while </Turn> matches just the end tag and breaks the nesting. Dropping
// nation 5 from the turn order 6, 1, 4, 2, 5 leaves four.
const BadFile BAD_FILES[] = {
    {"older version", "<Version>27</Version>", "<Version>26</Version>", Failure::HEAD},
    {"newer version", "<Version>27</Version>", "<Version>28</Version>", Failure::HEAD},
    {"version no number", "<Version>27</Version>", "<Version>27a</Version>", Failure::HEAD},
    {"version misnamed", "Version>", "Edition>", Failure::HEAD},
    {"other root", "Zel>", "Zol>", Failure::HEAD},
    {"not well-formed", "</Turn>", "</Turns>", Failure::DOCUMENT},
    {"truncated", "<BorderList>", "", Failure::DOCUMENT, true},
    {"four nations in the turn order", "<NationId>5</NationId></NationOrder>", "</NationOrder>",
     Failure::READ_ERROR},
    {"nation missing from the list",
     "<Nation><NationId>3</NationId><uint32>0</uint32><uint32>0</uint32><TechnologyList></TechnologyList></Nation>",
     "", Failure::BAD_NATION},
    {"territory missing that a border names",
     "<Territory><TerritoryId>130</TerritoryId><NationId>6</NationId><NationId>6</NationId><uint32>2</uint32>"
     "<TerritoryType>1</TerritoryType><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>"
     "<boolean>0</boolean></Territory>",
     "", Failure::BAD_TERRITORY},
    {"unknown owner", "<TerritoryId>1</TerritoryId><NationId>3</NationId><NationId>3</NationId>",
     "<TerritoryId>1</TerritoryId><NationId>3</NationId><NationId>7</NationId>", Failure::BAD_NATION},
    {"stack in an unknown territory", "<TerritoryId>49</TerritoryId><NationId>1</NationId><NationId>1</NationId>",
     "<TerritoryId>131</TerritoryId><NationId>1</NationId><NationId>1</NationId>", Failure::BAD_TERRITORY},
    {"misnamed element", "<FlakReport><uint32>0</uint32><uint32>0</uint32></FlakReport>",
     "<FlakReports><uint32>0</uint32><uint32>0</uint32></FlakReports>", Failure::READ_ERROR},
    {"foreign child in a list", "<BorderList>", "<BorderList><Frontier></Frontier>", Failure::READ_ERROR},
    {"missing list", "<ReservedUnitList></ReservedUnitList>", "", Failure::READ_ERROR},
    {"boolean no 0 or 1", "<boolean>1</boolean>", "<boolean>true</boolean>", Failure::CONVERSION},
    {"count with a space", "<uint32>32</uint32>", "<uint32> 32</uint32>", Failure::CONVERSION},
};

std::string damaged(const BadFile& bad)
{
    std::string text = fixture();
    auto at = text.find(bad.from);
    // Reports a pattern that the fixture doesn't contain, since the unchanged text would be a
    // valid game. ASSERT_NE can't be used, as it needs a function returning void.
    EXPECT_NE(at, std::string::npos) << bad.description;
    if (bad.cutAtFrom)
        return text.substr(0, at);
    // Continues behind the inserted text. Where <BorderList> gets a foreign child, to begins with
    // from, so searching again from the same place would never end.
    for (; at != std::string::npos; at = text.find(bad.from, at + bad.to.size()))
        text.replace(at, bad.from.size(), bad.to);
    return text;
}

} // namespace

// The model holds a game before open is called, so finding it empty means that the old game was
// dropped and nothing of the bad file was kept.
TEST_F(SavedGameFileTest, BadFilesAreRefusedAndLeaveAnEmptyModel)
{
    for (const auto& bad : BAD_FILES) {
        SCOPED_TRACE(bad.description);
        writeFile(path("bad.zel"), damaged(bad));
        GameModel model;
        model.newGame(StandardGameData());
        EXPECT_FALSE(SavedGame::open(SystemFile(path("bad.zel")), model));
        expectEmptyModel(model);
    }
}

// open reports these through a false result and clears the model too; no io_error may reach the
// caller, unlike with save.
TEST_F(SavedGameFileTest, MissingAndEmptyFilesAreRefused)
{
    writeFile(path("empty.zel"), "");
    for (const char* name : {"missing.zel", "empty.zel"}) {
        SCOPED_TRACE(name);
        GameModel model;
        model.newGame(StandardGameData());
        EXPECT_FALSE(SavedGame::open(SystemFile(path(name)), model));
        expectEmptyModel(model);
    }
}

TEST(SavedGame, ModelReadPassesItsFailureOnAndLeavesNothing)
{
    for (const auto& bad : BAD_FILES) {
        // These rows fail before GameModel::read would be reached: in the head, or already while
        // the text is parsed.
        if (bad.failure == Failure::HEAD || bad.failure == Failure::DOCUMENT)
            continue;
        SCOPED_TRACE(bad.description);
        auto root = parseText(damaged(bad));
        XmlReader reader(*root);
        // Takes the reader through the head by hand, in document order, to the point where
        // GameModel::read begins. The values are not checked; they are read to move the reader on.
        reader.enter("Zel");
        reader.enter("Game");
        uint32_t version = 0;
        reader.read("Version", version);
        reader.enter("Turn");
        NationId nation;
        ActionId action;
        reader.read(nation);
        reader.read(action);

        GameModel model;
        model.newGame(StandardGameData());
        switch (bad.failure) {
        case Failure::READ_ERROR:
            EXPECT_THROW(model.read(reader), xml_read_error);
            break;
        case Failure::CONVERSION:
            EXPECT_THROW(model.read(reader), boost::bad_lexical_cast);
            break;
        default:
            // Both id failures throw bad_id, and EXPECT_THROW can't look inside the exception, so
            // it is caught by hand and its name tells nation from territory.
            try {
                model.read(reader);
                ADD_FAILURE() << "no bad_id";
            } catch (const bad_id& e) {
                EXPECT_STREQ(e.name(), bad.failure == Failure::BAD_NATION ? "NationId" : "TerritoryId");
            }
        }
        expectEmptyModel(model);
    }
}
