#include "tests/e2e/GameLedger.h"

#include "foundation/system/SystemFile.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/SavedGame.h"
#include "server/model/StandardGameData.h"
#include "server/views/ViewRequestId.h"
#include "tests/e2e/E2eSupport.h"

#include <memory>
#include <regex>

namespace test {

namespace {

constexpr uint32_t PURCHASE = 3;
constexpr uint32_t COMBAT_MOVEMENT = 4;
constexpr uint32_t COMBAT_RESOLUTION = 5;
constexpr uint32_t COLLECT_INCOME = 8;
constexpr uint32_t TRANSPORT = 10;

// Complexes and antiaircraft guns change hands with the land they stand on.
bool changesHands(uint32_t unitType)
{
    return unitType == 3 || unitType == 4 || unitType == 5;
}

std::map<uint32_t, uint32_t> treasuries(const GameModel& model)
{
    std::map<uint32_t, uint32_t> money;
    for (NationOrderRange nations = model.turnOrder(); nations.hasNext();) {
        const Nation* nation = nations.next();
        money[nation->nationId().value()] = nation->treasury();
    }
    return money;
}

std::map<std::pair<uint32_t, uint32_t>, uint32_t> unitsOf(const GameModel& model)
{
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> units;
    std::unique_ptr<CombatForce> stacks(model.combatUnits());
    while (stacks->hasNext()) {
        CombatUnit* stack = stacks->next();
        units[{stack->nation()->nationId().value(), stack->unitType().value()}] += stack->count();
        for (CargoRange cargo = stack->cargo(); cargo.hasNext();) {
            const CombatUnitCargo* aboard = cargo.next();
            units[{aboard->nation()->nationId().value(), aboard->unitType().value()}] += aboard->count();
        }
    }
    return units;
}

} // namespace

GameLedger::GameLedger()
{
    GameModel start;
    start.newGame(StandardGameData());
    m_treasury = treasuries(start);
}

void GameLedger::fail(const std::string& text)
{
    m_failures.push_back("turn " + std::to_string(m_turns) + ": " + text);
}

void GameLedger::record(const std::string& view)
{
    static const std::regex TURN("<ActionId>([0-9]+)</ActionId><NationId>([0-9]+)</NationId>");
    static const std::regex NATION("<NationId>([0-9]+)</NationId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>");
    static const std::regex ORDER("<NationId>([0-9]+)</NationId><uint32>([0-9]+)</uint32><Purchased>");
    static const std::regex UNIT("<Unit><UnitType>([0-9]+)</UnitType><uint32>([0-9]+)</uint32></Unit>");
    static const std::regex OWNER("<NationId>([0-9]+)</NationId>");
    static const std::regex MOVE("<UnitMoveId>([0-9]+)</UnitMoveId>");
    static const std::regex VERDICT("<TeamId>([0-9]+)</TeamId><VerdictId>([0-9]+)</VerdictId>");
    // The echo shows a view once for every player it went to, one after the other.
    if (view == m_lastView)
        return;
    m_lastView = view;
    const auto kind = viewKind(view);
    if (!kind)
        return;
    std::smatch match;
    if (*kind == ViewRequestId::UPDATE_TURN.value() && std::regex_search(view, match, TURN)) {
        turnChanged(number(match[1]), number(match[2]));
    } else if (*kind == ViewRequestId::UPDATE_NATION.value() && std::regex_search(view, match, NATION)) {
        nationChanged(number(match[1]), number(match[2]), number(match[3]));
    } else if (*kind == ViewRequestId::UPDATE_PURCHASED.value() && std::regex_search(view, match, ORDER)) {
        // Each view holds the whole order so far.
        m_orderCost = number(match[2]);
        m_order.clear();
        for (std::sregex_iterator unit(view.begin(), view.end(), UNIT), end; unit != end; ++unit)
            m_order[number((*unit)[1])] += number((*unit)[2]);
    } else if (*kind == ViewRequestId::START_LAND_BATTLE.value() || *kind == ViewRequestId::START_SEA_BATTLE.value()
               || *kind == ViewRequestId::START_RAID_BATTLE.value()) {
        if (*kind == ViewRequestId::START_LAND_BATTLE.value())
            ++m_battles.land;
        else if (*kind == ViewRequestId::START_SEA_BATTLE.value())
            ++m_battles.sea;
        else
            ++m_battles.raids, ++m_raidsThisTurn;
        std::map<uint32_t, bool> sides{{m_nation, true}};
        for (std::sregex_iterator owner(view.begin(), view.end(), OWNER), end; owner != end; ++owner)
            sides[number((*owner)[1])] = true;
        for (const auto& side : sides)
            ++m_fought[side.first];
    } else if ((*kind == ViewRequestId::ADD_COMBAT_MOVE.value() || *kind == ViewRequestId::UPDATE_COMBAT_MOVE.value())
               && view.find("<UnitType>" + std::to_string(TRANSPORT) + "</UnitType>") != std::string::npos
               && view.find("<CargoList><") != std::string::npos && std::regex_search(view, match, MOVE)) {
        const std::string key = std::to_string(m_turns) + "/" + match[1].str();
        if (!m_landingMoves[key]) {
            m_landingMoves[key] = true;
            ++m_battles.landings;
        }
    } else if (*kind == ViewRequestId::STOP_GAME.value() && std::regex_search(view, match, VERDICT)) {
        m_winner = number(match[1]);
        m_verdict = number(match[2]);
    }
}

void GameLedger::turnChanged(uint32_t action, uint32_t nation)
{
    if (nation != m_nation) {
        if (m_pending && !m_pending->booked.empty() && m_pending->nation == m_nation) {
            check(*m_pending);
            m_pending.reset();
        }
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
    // The order is settled as the purchase phase ends.
    if (m_action == PURCHASE && action != PURCHASE) {
        for (const auto& [unitType, count] : m_order) {
            m_bought[unitType] += count;
            m_boughtUnits[{m_nation, unitType}] += count;
        }
    }
    m_action = action;
    m_nation = nation;
    if (m_pending && m_pending->booked.empty() && m_pending->nation == nation)
        bookFrom(*m_pending);
}

// The books of this moment are the save's first; every later change of its turn is one more.
void GameLedger::bookFrom(Save& save)
{
    save.booked = {m_treasury};
    save.boughtBefore = m_boughtUnits;
    save.foughtBefore = m_fought;
}

void GameLedger::nationChanged(uint32_t nation, uint32_t treasury, uint32_t income)
{
    const auto known = m_treasury.find(nation);
    if (known == m_treasury.end()) {
        fail("a view about nation " + std::to_string(nation) + ", which does not play");
        return;
    }
    const int64_t change = int64_t{treasury} - int64_t{known->second};
    if (change != 0 && !explains(nation, change, income)) {
        fail("nation " + std::to_string(nation) + "'s treasury went from " + std::to_string(known->second) + " to "
             + std::to_string(treasury) + " in phase " + std::to_string(m_action) + " of nation "
             + std::to_string(m_nation));
    }
    known->second = treasury;
    if (m_pending && !m_pending->booked.empty())
        m_pending->booked.push_back(m_treasury);
}

// Whether a purchase paid, an income collected, a raid or a capture explains the change.
bool GameLedger::explains(uint32_t nation, int64_t change, uint32_t income)
{
    const bool own = nation == m_nation;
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
        m_captured -= change;
        return change > 0;
    }
    if (change < 0) {
        m_captured -= change;
        return true;
    }
    return false;
}

void GameLedger::saved(const std::string& path)
{
    GameModel model;
    const std::optional<SavedTurn> turn = SavedGame::open(SystemFile(path), model);
    if (!turn) {
        fail(path + " did not read back");
        return;
    }
    close();
    m_pending = Save{path, turn->nation.value(), treasuries(model), unitsOf(model), {}, {}, {}};
    if (m_pending->nation == m_nation)
        bookFrom(*m_pending);
}

void GameLedger::close()
{
    if (m_pending && m_pending->booked.empty())
        fail(m_pending->path + ": the echo never came to the turn it was saved in");
    else if (m_pending)
        check(*m_pending);
    m_pending.reset();
}

namespace {

template <typename Map>
auto valueOr0(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

void GameLedger::check(const Save& save)
{
    bool booked = false;
    for (const auto& moment : save.booked)
        booked = booked || moment == save.treasuries;
    if (!booked)
        fail(save.path + ": the treasuries are those of no moment of its turn");
    if (m_checked) {
        // Between the two saves, counted from the earlier one's moment on.
        std::map<Key, bool> keys;
        for (const auto& entry : save.units)
            keys[entry.first] = true;
        for (const auto& entry : m_checked->units)
            keys[entry.first] = true;
        for (const auto& [key, unused] : keys) {
            const auto now = valueOr0(save.units, key);
            const auto before = valueOr0(m_checked->units, key);
            const auto bought = valueOr0(m_boughtUnits, key) - valueOr0(m_checked->boughtBefore, key);
            const bool fought = valueOr0(m_fought, key.first) > valueOr0(m_checked->foughtBefore, key.first);
            const std::string what = save.path + ": nation " + std::to_string(key.first) + " has "
                + std::to_string(now) + " units of type " + std::to_string(key.second) + ", "
                + std::to_string(before) + " before";
            if (!changesHands(key.second) && int64_t{now} > int64_t{before} + bought)
                fail(what + " and bought " + std::to_string(bought));
            if (!changesHands(key.second) && now < before && !fought)
                fail(what + " without a battle");
        }
    }
    m_checked = save;
}

} // namespace test
