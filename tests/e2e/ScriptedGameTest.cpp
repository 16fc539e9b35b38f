#include "tests/e2e/E2eFixture.h"

#include "foundation/BattlePhase.h"
#include "foundation/NationId.h"
#include "foundation/UnitType.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace test {
namespace {

using Id = GameMasterRequestId;
using View = ViewRequestId;

enum Side { AXIS, ALLIES };

// One request of the scripted game: who sends it, and views the sender gets before its accepted
// response, in this order (others may come between them).
struct Step {
    const char* what;
    Side side;
    GameMasterRequestId request;
    std::string body;
    std::vector<uint32_t> views;
};

// The Soviet Union's opening turn, phase by phase; a phase is a table of its own, so that the
// later ones are added beside them.
const std::vector<Step> RESEARCH{
    {"no research dice", ALLIES, Id::SET_INVESTMENT, "<uint32>0</uint32>",
     {View::UPDATE_RESEARCH.value(), View::REFRESH.value()}},
    {"research ends", ALLIES, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::STOP_RESEARCH.value(), View::START_PURCHASING.value()}},
};
const std::vector<Step> PURCHASE{
    {"two infantry", ALLIES, Id::BUY_UNIT, "<UnitType>1</UnitType><uint32>2</uint32>", {}},
    {"one armour", ALLIES, Id::BUY_UNIT, "<UnitType>2</UnitType><uint32>1</uint32>", {}},
    {"one infantry less", ALLIES, Id::SELL_UNIT, "<UnitType>1</UnitType><uint32>1</uint32>", {}},
};

// A turn without purchases or moves: every later phase is ended as soon as it has begun, and
// the income goes to the Soviet Union before Germany's research begins.
const std::vector<Step> PASSING_PHASES{
    {"purchase ends", ALLIES, Id::END_ACTION, "", {View::UPDATE_NATION.value(), View::STOP_PURCHASING.value()}},
    {"no combat moves", ALLIES, Id::END_ACTION, "",
     {View::STOP_COMBAT_MOVEMENT.value(), View::START_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no battles", ALLIES, Id::END_ACTION, "", {View::STOP_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no non-combat moves", ALLIES, Id::END_ACTION, "", {}},
    {"nothing to place", ALLIES, Id::END_ACTION, "", {View::STOP_UNIT_DEPLOYMENT.value(), View::UPDATE_TURN.value()}},
    {"income collected", ALLIES, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::REFRESH.value(), View::START_RESEARCH.value(), View::UPDATE_TURN.value()}},
};
const std::vector<Step> GERMAN_RESEARCH{
    {"Germany's research", AXIS, Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::STOP_RESEARCH.value(), View::START_PURCHASING.value()}},
};

bool holdsInOrder(const std::vector<uint32_t>& kinds, const std::vector<uint32_t>& wanted)
{
    auto next = kinds.begin();
    for (uint32_t kind : wanted) {
        next = std::find(next, kinds.end(), kind);
        if (next == kinds.end())
            return false;
        ++next;
    }
    return true;
}

// Values of the first match of the pattern in the text, or none.
std::optional<std::smatch> found(const std::string& text, const std::regex& pattern)
{
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return std::nullopt;
    return match;
}

std::string field(const char* name, uint32_t value)
{
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

// A stack of a battle side as its views show it.
struct BattleStack {
    uint32_t unit;
    uint32_t count;
};

// What a side of a battle must still choose: the hits not yet matched by casualties and the
// stacks it can choose them from.
struct BattleSide {
    uint32_t hits = 0;
    uint32_t chosen = 0;
    std::vector<BattleStack> alive;
};

// The views that show a side's hits and stacks: the attackers' and the defenders' of land and
// sea battles.
const std::vector<uint32_t> ATTACKER_VIEWS{View::UPDATE_LAND_BATTLE_ATTACKER.value(),
                                           View::UPDATE_SEA_BATTLE_ATTACKER.value()};
const std::vector<uint32_t> DEFENDER_VIEWS{View::UPDATE_LAND_BATTLE_DEFENDER.value(),
                                           View::UPDATE_SEA_BATTLE_DEFENDER.value()};

BattleSide battleSide(const std::string& view)
{
    // A sea battle's attackers have hits only ships may take beside the others.
    static const std::regex COUNTS("</TerritoryId><uint32>([0-9]+)</uint32>(?:<uint32>([0-9]+)</uint32>)?"
                                   "<uint32>([0-9]+)</uint32><Alive(?:List)?>(.*?)</Alive");
    static const std::regex STACK("<UnitId>([0-9]+)</UnitId><UnitType>[0-9]+</UnitType><NationId>[0-9]+</NationId><uint32>([0-9]+)</uint32>");
    BattleSide side;
    auto counts = found(view, COUNTS);
    if (!counts)
        return side;
    side.hits = static_cast<uint32_t>(std::stoul((*counts)[1]));
    if ((*counts)[2].matched)
        side.hits += static_cast<uint32_t>(std::stoul((*counts)[2]));
    side.chosen = static_cast<uint32_t>(std::stoul((*counts)[3]));
    const std::string alive = (*counts)[4];
    for (auto it = std::sregex_iterator(alive.begin(), alive.end(), STACK); it != std::sregex_iterator(); ++it)
        side.alive.push_back({static_cast<uint32_t>(std::stoul((*it)[1])), static_cast<uint32_t>(std::stoul((*it)[2]))});
    return side;
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ScriptedGameTest : public E2eTest {
protected:
    void play(const std::vector<Step>& phase)
    {
        for (const Step& step : phase) {
            SCOPED_TRACE(step.what);
            const Exchange exchange = sides[step.side]->ask(step.request, step.body);
            ASSERT_TRUE(exchange.accepted()) << exchange.response.value_or("no response");
            const auto kinds = exchange.kinds();
            EXPECT_TRUE(holdsInOrder(kinds, step.views)) << ::testing::PrintToString(kinds);
            // The other side saw the same, in the same order.
            EXPECT_EQ(viewKinds(sides[1 - step.side]->views()), kinds);
        }
    }

    void seatBothSides()
    {
        sides[AXIS] = client("axis", Transport::TCP);
        sides[ALLIES] = client("allies", Transport::PORT);
    }

    // The whole board as the robot asks for it. Unit ids are the running server's own numbers,
    // so they are left out.
    std::string gameMap()
    {
        static const std::regex UNIT_ID("<UnitId>[0-9]+</UnitId>");
        const Exchange map = sides[AXIS]->ask(Id::GET_GAME_MAP);
        EXPECT_TRUE(map.accepted());
        return std::regex_replace(map.response.value_or(""), UNIT_ID, "<UnitId/>");
    }

    // The id of the stack of that type and nation in the territory; 0 for none.
    uint32_t stackAt(uint32_t territory, uint32_t type, uint32_t nation)
    {
        const std::string map = sides[ALLIES]->ask(Id::GET_GAME_MAP).response.value_or("");
        const std::regex TERRITORY("<Territory>" + field("TerritoryId", territory) + "(.*?)</Territory>");
        const std::regex STACK("<Unit><UnitId>([0-9]+)</UnitId>" + field("UnitType", type) + field("NationId", nation));
        auto site = found(map, TERRITORY);
        if (!site)
            return 0;
        const std::string units = (*site)[1];
        auto stack = found(units, STACK);
        return stack ? static_cast<uint32_t>(std::stoul((*stack)[1])) : 0;
    }

    // Sends a request; the views of battle sides it brings are kept, and the other side's
    // client takes the same views.
    Exchange send(Side side, const GameMasterRequestId& request, const std::string& body)
    {
        Exchange exchange = sides[side]->ask(request, body);
        for (const std::string& view : exchange.views) {
            const uint32_t kind = viewKind(view).value_or(0);
            if (std::find(ATTACKER_VIEWS.begin(), ATTACKER_VIEWS.end(), kind) != ATTACKER_VIEWS.end())
                battleSides[ALLIES] = battleSide(view);
            if (std::find(DEFENDER_VIEWS.begin(), DEFENDER_VIEWS.end(), kind) != DEFENDER_VIEWS.end())
                battleSides[AXIS] = battleSide(view);
        }
        EXPECT_EQ(viewKinds(sides[1 - side]->views()), exchange.kinds());
        return exchange;
    }

    // Moves units of the stack along the path in one move; more: units beyond the first.
    void move(uint32_t unit, const std::vector<uint32_t>& path, int32_t more = 0)
    {
        ASSERT_NE(unit, 0U);
        const Exchange begun = send(ALLIES, Id::BEGIN_MOVE, field("UnitId", unit));
        ASSERT_TRUE(begun.accepted()) << begun.response.value_or("no response");
        static const std::regex MOVE("<UnitMoveId>([0-9]+)</UnitMoveId>");
        auto id = found(*begun.response, MOVE);
        ASSERT_TRUE(id);
        const std::string moveId = "<UnitMoveId>" + (*id)[1].str() + "</UnitMoveId>";
        if (more != 0) {
            ASSERT_TRUE(send(ALLIES, Id::CHANGE_MOVE_SIZE, moveId + "<int32>" + std::to_string(more) + "</int32>").accepted());
        }
        for (uint32_t territory : path) {
            ASSERT_TRUE(send(ALLIES, Id::MOVE_TO_TERRITORY, moveId + field("TerritoryId", territory)).accepted())
                << territory;
        }
        ASSERT_TRUE(send(ALLIES, Id::END_MOVE, moveId).accepted());
    }

    uint32_t battlePhase(uint32_t site)
    {
        static const std::regex PHASE("<BattlePhase>([0-9]+)</BattlePhase>");
        const std::string state = sides[ALLIES]->ask(Id::GET_BATTLE_STATE, field("TerritoryId", site)).response.value_or("");
        auto phase = found(state, PHASE);
        return phase ? static_cast<uint32_t>(std::stoul((*phase)[1])) : 0;
    }

    // The side picks casualties for the hits it has still to take, stack by stack.
    void chooseCasualties(Side side, uint32_t site)
    {
        const BattleSide pending = battleSides[side];
        const GameMasterRequestId& kill = side == ALLIES ? Id::KILL_ATTACKER : Id::KILL_DEFENDER;
        uint32_t remaining = pending.hits - std::min(pending.hits, pending.chosen);
        for (const BattleStack& stack : pending.alive) {
            const uint32_t count = std::min(stack.count, remaining);
            if (count == 0)
                break;
            if (send(side, kill, field("TerritoryId", site) + field("UnitId", stack.unit) + field("uint32", count)).accepted())
                remaining -= count;
        }
        battleSides[side] = {};
    }

    // Fights the battle at the site to its end, whatever the dice give: the casualties are the
    // ones the views ask for, and each round goes on with the first step the battle takes.
    void fight(uint32_t site, uint32_t stopView)
    {
        const std::string at = field("TerritoryId", site);
        ASSERT_TRUE(send(ALLIES, Id::BEGIN_BATTLE, at).accepted());
        const std::vector<std::pair<Side, GameMasterRequestId>> steps{
            {ALLIES, Id::FIRE_ATTACKER},     {AXIS, Id::FIRE_DEFENDER}, {ALLIES, Id::REMOVE_CASUALTIES},
            {AXIS, Id::REMOVE_CASUALTIES}, {ALLIES, Id::END_WITHDRAW}, {AXIS, Id::END_WITHDRAW}};
        for (int round = 0; round < 200 && battlePhase(site) != BattlePhase::STOP.value(); ++round) {
            chooseCasualties(AXIS, site);
            chooseCasualties(ALLIES, site);
            const bool stepped = std::any_of(steps.begin(), steps.end(), [&](const auto& step) {
                return send(step.first, step.second, at).accepted();
            });
            ASSERT_TRUE(stepped) << "the battle stands in phase " << battlePhase(site);
        }
        ASSERT_EQ(battlePhase(site), BattlePhase::STOP.value());
        const Exchange ended = send(ALLIES, Id::END_BATTLE, at);
        ASSERT_TRUE(ended.accepted()) << ended.response.value_or("no response");
        EXPECT_TRUE(holdsInOrder(ended.kinds(), {stopView}));
    }

    BattleSide battleSides[2];
    std::unique_ptr<ProbeClient> sides[2];
};

TEST_F(ScriptedGameTest, TwoClientsPlayTheOpeningSaveItAndGoOnInAFreshServer)
{
    m_server = startServer();
    seatBothSides();
    ASSERT_TRUE(sides[AXIS]->ask(Id::NEW_GAME).accepted());
    const Exchange axisJoin = sides[AXIS]->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS));
    ASSERT_TRUE(axisJoin.accepted());
    EXPECT_EQ(axisJoin.kinds(), std::vector<uint32_t>{View::OPEN_VIEW.value()});
    EXPECT_TRUE(sides[ALLIES]->views().empty()) << "views for all reach nobody while the game waits";

    const Exchange alliedJoin = sides[ALLIES]->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_TRUE(alliedJoin.accepted());
    const std::vector<uint32_t> opening{View::START_GAME.value(), View::START_RESEARCH.value(),
                                        View::UPDATE_TURN.value(), View::REFRESH.value(), View::REFRESH.value()};
    auto alliedOpening = alliedJoin.kinds();
    ASSERT_FALSE(alliedOpening.empty());
    EXPECT_EQ(alliedOpening.front(), View::OPEN_VIEW.value());
    EXPECT_EQ(std::vector<uint32_t>(alliedOpening.begin() + 1, alliedOpening.end()), opening);
    EXPECT_EQ(viewKinds(sides[AXIS]->views()), opening);

    play(RESEARCH);
    play(PURCHASE);

    const std::string map = gameMap();
    ASSERT_TRUE(sides[AXIS]->ask(Id::SAVE_GAME, saveBody("opening.zel")).accepted());
    const std::string local = m_data.path() + "/local.zel";
    ASSERT_TRUE(sides[ALLIES]->ask(Id::SAVE_GAME, saveBody(local)).accepted());
    const std::string saved = fileText(savesFolder() + "/opening.zel");
    EXPECT_EQ(fileText(local), saved);
    EXPECT_EQ(reasonOf(sides[ALLIES]->ask(Id::SAVE_GAME, saveBody(local)).response.value_or("")), 8U)
        << "a file is in the way";

    const Exchange closed = sides[AXIS]->ask(Id::CLOSE_GAME);
    ASSERT_TRUE(closed.accepted());
    EXPECT_EQ(closed.kinds(), std::vector<uint32_t>{View::CLOSE_VIEW.value()});
    ASSERT_TRUE(sides[ALLIES]->ask(Id::QUIT_GAME).accepted());
    sides[AXIS]->finish();
    sides[ALLIES]->finish();
    ASSERT_EQ(m_server->program().wait(), 0);

    m_server = startServer();
    seatBothSides();
    ASSERT_TRUE(sides[AXIS]->ask(Id::OPEN_GAME, textBody("opening.zel")).accepted());
    ASSERT_TRUE(sides[AXIS]->ask(Id::JOIN_GAME, nationList(AXIS_NATIONS)).accepted());
    const Exchange resumed = sides[ALLIES]->ask(Id::JOIN_GAME, nationList(ALLIED_NATIONS));
    ASSERT_TRUE(resumed.accepted());
    const auto resumedKinds = resumed.kinds();
    ASSERT_GE(resumedKinds.size(), 3U);
    EXPECT_EQ(resumedKinds[1], View::START_GAME.value());
    EXPECT_EQ(resumedKinds[2], View::START_PURCHASING.value()) << "the game goes on in the phase it was saved in";
    sides[AXIS]->views();
    EXPECT_EQ(gameMap(), map);

    ASSERT_TRUE(sides[AXIS]->ask(Id::SAVE_GAME, saveBody("again.zel")).accepted());
    EXPECT_EQ(fileText(savesFolder() + "/again.zel"), saved);
}

TEST_F(ScriptedGameTest, AFileThatIsNotThereIsReportedAndTheGameGoesOn)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    const Exchange missing = sides[AXIS]->ask(Id::OPEN_GAME, textBody("missing.zel"));
    EXPECT_FALSE(missing.accepted());
    EXPECT_EQ(reasonOf(missing.response.value_or("")), 7U);
    play(RESEARCH);
}

TEST_F(ScriptedGameTest, TheFirstTurnPassesThroughEveryPhaseToTheNextNation)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    play(RESEARCH);
    play(PASSING_PHASES);
    EXPECT_FALSE(sides[ALLIES]->ask(Id::END_ACTION).accepted()) << "no longer the allies' turn";
    play(GERMAN_RESEARCH);
}

TEST_F(ScriptedGameTest, TheSovietUnionFightsAtSeaAndOnLandToTheEndAndPlacesWhatItBought)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    play(RESEARCH);
    play(PURCHASE);
    play({{"purchase ends", ALLIES, Id::END_ACTION, "", {View::STOP_PURCHASING.value()}}});

    move(stackAt(11, UnitType::SUBMARINE.value(), NationId::SOVIET_UNION.value()), {81, 10});
    move(stackAt(22, UnitType::INFANTRY.value(), NationId::SOVIET_UNION.value()), {120}, 4);
    play({{"combat moves end", ALLIES, Id::END_ACTION, "",
           {View::STOP_COMBAT_MOVEMENT.value(), View::START_COMBAT.value()}}});

    fight(10, View::STOP_SEA_BATTLE.value());
    fight(120, View::STOP_LAND_BATTLE.value());
    play({{"battles end", ALLIES, Id::END_ACTION, "", {View::STOP_COMBAT.value()}}});

    move(stackAt(77, UnitType::ARMOR.value(), NationId::SOVIET_UNION.value()), {22});
    play({{"non-combat moves end", ALLIES, Id::END_ACTION, "", {}}});
    play({
        {"the infantry placed", ALLIES, Id::DEPLOY_UNIT, "<UnitType>1</UnitType><uint32>1</uint32><TerritoryId>77</TerritoryId>", {}},
        {"the armour placed", ALLIES, Id::DEPLOY_UNIT, "<UnitType>2</UnitType><uint32>1</uint32><TerritoryId>77</TerritoryId>", {}},
        {"placement ends", ALLIES, Id::END_ACTION, "", {View::STOP_UNIT_DEPLOYMENT.value()}},
        {"income collected", ALLIES, Id::END_ACTION, "", {View::UPDATE_NATION.value(), View::START_RESEARCH.value()}},
    });
    play(GERMAN_RESEARCH);
}

} // namespace
} // namespace test
