#include "tests/e2e/E2eFixture.h"

#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace test {
namespace {

using Id = GameMasterRequestId;
using View = ViewRequestId;

enum Side { AXIS, ALLIES };

Side other(Side side)
{
    return side == AXIS ? ALLIES : AXIS;
}

// The two sides of a battle, whichever team attacks.
enum Role { ATTACKER, DEFENDER };

// One request of the scripted game, sent by the side whose turn it is: views the sender gets
// before its accepted response, in this order (others may come between them).
struct Step {
    const char* what;
    GameMasterRequestId request;
    std::string body;
    std::vector<uint32_t> views;
};

// The side of each nation in the turn order: the Soviet Union, Germany, the United Kingdom,
// Japan, the United States.
const Side TURN_SIDES[] = {ALLIES, AXIS, ALLIES, AXIS, ALLIES};

// The phases of a turn, a table each, played by whichever side's turn it is.
const std::vector<Step> RESEARCH{
    {"no research dice", Id::SET_INVESTMENT, "<uint32>0</uint32>",
     {View::UPDATE_RESEARCH.value(), View::REFRESH.value()}},
    {"research ends", Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::STOP_RESEARCH.value(), View::START_PURCHASING.value()}},
};
const std::vector<Step> RESEARCH_ENDS{RESEARCH.back()};
// Two research dice, cost 10; what they bring is the dice's.
const std::vector<Step> RESEARCH_DICE{
    {"two research dice", Id::SET_INVESTMENT, "<uint32>2</uint32>",
     {View::UPDATE_RESEARCH.value(), View::REFRESH.value()}},
    RESEARCH.back(),
};
const std::vector<Step> PURCHASE{
    {"two infantry", Id::BUY_UNIT, "<UnitType>1</UnitType><uint32>2</uint32>", {}},
    {"one armour", Id::BUY_UNIT, "<UnitType>2</UnitType><uint32>1</uint32>", {}},
    {"one infantry less", Id::SELL_UNIT, "<UnitType>1</UnitType><uint32>1</uint32>", {}},
};
const std::vector<Step> PURCHASE_ENDS{{"purchase ends", Id::END_ACTION, "", {View::STOP_PURCHASING.value()}}};
const std::vector<Step> COMBAT_MOVES_END{
    {"combat moves end", Id::END_ACTION, "", {View::STOP_COMBAT_MOVEMENT.value(), View::START_COMBAT.value()}}};
const std::vector<Step> BATTLES_END{{"battles end", Id::END_ACTION, "", {View::STOP_COMBAT.value()}}};
const std::vector<Step> NON_COMBAT_MOVES_END{
    {"non-combat moves end", Id::END_ACTION, "",
     {View::STOP_NON_COMBAT_MOVEMENT.value(), View::START_UNIT_DEPLOYMENT.value(), View::UPDATE_TURN.value()}}};

// A turn without purchases or moves: every later phase is ended as soon as it has begun, and
// the income goes to the nation before the next nation's research begins.
const std::vector<Step> PASSING_PHASES{
    {"purchase ends", Id::END_ACTION, "", {View::UPDATE_NATION.value(), View::STOP_PURCHASING.value()}},
    {"no combat moves", Id::END_ACTION, "",
     {View::STOP_COMBAT_MOVEMENT.value(), View::START_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no battles", Id::END_ACTION, "", {View::STOP_COMBAT.value(), View::UPDATE_TURN.value()}},
    {"no non-combat moves", Id::END_ACTION, "",
     {View::STOP_NON_COMBAT_MOVEMENT.value(), View::START_UNIT_DEPLOYMENT.value(), View::UPDATE_TURN.value()}},
    {"nothing to place", Id::END_ACTION, "", {View::STOP_UNIT_DEPLOYMENT.value(), View::UPDATE_TURN.value()}},
    {"income collected", Id::END_ACTION, "",
     {View::UPDATE_NATION.value(), View::REFRESH.value(), View::START_RESEARCH.value(), View::UPDATE_TURN.value()}},
};

// The infantry and the armour the purchase leaves placed on the land, then the income.
std::vector<Step> placingThePurchase(uint32_t land)
{
    const std::string on = "<TerritoryId>" + std::to_string(land) + "</TerritoryId>";
    return {
        {"the infantry placed", Id::DEPLOY_UNIT, "<UnitType>1</UnitType><uint32>1</uint32>" + on, {}},
        {"the armour placed", Id::DEPLOY_UNIT, "<UnitType>2</UnitType><uint32>1</uint32>" + on, {}},
        {"placement ends", Id::END_ACTION, "", {View::STOP_UNIT_DEPLOYMENT.value()}},
        {"income collected", Id::END_ACTION, "", {View::UPDATE_NATION.value(), View::START_RESEARCH.value()}},
    };
}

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

// The first view of that kind among the views; empty for none.
std::string viewOf(const std::vector<std::string>& views, const ViewRequestId& kind)
{
    auto view = std::find_if(views.begin(), views.end(),
                             [&](const std::string& document) { return viewKind(document) == kind.value(); });
    return view == views.end() ? std::string() : *view;
}

// The technologies a view lists; empty when it lists none.
std::string technologies(const std::string& view)
{
    static const std::regex LIST("<TechnologyList>(.*?)</TechnologyList>");
    auto list = found(view, LIST);
    return list ? (*list)[1].str() : std::string();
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

// A view that shows a battle side's hits and stacks: its kind, the side, and its numbers after
// the site, matched as the hit counts (added up), the units chosen and the alive stacks.
struct SideView {
    uint32_t kind;
    Role role;
    std::regex counts;
};

const std::vector<SideView>& sideViews()
{
    static const std::string SIDE =
        "</TerritoryId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32><Alive>(.*?)</Alive>";
    static const std::vector<SideView> VIEWS{
        {View::UPDATE_LAND_BATTLE_ATTACKER.value(), ATTACKER, std::regex(SIDE)},
        {View::UPDATE_LAND_BATTLE_DEFENDER.value(), DEFENDER, std::regex(SIDE)},
        {View::UPDATE_SEA_BATTLE_DEFENDER.value(), DEFENDER, std::regex(SIDE)},
        // Hits only ships may take beside the others.
        {View::UPDATE_SEA_BATTLE_ATTACKER.value(), ATTACKER,
         std::regex("</TerritoryId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>"
                    "<AliveList>(.*?)</AliveList>")},
        // The raiders' hits from the antiaircraft fire; the damage rolled is left out.
        {View::UPDATE_RAID_BATTLE.value(), ATTACKER,
         std::regex("</TerritoryId><BattlePhase>[0-9]+</BattlePhase><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>"
                    "<uint32>[0-9]+</uint32><Alive>(.*?)</Alive>")},
    };
    return VIEWS;
}

BattleSide battleSide(const std::string& view, const std::regex& pattern)
{
    static const std::regex STACK("<UnitId>([0-9]+)</UnitId><UnitType>[0-9]+</UnitType><NationId>[0-9]+</NationId><uint32>([0-9]+)</uint32>");
    BattleSide side;
    auto counts = found(view, pattern);
    if (!counts)
        return side;
    const size_t last = counts->size() - 1;
    for (size_t hits = 1; hits + 1 < last; ++hits)
        side.hits += number((*counts)[hits]);
    side.chosen = number((*counts)[last - 1]);
    const std::string alive = (*counts)[last];
    for (auto it = std::sregex_iterator(alive.begin(), alive.end(), STACK); it != std::sregex_iterator(); ++it)
        side.alive.push_back({number((*it)[1]), number((*it)[2])});
    return side;
}

// The stacks of the view's list of that name ("Alive", "Dead").
std::vector<BattleStack> stacksListed(const std::string& view, const std::string& list)
{
    static const std::regex STACK("<UnitId>([0-9]+)</UnitId><UnitType>[0-9]+</UnitType><NationId>[0-9]+</NationId><uint32>([0-9]+)</uint32>");
    std::vector<BattleStack> stacks;
    auto listed = found(view, std::regex("<" + list + ">(.*?)</" + list + ">"));
    if (!listed)
        return stacks;
    const std::string text = (*listed)[1];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), STACK); it != std::sregex_iterator(); ++it)
        stacks.push_back({number((*it)[1]), number((*it)[2])});
    return stacks;
}

// A nation's treasury and production as its views show them.
struct NationShown {
    uint32_t treasury = 0;
    uint32_t production = 0;
};

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ScriptedGameTest : public E2eTest {
protected:
    // Plays the phase's steps as the side; the exchanges in step order.
    std::vector<Exchange> play(Side side, const std::vector<Step>& phase)
    {
        std::vector<Exchange> exchanges;
        for (const Step& step : phase) {
            SCOPED_TRACE(step.what);
            exchanges.push_back(send(side, step.request, step.body));
            const Exchange& exchange = exchanges.back();
            EXPECT_TRUE(exchange.accepted()) << exchange.response.value_or("no response");
            if (!exchange.accepted())
                break;
            const auto kinds = exchange.kinds();
            EXPECT_TRUE(holdsInOrder(kinds, step.views)) << ::testing::PrintToString(kinds);
        }
        return exchanges;
    }

    // A turn with no research, purchase or move, ended phase by phase; the exchanges of the
    // phases after the research.
    std::vector<Exchange> passTurn(Side side)
    {
        play(side, RESEARCH);
        return play(side, PASSING_PHASES);
    }

    void seatBothSides(Transport allies = Transport::PORT)
    {
        sides[AXIS] = client("axis", Transport::TCP);
        sides[ALLIES] = client("allies", allies);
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
        return stack ? number((*stack)[1]) : 0;
    }

    // Sends a request as the side; the battle sides, the raid's damage and the nations its views
    // show are kept, and the other side's client takes the same views.
    Exchange send(Side side, const GameMasterRequestId& request, const std::string& body)
    {
        static const std::regex NATION(
            "<NationId>([0-9]+)</NationId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>");
        static const std::regex DAMAGE("<uint32>([0-9]+)</uint32><Alive>");
        Exchange exchange = sides[side]->ask(request, body);
        for (const std::string& view : exchange.views) {
            const uint32_t kind = viewKind(view).value_or(0);
            for (const SideView& shown : sideViews())
                if (shown.kind == kind)
                    battleSides[shown.role] = battleSide(view, shown.counts);
            auto damage = kind == View::UPDATE_RAID_BATTLE.value() ? found(view, DAMAGE) : std::nullopt;
            if (damage)
                raidDamage = number((*damage)[1]);
            auto nation = kind == View::UPDATE_NATION.value() ? found(view, NATION) : std::nullopt;
            if (nation)
                nations[number((*nation)[1])] = {number((*nation)[2]), number((*nation)[3])};
        }
        EXPECT_EQ(viewKinds(sides[other(side)]->views()), exchange.kinds());
        return exchange;
    }

    // Moves units of the stack along the path in one move, as the side; more: units beyond the
    // first; target: a stack the move is aimed at after the path (a raid's industrial complex).
    void move(Side side, uint32_t unit, const std::vector<uint32_t>& path, int32_t more = 0, uint32_t target = 0)
    {
        ASSERT_NE(unit, 0U);
        const Exchange begun = send(side, Id::BEGIN_MOVE, field("UnitId", unit));
        ASSERT_TRUE(begun.accepted()) << begun.response.value_or("no response");
        static const std::regex MOVE("<UnitMoveId>([0-9]+)</UnitMoveId>");
        auto id = found(*begun.response, MOVE);
        ASSERT_TRUE(id);
        const std::string moveId = "<UnitMoveId>" + (*id)[1].str() + "</UnitMoveId>";
        if (more != 0) {
            ASSERT_TRUE(send(side, Id::CHANGE_MOVE_SIZE, moveId + "<int32>" + std::to_string(more) + "</int32>").accepted());
        }
        for (uint32_t territory : path) {
            ASSERT_TRUE(send(side, Id::MOVE_TO_TERRITORY, moveId + field("TerritoryId", territory)).accepted())
                << territory;
        }
        if (target != 0) {
            ASSERT_TRUE(send(side, Id::MOVE_TO_UNIT, moveId + field("UnitId", target)).accepted()) << target;
        }
        ASSERT_TRUE(send(side, Id::END_MOVE, moveId).accepted());
    }

    uint32_t battlePhase(uint32_t site)
    {
        static const std::regex PHASE("<BattlePhase>([0-9]+)</BattlePhase>");
        const std::string state = sides[ALLIES]->ask(Id::GET_BATTLE_STATE, field("TerritoryId", site)).response.value_or("");
        auto phase = found(state, PHASE);
        return phase ? number((*phase)[1]) : 0;
    }

    // The battle side picks casualties for the hits it has still to take, stack by stack.
    void chooseCasualties(Side attacker, Role role, uint32_t site)
    {
        const BattleSide pending = battleSides[role];
        const Side chooser = role == ATTACKER ? attacker : other(attacker);
        const GameMasterRequestId& kill = role == ATTACKER ? Id::KILL_ATTACKER : Id::KILL_DEFENDER;
        uint32_t remaining = pending.hits - std::min(pending.hits, pending.chosen);
        for (const BattleStack& stack : pending.alive) {
            const uint32_t count = std::min(stack.count, remaining);
            if (count == 0)
                break;
            if (send(chooser, kill, field("TerritoryId", site) + field("UnitId", stack.unit) + field("uint32", count)).accepted())
                remaining -= count;
        }
        battleSides[role] = {};
    }

    // Fights the side's battle at the site to its end, whatever the dice give: the casualties are
    // the ones the views ask for, and each round goes on with the first step the battle takes.
    void fight(Side attacker, uint32_t site, uint32_t stopView)
    {
        const std::string at = field("TerritoryId", site);
        const Side defender = other(attacker);
        ASSERT_TRUE(send(attacker, Id::BEGIN_BATTLE, at).accepted());
        const std::vector<std::pair<Side, GameMasterRequestId>> steps{
            {attacker, Id::FIRE_ATTACKER},     {defender, Id::FIRE_DEFENDER}, {attacker, Id::REMOVE_CASUALTIES},
            {defender, Id::REMOVE_CASUALTIES}, {attacker, Id::END_WITHDRAW},  {defender, Id::END_WITHDRAW}};
        for (int round = 0; round < 200 && battlePhase(site) != BattlePhase::STOP.value(); ++round) {
            chooseCasualties(attacker, DEFENDER, site);
            chooseCasualties(attacker, ATTACKER, site);
            const bool stepped = std::any_of(steps.begin(), steps.end(), [&](const auto& step) {
                return send(step.first, step.second, at).accepted();
            });
            ASSERT_TRUE(stepped) << "the battle stands in phase " << battlePhase(site);
        }
        ASSERT_EQ(battlePhase(site), BattlePhase::STOP.value());
        const Exchange ended = send(attacker, Id::END_BATTLE, at);
        ASSERT_TRUE(ended.accepted()) << ended.response.value_or("no response");
        EXPECT_TRUE(holdsInOrder(ended.kinds(), {stopView}));
    }

    // The Soviet Union's opening turn: a sea battle at 10 and a land battle at 120, a non-combat
    // move, the purchase placed; it ends with Germany's research begun.
    void playSovietOpening()
    {
        play(ALLIES, RESEARCH);
        play(ALLIES, PURCHASE);
        play(ALLIES, PURCHASE_ENDS);

        move(ALLIES, stackAt(11, UnitType::SUBMARINE.value(), NationId::SOVIET_UNION.value()), {81, 10});
        move(ALLIES, stackAt(22, UnitType::INFANTRY.value(), NationId::SOVIET_UNION.value()), {120}, 4);
        play(ALLIES, COMBAT_MOVES_END);

        fight(ALLIES, 10, View::STOP_SEA_BATTLE.value());
        fight(ALLIES, 120, View::STOP_LAND_BATTLE.value());
        play(ALLIES, BATTLES_END);

        move(ALLIES, stackAt(77, UnitType::ARMOR.value(), NationId::SOVIET_UNION.value()), {22});
        play(ALLIES, NON_COMBAT_MOVES_END);
        play(ALLIES, placingThePurchase(77));
    }

    // Germany's turn: research dice, a purchase, a raid from 49 over 36 on the Soviet industrial
    // complex at 67 and a land attack from 68 on the British at 37, a non-combat move and the
    // raiders that came through flown home, the purchase placed.
    void playGermanTurn()
    {
        const std::vector<Exchange> research = play(AXIS, RESEARCH_DICE);
        ASSERT_EQ(research.size(), 2U);
        EXPECT_NE(viewOf(research[0].views, View::UPDATE_RESEARCH).find(field("uint32", 2) + field("uint32", 10)),
                  std::string::npos);
        EXPECT_EQ(nations[NationId::GERMANY.value()].treasury, 22U) << "the dice are paid";
        // Germany began without technologies: the nation shows those the dice brought.
        EXPECT_EQ(technologies(viewOf(research[1].views, View::UPDATE_NATION)),
                  technologies(viewOf(research[1].views, View::STOP_RESEARCH)));
        play(AXIS, PURCHASE);
        play(AXIS, PURCHASE_ENDS);

        const uint32_t bomber = stackAt(49, UnitType::BOMBER.value(), NationId::GERMANY.value());
        move(AXIS, bomber, {36}, 0, stackAt(67, UnitType::COMPLEX.value(), NationId::SOVIET_UNION.value()));
        move(AXIS, stackAt(68, UnitType::INFANTRY.value(), NationId::GERMANY.value()), {37});
        move(AXIS, stackAt(68, UnitType::ARMOR.value(), NationId::GERMANY.value()), {37});
        play(AXIS, COMBAT_MOVES_END);

        EXPECT_FALSE(send(AXIS, Id::BEGIN_BATTLE, field("TerritoryId", 37)).accepted()) << "raids are fought first";
        const uint32_t soviet = nations[NationId::SOVIET_UNION.value()].treasury;
        raidDamage = 0;
        fight(AXIS, 67, View::STOP_RAID_BATTLE.value());
        EXPECT_EQ(nations[NationId::SOVIET_UNION.value()].treasury, soviet - std::min(soviet, raidDamage));
        fight(AXIS, 37, View::STOP_LAND_BATTLE.value());
        play(AXIS, BATTLES_END);

        move(AXIS, stackAt(101, UnitType::INFANTRY.value(), NationId::GERMANY.value()), {49}, 1);
        if (const uint32_t raider = stackAt(67, UnitType::BOMBER.value(), NationId::GERMANY.value()))
            move(AXIS, raider, {36});
        play(AXIS, NON_COMBAT_MOVES_END);
        EXPECT_EQ(stackAt(67, UnitType::BOMBER.value(), NationId::GERMANY.value()), 0U);
        play(AXIS, placingThePurchase(49));
    }

    BattleSide battleSides[2];
    uint32_t raidDamage = 0;
    // Each nation as the last view of it showed it.
    std::map<uint32_t, NationShown> nations;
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

    play(ALLIES, RESEARCH);
    play(ALLIES, PURCHASE);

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
    play(ALLIES, RESEARCH);
}

TEST_F(ScriptedGameTest, TheFirstTurnPassesThroughEveryPhaseToTheNextNation)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    passTurn(ALLIES);
    EXPECT_FALSE(sides[ALLIES]->ask(Id::END_ACTION).accepted()) << "no longer the allies' turn";
    play(AXIS, RESEARCH_ENDS);
}

TEST_F(ScriptedGameTest, TheSovietUnionFightsAtSeaAndOnLandToTheEndAndPlacesWhatItBought)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    playSovietOpening();
    play(AXIS, RESEARCH_ENDS);
}

TEST_F(ScriptedGameTest, AllFiveNationsPlayTwoWholeRoundsAndTheSavedFileHoldsTheThird)
{
    m_server = startServer();
    seatBothSides();
    startGame(*sides[AXIS], *sides[ALLIES]);
    playSovietOpening();
    playGermanTurn();
    std::vector<Exchange> lastPhases;
    for (Side side : std::vector<Side>(std::begin(TURN_SIDES) + 2, std::end(TURN_SIDES)))
        lastPhases = passTurn(side);
    for (Side side : TURN_SIDES)
        lastPhases = passTurn(side);
    ASSERT_FALSE(lastPhases.empty());
    EXPECT_NE(viewOf(lastPhases.back().views, View::UPDATE_TURN).find("<ActionId>2</ActionId><NationId>6</NationId>"),
              std::string::npos)
        << "the Soviet research of the third round";

    ASSERT_TRUE(sides[AXIS]->ask(Id::SAVE_GAME, saveBody("third.zel")).accepted());
    const std::string saved = fileText(savesFolder() + "/third.zel");
    EXPECT_NE(saved.find("<Turn><NationId>6</NationId><ActionId>2</ActionId></Turn>"), std::string::npos);
    // Every nation after two incomes, the research, purchases, raid and captures.
    EXPECT_EQ(nations.size(), 5U);
    for (const auto& [nation, shown] : nations) {
        EXPECT_NE(saved.find("<Nation>" + field("NationId", nation) + field("uint32", shown.treasury) +
                             field("uint32", shown.production)),
                  std::string::npos)
            << "nation " << nation;
    }
}

// A player who clicks one unit back and forth hundreds of times between alive and chosen, some
// clicks landing on a row the last change has already replaced, still ends the battle by
// choosing the one unit against more hits than it has: the lone Soviet infantry that attacks
// the Germans at 120, over either transport.
class ChoosingBackAndForthTest : public ScriptedGameTest, public ::testing::WithParamInterface<Transport> {
protected:
    ChoosingBackAndForthTest() { ::setenv("ZEL_DICE_SEED", "3", 1); }
    ~ChoosingBackAndForthTest() override { ::unsetenv("ZEL_DICE_SEED"); }

    // The attacker's stack of that list in the exchange's attacker view; 0 for none.
    static uint32_t attackerStack(const Exchange& exchange, const std::string& list)
    {
        const auto stacks = stacksListed(viewOf(exchange.views, View::UPDATE_LAND_BATTLE_ATTACKER), list);
        return stacks.empty() ? 0 : stacks.front().unit;
    }
    Exchange choose(const GameMasterRequestId& request, uint32_t unit)
    {
        return send(ALLIES, request, field("TerritoryId", 120) + field("UnitId", unit) + field("uint32", 1));
    }
};

TEST_P(ChoosingBackAndForthTest, TheLoneUnitChosenAgainstMoreHitsEndsTheBattle)
{
    m_server = startServer();
    seatBothSides(GetParam());
    startGame(*sides[AXIS], *sides[ALLIES]);
    play(ALLIES, RESEARCH);
    play(ALLIES, PURCHASE_ENDS);
    move(ALLIES, stackAt(22, UnitType::INFANTRY.value(), NationId::SOVIET_UNION.value()), {120});
    play(ALLIES, COMBAT_MOVES_END);
    const std::string at = field("TerritoryId", 120);
    ASSERT_TRUE(send(ALLIES, Id::BEGIN_BATTLE, at).accepted());
    ASSERT_TRUE(send(ALLIES, Id::FIRE_ATTACKER, at).accepted());
    chooseCasualties(ALLIES, DEFENDER, 120);
    ASSERT_TRUE(send(AXIS, Id::FIRE_DEFENDER, at).accepted());
    const BattleSide attacker = battleSides[ATTACKER];
    ASSERT_EQ(attacker.alive.size(), 1U);
    ASSERT_GT(attacker.hits, 1U) << "the seed gives the defence two hits or more";

    uint32_t alive = attacker.alive.front().unit, chosen = 0;
    for (int click = 0; click < 441; ++click) {
        SCOPED_TRACE(click);
        if (click % 2 == 0) {
            const Exchange killed = choose(Id::KILL_ATTACKER, alive);
            ASSERT_TRUE(killed.accepted());
            chosen = attackerStack(killed, "Dead");
            ASSERT_NE(chosen, 0U);
            EXPECT_FALSE(choose(Id::KILL_ATTACKER, alive).accepted()) << "the unit is chosen already";
        } else {
            const Exchange back = choose(Id::RESURRECT_ATTACKER, chosen);
            ASSERT_TRUE(back.accepted());
            alive = attackerStack(back, "Alive");
            ASSERT_NE(alive, 0U);
            EXPECT_FALSE(choose(Id::RESURRECT_ATTACKER, chosen).accepted()) << "the unit is back already";
        }
    }
    const Exchange removed = send(ALLIES, Id::REMOVE_CASUALTIES, at);
    ASSERT_TRUE(removed.accepted()) << removed.response.value_or("no response");
    ASSERT_EQ(battlePhase(120), BattlePhase::STOP.value());
    EXPECT_TRUE(send(ALLIES, Id::END_BATTLE, at).accepted());
}

INSTANTIATE_TEST_SUITE_P(Transports, ChoosingBackAndForthTest, ::testing::Values(Transport::PORT, Transport::TCP),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return info.param == Transport::PORT ? "Port" : "Tcp";
                         });

} // namespace
} // namespace test
