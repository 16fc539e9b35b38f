/*
 * Keeps books on a game from the echo of its documents and holds them against the games the server
 * saved. Views move the turn, treasuries, orders and battles forward, and a SaveGame request
 * freezes the books as a Moment. The answer files that Moment under the save's path, while saved
 * reads the file itself; settle pairs the two, whichever came first, and check compares them.
 * Documents must be recorded in the echo's order, because a treasury change is judged by the phase
 * and nation seen last. Discrepancies are collected in m_failures, so one of them does not stop
 * the bookkeeping.
 */
#include "tests/e2e/GameLedger.h"

#include "foundation/ids/ReasonId.h"
#include "foundation/system/SystemFile.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"
#include "server/requests/GameMasterRequestId.h"
#include "server/requests/GameMasterResponseId.h"
#include "server/views/ViewRequestId.h"
#include "tests/e2e/E2eSupport.h"

#include <memory>
#include <regex>

namespace test {

namespace {

// The phases carry the numbers of a turn view's ActionId, while TRANSPORT is a unit type. Their
// order matters too, as explains accepts a payment in any phase from PURCHASE on.
constexpr uint32_t PURCHASE = 3;
constexpr uint32_t COMBAT_MOVEMENT = 4;
constexpr uint32_t COMBAT_RESOLUTION = 5;
constexpr uint32_t PLACEMENT = 7;
constexpr uint32_t COLLECT_INCOME = 8;
constexpr uint32_t TRANSPORT = 10;

// Complexes and antiaircraft guns change hands with the land they stand on.
bool changesHands(uint32_t unitType)
{
    return unitType == 3 || unitType == 4 || unitType == 5;
}

// Only nations in the turn order get an entry, which is how nationChanged recognises one that does
// not play.
std::map<uint32_t, uint32_t> treasuries(const GameModel& model)
{
    std::map<uint32_t, uint32_t> money;
    for (NationOrderRange nations = model.turnOrder(); nations.hasNext();) {
        const Nation* nation = nations.next();
        money[nation->nationId().value()] = nation->treasury();
    }
    return money;
}

using Units = std::map<std::pair<uint32_t, uint32_t>, uint32_t>;

template <typename Stack>
void count(Units& units, const Stack& stack)
{
    // Stacks of one nation and type in different places add up to one number, so moving or
    // splitting them changes nothing.
    units[{stack.nation()->nationId().value(), stack.unitType().value()}] += stack.count();
}

template <typename Stack>
void countWithCargo(Units& units, Stack& stack)
{
    // Cargo is booked under its own nation, which need not be the carrier's.
    count(units, stack);
    for (auto cargo = stack.cargo(); cargo.hasNext();)
        count(units, *cargo.next());
}

// The stacks on the board and those waiting in the battle plans for their battles, with what
// they carry.
Units unitsOf(const GameModel& model)
{
    Units units;
    std::unique_ptr<CombatForce> stacks(model.combatUnits());
    while (stacks->hasNext())
        countWithCargo(units, *stacks->next());
    // Stacks waiting for a battle have to be counted as well, or check would take them for units
    // lost without a fight. The iterators are owned here and freed by the unique_ptr.
    std::unique_ptr<BattlePlanIterator> plans(model.battlePlans());
    while (plans->hasNext()) {
        std::unique_ptr<InvaderForce> invaders(plans->next()->invaders());
        while (invaders->hasNext())
            countWithCargo(units, *invaders->next());
    }
    return units;
}

} // namespace

GameLedger::GameLedger()
{
    // The opening treasuries come from a fresh standard game, so that even the first nation view
    // has an amount to be compared with. The model itself is dropped afterwards.
    GameModel start;
    start.newGame(StandardGameData());
    m_treasury = treasuries(start);
}

void GameLedger::fail(int turn, const std::string& text)
{
    m_failures.push_back("turn " + std::to_string(turn) + ": " + text);
}

void GameLedger::record(const std::string& document)
{
    if (const auto kind = documentKind(document, "ViewRequest"); kind) {
        // The echo shows a view once for every player it went to, one after the other.
        if (document != m_lastView)
            viewed(*kind, document);
        m_lastView = document;
    } else if (documentKind(document, "GameMasterRequest") == GameMasterRequestId::SAVE_GAME.value()) {
        saveAsked(document);
    } else if (documentKind(document, "GameMasterResponse") == GameMasterResponseId::SAVE_GAME.value()) {
        saveAnswered(document);
    }
}

void GameLedger::viewed(uint32_t kind, const std::string& view)
{
    static const std::regex TURN("<ActionId>([0-9]+)</ActionId><NationId>([0-9]+)</NationId>");
    static const std::regex NATION("<NationId>([0-9]+)</NationId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>");
    static const std::regex ORDER("<NationId>([0-9]+)</NationId><uint32>([0-9]+)</uint32><Purchased>");
    static const std::regex UNIT("<Unit><UnitType>([0-9]+)</UnitType><uint32>([0-9]+)</uint32></Unit>");
    static const std::regex OWNER("<NationId>([0-9]+)</NationId>");
    static const std::regex MOVE("<UnitMoveId>([0-9]+)</UnitMoveId>");
    static const std::regex VERDICT("<TeamId>([0-9]+)</TeamId><VerdictId>([0-9]+)</VerdictId>");
    std::smatch match;
    if (kind == ViewRequestId::UPDATE_TURN.value() && std::regex_search(view, match, TURN)) {
        turnChanged(number(match[1]), number(match[2]));
    } else if (kind == ViewRequestId::UPDATE_NATION.value() && std::regex_search(view, match, NATION)) {
        nationChanged(number(match[1]), number(match[2]), number(match[3]));
    } else if (kind == ViewRequestId::UPDATE_PURCHASED.value() && std::regex_search(view, match, ORDER)) {
        // Each view holds the whole order so far.
        m_orderCost = number(match[2]);
        // The order is rebuilt rather than added to, since adding would count earlier units again:
        // a view with 2 units followed by one with 3 means 3 units, not 5.
        m_order.clear();
        for (std::sregex_iterator unit(view.begin(), view.end(), UNIT), end; unit != end; ++unit)
            m_order[number((*unit)[1])] += number((*unit)[2]);
    } else if (kind == ViewRequestId::START_LAND_BATTLE.value() || kind == ViewRequestId::START_SEA_BATTLE.value()
               || kind == ViewRequestId::START_RAID_BATTLE.value()) {
        if (kind == ViewRequestId::START_LAND_BATTLE.value())
            ++m_battles.land;
        else if (kind == ViewRequestId::START_SEA_BATTLE.value())
            ++m_battles.sea;
        else
            ++m_battles.raids, ++m_raidsThisTurn;
        // The nation whose turn it is takes part even if the view does not name it. The map holds
        // each side once, so a nation that owns several stacks in the view is still booked for one
        // battle.
        std::map<uint32_t, bool> sides{{m_nation, true}};
        for (std::sregex_iterator owner(view.begin(), view.end(), OWNER), end; owner != end; ++owner)
            sides[number((*owner)[1])] = true;
        for (const auto& side : sides)
            ++m_fought[side.first];
    } else if ((kind == ViewRequestId::ADD_COMBAT_MOVE.value() || kind == ViewRequestId::UPDATE_COMBAT_MOVE.value())
               && view.find("<UnitType>" + std::to_string(TRANSPORT) + "</UnitType>") != std::string::npos
               && view.find("<CargoList><") != std::string::npos && std::regex_search(view, match, MOVE)) {
        // A loaded transport's move may be shown again whenever it is updated, so it is counted
        // once per turn and move: move 17 of turn 3 has the key 3/17, and a later view with that
        // key adds nothing.
        const std::string key = std::to_string(m_turns) + "/" + match[1].str();
        if (!m_landingMoves[key]) {
            m_landingMoves[key] = true;
            ++m_battles.landings;
        }
    } else if (kind == ViewRequestId::STOP_GAME.value() && std::regex_search(view, match, VERDICT)) {
        m_winner = number(match[1]);
        m_verdict = number(match[2]);
    }
}

void GameLedger::turnChanged(uint32_t action, uint32_t nation)
{
    // A new nation closes the turn before it. The checks run before the counters are reset, and
    // before m_turns goes up, so that a failure names the turn it happened in.
    if (nation != m_nation) {
        // Captures cancel out to 0 once both sides' views have come. A positive rest is money that
        // was lost and gained by nobody, which a raid explains; a negative rest is money gained
        // that nobody lost, which nothing explains.
        if (m_captured != 0 && (m_raidsThisTurn == 0 || m_captured < 0))
            fail("captured treasuries do not add up: " + std::to_string(m_captured) + " left over");
        if (m_orderCost != 0 && !m_orderPaid)
            fail("nation " + std::to_string(m_nation) + " did not pay its order of " + std::to_string(m_orderCost));
        ++m_turns;
        m_captured = 0;
        m_raidsThisTurn = 0;
        m_orderCost = 0;
        m_orderPaid = false;
        m_order.clear();
    }
    // The order is settled as the purchase phase ends, and on the board as the placement ends.
    if (m_action == PURCHASE && action != PURCHASE) {
        for (const auto& [unitType, count] : m_order)
            m_bought[unitType] += count;
    }
    if (m_action == PLACEMENT && action != PLACEMENT) {
        for (const auto& [unitType, count] : m_order)
            m_placed[{m_nation, unitType}] += count;
    }
    // Set last, because the comparisons above need the phase that has just ended.
    m_action = action;
    m_nation = nation;
}

void GameLedger::nationChanged(uint32_t nation, uint32_t treasury, uint32_t income)
{
    const auto known = m_treasury.find(nation);
    if (known == m_treasury.end()) {
        fail("a view about nation " + std::to_string(nation) + ", which does not play");
        return;
    }
    // Widened to signed 64 bits, since the unsigned difference would wrap when a treasury shrinks.
    const int64_t change = int64_t{treasury} - int64_t{known->second};
    if (change != 0 && !explains(nation, change, income)) {
        fail("nation " + std::to_string(nation) + "'s treasury went from " + std::to_string(known->second) + " to "
             + std::to_string(treasury) + " in phase " + std::to_string(m_action) + " of nation "
             + std::to_string(m_nation));
    }
    // The new amount is taken over even after a failure, so that one wrong step is reported once
    // and not again with each later view.
    known->second = treasury;
}

// Whether a purchase paid, an income collected, a raid or a capture explains the change.
bool GameLedger::explains(uint32_t nation, int64_t change, uint32_t income)
{
    const bool own = nation == m_nation;
    // The whole order is paid in one step and only once: with an order of 24, a change from 30 to
    // 6 is the payment, while a second drop of 24 in the same turn is not.
    if (own && !m_orderPaid && m_action >= PURCHASE && change == -int64_t{m_orderCost}) {
        m_orderPaid = true;
        return true;
    }
    if (own && m_action == COLLECT_INCOME)
        return change == int64_t{income};
    const bool combat = m_action == COMBAT_MOVEMENT || m_action == COMBAT_RESOLUTION;
    if (!combat)
        return false;
    // A capital's treasury goes whole to its conqueror; a raid only takes away.
    if (own) {
        // The same subtraction serves both sides. A conqueror who gains 12 brings m_captured to
        // -12, and the loser's change of -12 brings it back to 0, in whichever order the two views
        // come.
        m_captured -= change;
        return change > 0;
    }
    // In combat another nation can only lose money, so a gain by a nation whose turn it is not
    // stays unexplained.
    if (change < 0) {
        m_captured -= change;
        return true;
    }
    return false;
}

// The game the server saves is the game as it handles the request.
void GameLedger::saveAsked(const std::string& request)
{
    static const std::regex NAME("<string>(.*)</string>");
    std::smatch match;
    std::regex_search(request, match, NAME);
    // The books are copied now, because views recorded before the answer would move them past the
    // state that was asked for. The name must be the very path later given to saved, as settle
    // looks it up by that.
    m_asked.emplace_back(match[1].str(),
                         Moment{m_turns, m_nation, m_action, m_winner != 0, m_treasury, m_placed, m_fought});
}

// A save is refused while a battle is fought, and the host asks again, and once the game is
// over; any other refusal fails, as it leaves a round unchecked.
void GameLedger::saveAnswered(const std::string& response)
{
    if (m_asked.empty()) {
        fail("a SaveGame response without its request");
        return;
    }
    // Answers carry no name that is read here, so they are matched to the requests by order, the
    // oldest first. Each answer uses up its request, whether accepted or refused.
    auto [name, moment] = std::move(m_asked.front());
    m_asked.pop_front();
    if (isAccepted(response)) {
        m_moments[name] = std::move(moment);
        settle();
    } else if (reasonOf(response) != ReasonId::BATTLE_IN_PROGRESS.value() && !moment.won) {
        fail(moment.turn, name + " was refused while the game went on, with reason " + std::to_string(reasonOf(response)));
    }
}

void GameLedger::saved(const std::string& path)
{
    GameModel model;
    const std::optional<SavedTurn> turn = SavedGame::open(SystemFile(path), model);
    // A file that does not read back is reported but not queued. Its moment then stays unused, and
    // the next save is compared with the last one that was checked.
    if (!turn) {
        fail(path + " did not read back");
        return;
    }
    m_saves.push_back(Save{path, turn->nation.value(), turn->action.value(), treasuries(model), unitsOf(model)});
    settle();
}

void GameLedger::settle()
{
    // Saves are checked strictly in the order they were read, since check compares each with the
    // one before. A front save without its moment therefore holds back those behind it until the
    // echo catches up.
    while (!m_saves.empty()) {
        const auto moment = m_moments.find(m_saves.front().path);
        if (moment == m_moments.end())
            return;
        check(m_saves.front(), moment->second);
        m_moments.erase(moment);
        m_saves.pop_front();
    }
}

// Call this after the last document is recorded: a save still waiting then can no longer find its
// request, whereas earlier it might only be ahead of the echo.
void GameLedger::close()
{
    for (const Save& save : m_saves)
        fail(save.path + ": the echo shows no accepted SaveGame of it");
    m_saves.clear();
}

namespace {

template <typename Map>
auto valueOr0(const Map& map, const typename Map::key_type& key)
{
    // Uses find because the maps are const; a missing key means that nothing was counted for it.
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

void GameLedger::check(const Save& save, const Moment& moment)
{
    const auto failAt = [&](const std::string& text) { fail(moment.turn, save.path + ": " + text); };
    if (save.nation != moment.nation || save.action != moment.action) {
        failAt("saved in phase " + std::to_string(save.action) + " of nation " + std::to_string(save.nation)
               + ", asked in phase " + std::to_string(moment.action) + " of nation " + std::to_string(moment.nation));
    }
    for (const auto& [nation, treasury] : save.treasuries) {
        if (treasury != valueOr0(moment.treasuries, nation)) {
            failAt("nation " + std::to_string(nation) + "'s treasury is " + std::to_string(treasury) + ", "
                   + std::to_string(valueOr0(moment.treasuries, nation)) + " at its request");
        }
    }
    // The first save has no predecessor, so only its phase and treasuries are checked.
    if (m_checked) {
        // Between the two saves' moments.
        const auto& [units, earlier] = *m_checked;
        // Keys of both saves are needed: a type that has died out is found only in the earlier
        // one, and a type that is new only in the later one.
        std::map<Key, bool> keys;
        for (const auto& entry : save.units)
            keys[entry.first] = true;
        for (const auto& entry : units)
            keys[entry.first] = true;
        for (const auto& [key, unused] : keys) {
            const auto now = valueOr0(save.units, key);
            const auto before = valueOr0(units, key);
            // The books only ever add up, so the difference of two moments is what happened
            // between them. With 7 tanks placed by the earlier save and 9 by this one, 2 are new,
            // and 4 tanks before allow at most 6 now.
            const auto placed = valueOr0(moment.placed, key) - valueOr0(earlier.placed, key);
            const bool fought = valueOr0(moment.fought, key.first) > valueOr0(earlier.fought, key.first);
            const std::string what = "nation " + std::to_string(key.first) + " has " + std::to_string(now)
                + " units of type " + std::to_string(key.second) + ", " + std::to_string(before) + " before";
            if (!changesHands(key.second) && int64_t{now} > int64_t{before} + placed)
                failAt(what + " and placed " + std::to_string(placed));
            // Any battle of the nation since the last save excuses a loss, whatever the unit type,
            // as the books do not record who fell in which battle.
            if (!changesHands(key.second) && now < before && !fought)
                failAt(what + " without a battle");
        }
    }
    // Replaces the previous save even when this one failed, so the next comparison covers just the
    // stretch from here on.
    m_checked.emplace(save.units, moment);
}

BookedGame playBooked(RobotsGame& robots, int rounds, const std::string& folder, GameLedger& ledger)
{
    BookedGame game;
    size_t recorded = 0;
    // Goes on from where it stopped, so each document of the growing echo is recorded exactly
    // once.
    const auto catchUp = [&] {
        for (; recorded < game.echo.size(); ++recorded)
            ledger.record(game.echo[recorded]);
    };
    game.watch = robots.play(rounds, [&](int round) {
        // Asked before the books catch up, as close to the round's beginning as the host can.
        const std::string path = folder + "/round-" + std::to_string(round) + ".zel";
        const Exchange answer = robots.save(path);
        if (answer.accepted())
            ledger.saved(path);
        else if (!answer.response)
            game.unanswered.push_back(round);
        catchUp();
    }, &game.echo);
    game.quit = robots.quit(&game.echo);
    // The documents echoed after the last round, up to the end of the robots, must be in the books
    // before close reports the saves left over.
    catchUp();
    ledger.close();
    return game;
}

} // namespace test
