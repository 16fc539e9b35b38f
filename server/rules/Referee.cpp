/*
 * Answers what units cost, how well they fight, what they carry and how dice turn into hits,
 * damage and technologies. Fixed tables by unit type give the base values, and the nation whose
 * turn it is supplies technologies that adjust some of them. Combat rolls pass a value and a
 * number of dice to one hit counter, which draws from the shared Dice, so the order of calls
 * decides which roll gets which die. Research is the one operation here that changes a nation; the
 * others read the model or advance the dice.
 */
#include "server/rules/Referee.h"

#include "server/model/GameModel.h"
#include "server/rules/Dice.h"
#include "server/rules/TurnSequence.h"

#include <initializer_list>

namespace {

bool isOneOf(const UnitType& type, std::initializer_list<UnitType> types)
{
    for (const UnitType& candidate : types)
        if (type == candidate)
            return true;
    return false;
}

// Technologies are numbered from 1 to this count, which is also the highest face of a die, so one
// roll can name one technology.
constexpr uint32_t TECHNOLOGY_COUNT = 6;
constexpr uint32_t RESEARCH_COST_PER_DIE = 5;
constexpr uint32_t HEAVY_BOMBER_DICE = 3;

} // namespace

// makeTurn receives this Referee before m_sequence is set, so it may keep the reference but must
// not call anything that uses the sequence. The other members are declared earlier and are ready
// by then.
Referee::Referee(Dice& dice, GameModel& model, CaptureViews& views, const TurnMaker& makeTurn)
    : m_dice(dice), m_model(model), m_bridge(views), m_sequence(makeTurn(*this))
{
}

// Defined here because the header only forward-declares TurnSequence, and unique_ptr needs the
// complete type to delete it.
Referee::~Referee() = default;

Nation* Referee::current() const
{
    return m_model.currentNation();
}

bool Referee::currentHas(const TechnologyId& technology) const
{
    return current()->hasTechnology(technology);
}

uint32_t Referee::listCost(const UnitType& type) const
{
    if (type == UnitType::INFANTRY)
        return 3;
    if (type == UnitType::ARMOR || type == UnitType::AA_GUN)
        return 5;
    if (type == UnitType::NEW_COMPLEX || type == UnitType::BOMBER)
        return 15;
    if (type == UnitType::FIGHTER)
        return 12;
    if (type == UnitType::BATTLESHIP)
        return 24;
    if (type == UnitType::SUBMARINE || type == UnitType::TRANSPORT)
        return 8;
    if (type == UnitType::CARRIER)
        return 18;
    return 0;
}

uint32_t Referee::unitCost(const UnitType& type) const
{
    uint32_t cost = listCost(type);
    // The test for 0 keeps the unsigned cost of an unpriced type from wrapping round; infantry
    // drops from 3 to 2.
    if (cost > 0 && currentHas(TechnologyId::INDUSTRIAL_TECHNOLOGY))
        --cost;
    return cost;
}

uint32_t Referee::attackValue(const UnitType& type) const
{
    if (type == UnitType::INFANTRY || type == UnitType::CARRIER)
        return 1;
    if (type == UnitType::SUBMARINE)
        return 2;
    if (type == UnitType::ARMOR || type == UnitType::FIGHTER)
        return 3;
    if (type == UnitType::BOMBER || type == UnitType::BATTLESHIP)
        return 4;
    return 0;
}

uint32_t Referee::defenceValue(const UnitType& type) const
{
    if (type == UnitType::AA_GUN || type == UnitType::BOMBER || type == UnitType::TRANSPORT)
        return 1;
    if (type == UnitType::INFANTRY || type == UnitType::ARMOR || type == UnitType::SUBMARINE)
        return 2;
    if (type == UnitType::CARRIER)
        return 3;
    if (type == UnitType::FIGHTER || type == UnitType::BATTLESHIP)
        return 4;
    return 0;
}

// Asks the owner, not the current nation, since a defender usually belongs to another nation. A
// jet fighter defends at 5 instead of 4, so it misses only on a 6.
uint32_t Referee::defenceValueWithTechnology(Nation* owner, const UnitType& type) const
{
    uint32_t value = defenceValue(type);
    if (type == UnitType::SUBMARINE && owner->hasTechnology(TechnologyId::SUPER_SUBMARINES))
        ++value;
    if (type == UnitType::FIGHTER && owner->hasTechnology(TechnologyId::JET_POWER))
        ++value;
    return value;
}

bool Referee::isArmour(const UnitType& type) const
{
    return type == UnitType::ARMOR;
}

bool Referee::isLandUnit(const UnitType& type) const
{
    return isOneOf(type, {UnitType::INFANTRY, UnitType::ARMOR, UnitType::AA_GUN});
}

bool Referee::isAirUnit(const UnitType& type) const
{
    return isOneOf(type, {UnitType::FIGHTER, UnitType::BOMBER});
}

bool Referee::isSeaUnit(const UnitType& type) const
{
    return isOneOf(type, {UnitType::BATTLESHIP, UnitType::SUBMARINE, UnitType::TRANSPORT, UnitType::CARRIER});
}

bool Referee::isCombatUnit(const UnitType& type) const
{
    return isNonAirCombatUnit(type) || isAirUnit(type);
}

// The anti-aircraft gun is a land unit but is left out here, so it can attack only through
// canFireRockets.
bool Referee::isNonAirCombatUnit(const UnitType& type) const
{
    return isSeaUnit(type) || type == UnitType::INFANTRY || type == UnitType::ARMOR;
}

bool Referee::isTransport(const UnitType& type) const
{
    return type == UnitType::TRANSPORT;
}

bool Referee::canAttack(const UnitType& type) const
{
    return isCombatUnit(type) || canFireRockets(type);
}

bool Referee::canFireRockets(const UnitType& type) const
{
    // The type is tested first, so other types get their answer even when no nation is current.
    return type == UnitType::AA_GUN && currentHas(TechnologyId::ROCKETS);
}

uint32_t Referee::cargoCapacity(const UnitType& type, uint32_t count) const
{
    return isOneOf(type, {UnitType::TRANSPORT, UnitType::CARRIER}) ? 2 * count : 0;
}

// Measured in the units of cargoCapacity: one transport offers 2, enough for two infantry or one
// armour. A type that is not cargo yields 0, so comparing size with capacity does not rule it out.
uint32_t Referee::cargoSize(const UnitType& type, uint32_t count) const
{
    if (isOneOf(type, {UnitType::INFANTRY, UnitType::FIGHTER}))
        return count;
    if (isOneOf(type, {UnitType::ARMOR, UnitType::AA_GUN}))
        return 2 * count;
    return 0;
}

uint32_t Referee::rollDie() const
{
    return m_dice.roll();
}

uint32_t Referee::countHits(uint32_t value, uint32_t dice) const
{
    // Returns before drawing, so a unit without a value leaves the sequence of dice where it was.
    if (value == 0)
        return 0;
    uint32_t hits = 0;
    for (uint32_t i = 0; i < dice; ++i)
        if (m_dice.roll() <= value)
            ++hits;
    return hits;
}

// Shared by attacks and raids: with Heavy Bombers, 2 bombers roll 6 dice, otherwise 2.
uint32_t Referee::bomberDice(const UnitType& type, uint32_t count) const
{
    if (type == UnitType::BOMBER && currentHas(TechnologyId::HEAVY_BOMBERS))
        return HEAVY_BOMBER_DICE * count;
    return count;
}

uint32_t Referee::attackRoll(const UnitType& type, uint32_t count) const
{
    return countHits(attackValue(type), bomberDice(type, count));
}

uint32_t Referee::defenceRoll(const UnitType& type, uint32_t count) const
{
    return countHits(defenceValue(type), count);
}

uint32_t Referee::defenceRollWithTechnology(Nation* owner, const UnitType& type, uint32_t count) const
{
    return countHits(defenceValueWithTechnology(owner, type), count);
}

uint32_t Referee::rollDamage(uint32_t count) const
{
    uint32_t damage = 0;
    for (uint32_t i = bomberDice(UnitType::BOMBER, count); i > 0; --i)
        damage += m_dice.roll();
    return damage;
}

uint32_t Referee::researchCost(uint32_t dice) const
{
    return RESEARCH_COST_PER_DIE * dice;
}

bool Referee::canAfford(uint32_t cost) const
{
    return current()->treasury() >= cost;
}

std::vector<TechnologyId> Referee::research(uint32_t dice)
{
    Nation* nation = current();
    uint32_t sixes = 0;
    for (uint32_t i = 0; i < dice; ++i)
        if (m_dice.roll() == 6)
            ++sixes;

    std::vector<TechnologyId> gained;
    if (sixes == 0)
        return gained;
    // With 4 held and 2 sixes, 4 + 2 reaches 6 and everything lacking is given without further
    // rolls, in number order. Surplus sixes are lost. This branch also keeps the loop below from
    // searching for a technology when none is left.
    if (nation->technologyCount() + sixes >= TECHNOLOGY_COUNT) {
        for (uint32_t value = 1; value <= TECHNOLOGY_COUNT; ++value)
            if (!nation->hasTechnology(TechnologyId(value)))
                gained.push_back(TechnologyId(value));
        for (const TechnologyId& technology : gained)
            nation->addTechnology(technology);
        return gained;
    }
    // Fewer sixes than technologies lacking: a roll showing one held already is rolled again.
    while (gained.size() < sixes) {
        gained.push_back(rollLackingTechnology(nation));
        // Added before the next roll, so the same technology cannot be gained twice.
        nation->addTechnology(gained.back());
    }
    return gained;
}

// The nation must lack at least one technology, or this never returns. Each rejected roll still
// uses up a die.
TechnologyId Referee::rollLackingTechnology(Nation* nation) const
{
    for (;;) {
        TechnologyId candidate(m_dice.roll());
        if (!nation->hasTechnology(candidate))
            return candidate;
    }
}
