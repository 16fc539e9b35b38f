// The saved lists of a game, everything after "Turn" in a saved game:
//   NationList       Nation*: NationId, uint32 treasury, uint32 production, TechnologyList
//   NationOrder      exactly five NationId
//   TerritoryList    Territory*: TerritoryId, NationId original owner, NationId owner,
//                    uint32 value, TerritoryType, boolean capital, conquered, impassable, attacked
//   BorderList       Border*: TerritoryId first, TerritoryId second
//   CombatUnitList   Unit*: uint32 count, UnitType, uint32 moves left, CombatTarget,
//                    boolean committed, TerritoryId, NationId origin, NationId nation,
//                    [CargoUnitList Unit*: uint32 count, UnitType, NationId, uint32 moves left]
//   ReservedUnitList Unit*: uint32 count, UnitType, NationId buyer
//   BattlePlanList   Plan*: TerritoryId site, int32 mode, RefugeList (TerritoryId*),
//                    InvaderList Unit*: UnitType, uint32 count, uint32 moves left, NationId,
//                    CombatTarget, TerritoryId unlade territory or 999,
//                    [CargoUnitList Unit*: UnitType, NationId, uint32 count, boolean unladen]
//   FlakReport       uint32 fighters lost, uint32 bombers lost
//   [RocketAttackReport NationId, uint32 damage]
// Lists are sized by their number of children; a foreign child fails as a misnamed item.
#include "server/model/GameModel.h"

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/BorderGuard.h"
#include "server/model/FlakReport.h"
#include "server/model/Globe.h"
#include "server/model/InvasionPlan.h"
#include "server/model/RocketAttackReport.h"
#include "server/model/UnitLocations.h"

#include <array>

namespace {

// readNations takes exactly this many identifiers, whereas writeNations writes the turn order at
// whatever length it has. An order of another length would therefore not be read back as it was
// written.
constexpr size_t NATION_ORDER_LENGTH = 5;

// Opens an element for the life of the scope.
class Element {
public:
    // The element closes when the object leaves its scope, also on an early return. Objects in one
    // scope close in reverse order, so one declared later is nested in the one before; siblings
    // need a block of their own.
    Element(XmlWriter& writer, std::string_view name) : m_writer(writer) { writer.beginElement(name); }
    ~Element() { m_writer.endElement(); }
    // A copy would end the same element a second time.
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

private:
    XmlWriter& m_writer;
};

// Returns the value so that callers can store it in a local. Where a call needs several values,
// they are read one statement at a time, because C++ does not fix the order in which arguments are
// evaluated and the fields must be taken in file order. It also serves types such as UnitType and
// CombatTarget, and needs a default constructor.
template <typename Id>
Id readId(XmlReader& reader)
{
    Id id;
    reader.read(id);
    return id;
}

uint32_t readUnsigned(XmlReader& reader)
{
    uint32_t value = 0;
    reader.read(value);
    return value;
}

bool readBoolean(XmlReader& reader)
{
    bool value = false;
    reader.read(value);
    return value;
}

// Enters the list element and returns its number of items.
size_t enterList(XmlReader& reader, std::string_view name)
{
    // The count is taken after entering, so it is that of this list's own items. Callers fetch it
    // once, in the loop's initialiser, and enter one item in each pass.
    reader.enter(name);
    return reader.countChildren();
}

void writeCargo(XmlWriter& writer, const CombatUnit& unit)
{
    // The field order must match the readCargo that takes a CombatUnit. Cargo of an invader uses
    // the same element names but another order: type, nation, count, unladen.
    Element list(writer, "CargoUnitList");
    for (auto cargo = unit.cargo(); cargo.hasNext();) {
        const CombatUnitCargo* stack = cargo.next();
        Element item(writer, "Unit");
        writer.write(stack->count());
        writer.write(stack->unitType());
        writer.write(stack->nation()->nationId());
        writer.write(stack->movesLeft());
    }
}

void writeInvader(XmlWriter& writer, InvaderUnit& invader)
{
    Element item(writer, "Unit");
    writer.write(invader.unitType());
    writer.write(invader.count());
    writer.write(invader.movesLeft());
    writer.write(invader.nation()->nationId());
    writer.write(invader.combatTarget());
    // The field is written even without an unlade territory, so the number of fields stays fixed;
    // readPlan recognises NONE and sets nothing.
    writer.write(invader.hasUnladeTerritory() ? invader.unladeTerritory()->territoryId() : TerritoryId::NONE);
    // Without cargo the list is left out altogether, not written empty, and readPlan tests for its
    // presence. The item still closes on this return.
    if (!invader.hasCargo())
        return;
    Element list(writer, "CargoUnitList");
    for (auto cargo = invader.cargo(); cargo.hasNext();) {
        const InvaderCargo* entry = cargo.next();
        Element cargoItem(writer, "Unit");
        writer.write(entry->unitType());
        writer.write(entry->nation()->nationId());
        writer.write(entry->count());
        writer.write(entry->unladen());
    }
}

void writePlan(XmlWriter& writer, BattlePlan& plan)
{
    Element item(writer, "Plan");
    writer.write(plan.territory()->territoryId());
    writer.write(plan.mode());
    {
        // The block closes the refuges before the invaders begin; without it InvaderList would be
        // nested inside RefugeList.
        Element refuges(writer, "RefugeList");
        // The plan hands out a new iteration, which unique_ptr deletes, also when writing throws.
        std::unique_ptr<Terrain> refuge(plan.refuges());
        while (refuge->hasNext())
            writer.write(refuge->next()->territoryId());
    }
    Element invaders(writer, "InvaderList");
    std::unique_ptr<InvaderForce> invader(plan.invaders());
    while (invader->hasNext())
        writeInvader(writer, *invader->next());
}

} // namespace

void GameModel::write(XmlWriter& writer) const
{
    // The order must be the one in readLists, where later lists look up nations and territories
    // that earlier ones added.
    writeNations(writer);
    writeBoard(writer);
    writeUnits(writer);
    writeTurnParts(writer);
}

void GameModel::writeNations(XmlWriter& writer) const
{
    {
        // The block ends NationList before NationOrder starts, which makes them siblings.
        Element list(writer, "NationList");
        for (const auto& nation : m_nations) {
            Element item(writer, "Nation");
            writer.write(nation->nationId());
            writer.write(nation->treasury());
            writer.write(nation->production());
            // Declared after the plain fields so that they stay outside it. At the end of each
            // pass it closes first, then the nation.
            Element technologies(writer, "TechnologyList");
            for (auto technology = nation->technologies(); technology.hasNext();)
                writer.write(technology.next());
        }
    }
    Element order(writer, "NationOrder");
    // Only the order is saved here, not m_current. A model that has just been read stands at
    // position 0 until setCurrentNation is called.
    for (const Nation* nation : m_turnOrder)
        writer.write(nation->nationId());
}

void GameModel::writeBoard(XmlWriter& writer) const
{
    {
        Element list(writer, "TerritoryList");
        std::unique_ptr<Terrain> territory(m_globe->territories());
        while (territory->hasNext()) {
            const Territory* t = territory->next();
            Element item(writer, "Territory");
            writer.write(t->territoryId());
            writer.write(t->originalOwner()->nationId());
            writer.write(t->owner()->nationId());
            writer.write(t->value());
            writer.write(t->territoryType());
            // In the file conquered comes before impassable, whereas Globe::addTerritory takes
            // impassable first; readBoard has to swap them back.
            writer.write(t->isCapital());
            writer.write(t->isConquered());
            writer.write(t->isImpassable());
            writer.write(t->isAttacked());
        }
    }
    Element list(writer, "BorderList");
    for (auto border = m_borderGuard->borders(); border.hasNext();) {
        auto [first, second] = border.next();
        Element item(writer, "Border");
        writer.write(first->territoryId());
        writer.write(second->territoryId());
    }
}

void GameModel::writeUnits(XmlWriter& writer) const
{
    {
        Element list(writer, "CombatUnitList");
        for (const auto& unit : m_combatUnits) {
            // The stack's UnitId is not written. Reading creates a new stack, so an identifier
            // kept from before the save need not name it.
            Element item(writer, "Unit");
            writer.write(unit->count());
            writer.write(unit->unitType());
            writer.write(unit->movesLeft());
            writer.write(unit->combatTarget());
            writer.write(unit->isCommitted());
            // The location is not a field of the stack, so it is asked of m_locations. A stack
            // that is not registered there makes the save fail with bad_id.
            writer.write(m_locations->territoryOf(unit.get())->territoryId());
            // Origin first, then present nation. Both are identifiers of the same type, so
            // exchanging them on one side would go unnoticed and swap the two roles.
            writer.write(unit->originNation()->nationId());
            writer.write(unit->nation()->nationId());
            if (unit->hasCargo())
                writeCargo(writer, *unit);
        }
    }
    Element list(writer, "ReservedUnitList");
    for (const auto& unit : m_reservedUnits) {
        Element item(writer, "Unit");
        writer.write(unit->count());
        writer.write(unit->unitType());
        writer.write(unit->nation()->nationId());
    }
}

void GameModel::writeTurnParts(XmlWriter& writer) const
{
    {
        Element list(writer, "BattlePlanList");
        std::unique_ptr<BattlePlanIterator> plan(m_invasionPlan->battlePlans());
        while (plan->hasNext())
            writePlan(writer, *plan->next());
    }
    {
        // Written even when both numbers are 0, since readTurnParts enters this element without
        // testing for it.
        Element flak(writer, "FlakReport");
        writer.write(m_flakReport->fightersLost());
        writer.write(m_flakReport->bombersLost());
    }
    // The rocket report is optional and comes last, so its absence shifts no other element.
    if (!m_rocketAttackReport)
        return;
    Element rocket(writer, "RocketAttackReport");
    writer.write(m_rocketAttackReport->nation()->nationId());
    writer.write(m_rocketAttackReport->damage());
}

void GameModel::read(XmlReader& reader)
{
    // Clearing first means that a failed load leaves an empty model, not the previous game.
    clear();
    GameModel loaded;
    // Everything is read into the local model. If any list throws, that model is destroyed with
    // whatever it had taken in, and the swap is not reached.
    loaded.readLists(reader);
    swap(loaded);
}

void GameModel::readLists(XmlReader& reader)
{
    // Nations come first because the other lists refer to them, then the board, because stacks and
    // plans refer to territories.
    readNations(reader);
    readBoard(reader);
    readUnits(reader);
    readTurnParts(reader);
}

void GameModel::readNations(XmlReader& reader)
{
    // The initialiser enters the list and counts its items once; the loop then counts down to 0,
    // so an empty list is passed over without entering an item.
    for (size_t count = enterList(reader, "NationList"); count > 0; --count) {
        reader.enter("Nation");
        auto id = readId<NationId>(reader);
        uint32_t treasury = readUnsigned(reader);
        uint32_t production = readUnsigned(reader);
        Nation* nation = addNation(id, treasury, production);
        for (size_t technologies = enterList(reader, "TechnologyList"); technologies > 0; --technologies)
            nation->addTechnology(readId<TechnologyId>(reader));
    }
    reader.enter("NationOrder");
    std::array<NationId, NATION_ORDER_LENGTH> order;
    // The five identifiers are read before the first look-up. One that is missing from NationList
    // makes nation() throw bad_id.
    for (auto& id : order)
        id = readId<NationId>(reader);
    for (const auto& id : order)
        m_turnOrder.push_back(nation(id));
}

void GameModel::readBoard(XmlReader& reader)
{
    for (size_t count = enterList(reader, "TerritoryList"); count > 0; --count) {
        reader.enter("Territory");
        auto id = readId<TerritoryId>(reader);
        auto originalOwner = readId<NationId>(reader);
        auto owner = readId<NationId>(reader);
        uint32_t value = readUnsigned(reader);
        auto type = readId<TerritoryType>(reader);
        bool capital = readBoolean(reader);
        bool conquered = readBoolean(reader);
        bool impassable = readBoolean(reader);
        bool attacked = readBoolean(reader);
        // Arguments follow the parameter order, not the file order: for example type is read after
        // value but passed before it, and impassable goes ahead of conquered.
        m_globe->addTerritory(id, type, value, nation(originalOwner), nation(owner), capital,
                              impassable, conquered, attacked);
    }
    for (size_t count = enterList(reader, "BorderList"); count > 0; --count) {
        reader.enter("Border");
        auto first = readId<TerritoryId>(reader);
        auto second = readId<TerritoryId>(reader);
        // Both ends must already be on the board, which is why the territories are read first.
        m_borderGuard->addBorder(territory(first), territory(second));
    }
}

void GameModel::readUnits(XmlReader& reader)
{
    for (size_t count = enterList(reader, "CombatUnitList"); count > 0; --count) {
        reader.enter("Unit");
        uint32_t units = readUnsigned(reader);
        auto type = readId<UnitType>(reader);
        uint32_t movesLeft = readUnsigned(reader);
        auto target = readId<CombatTarget>(reader);
        bool committed = readBoolean(reader);
        auto location = readId<TerritoryId>(reader);
        auto origin = readId<NationId>(reader);
        auto owner = readId<NationId>(reader);
        // Passes the values in another order than they were read: the count comes first in the
        // file but fourth here. The call also registers the location, so nothing more is needed to
        // place the stack.
        CombatUnit* unit = addCombatUnit(type, origin, owner, units, movesLeft, location, target, committed);
        // Enters the list only if the stack has one. On success the reader already stands inside
        // it, which readCargo relies on.
        if (reader.tryEnter("CargoUnitList"))
            readCargo(reader, *unit);
    }
    for (size_t count = enterList(reader, "ReservedUnitList"); count > 0; --count) {
        reader.enter("Unit");
        uint32_t units = readUnsigned(reader);
        auto type = readId<UnitType>(reader);
        auto buyer = readId<NationId>(reader);
        // Reserved stacks have no location or moves in the file, only count, type and buyer, and
        // go straight into the owned list.
        m_reservedUnits.push_back(std::make_unique<ReservedUnit>(type, units, nation(buyer)));
    }
}

void GameModel::readTurnParts(XmlReader& reader)
{
    for (size_t count = enterList(reader, "BattlePlanList"); count > 0; --count)
        readPlan(reader);
    reader.enter("FlakReport");
    uint32_t fighters = readUnsigned(reader);
    uint32_t bombers = readUnsigned(reader);
    // The report belongs to a model just constructed, so it starts at 0 and adding gives the saved
    // numbers: 2 fighters saved become 0 + 2.
    m_flakReport->addFighters(fighters);
    m_flakReport->addBombers(bombers);
    // A save without this element leaves the report null, just as it was when written.
    if (!reader.tryEnter("RocketAttackReport"))
        return;
    auto hit = readId<NationId>(reader);
    uint32_t damage = readUnsigned(reader);
    setRocketAttackReport(nation(hit), damage);
}

void GameModel::readPlan(XmlReader& reader)
{
    reader.enter("Plan");
    // The plan is added before its contents are read. A failure further on may leave it half
    // filled, but only in the local model of read(), which is then discarded.
    BattlePlan* plan = m_invasionPlan->addPlan(territory(readId<TerritoryId>(reader)));
    // The mode is signed, unlike the counts, so it cannot go through readUnsigned.
    int32_t mode = 0;
    reader.read(mode);
    plan->setMode(mode);
    for (size_t count = enterList(reader, "RefugeList"); count > 0; --count)
        plan->addRefuge(territory(readId<TerritoryId>(reader)));
    for (size_t count = enterList(reader, "InvaderList"); count > 0; --count) {
        reader.enter("Unit");
        auto type = readId<UnitType>(reader);
        uint32_t units = readUnsigned(reader);
        uint32_t movesLeft = readUnsigned(reader);
        auto attacker = readId<NationId>(reader);
        auto target = readId<CombatTarget>(reader);
        auto unlade = readId<TerritoryId>(reader);
        InvaderUnit* invader = plan->addInvader(type, nation(attacker), units, movesLeft, target);
        // NONE stands for no unlade territory and must not be looked up, since territory() throws
        // for an identifier that is not on the board.
        if (unlade != TerritoryId::NONE)
            invader->setUnladeTerritory(territory(unlade));
        if (reader.tryEnter("CargoUnitList"))
            readCargo(reader, *invader);
    }
}

// Below "CargoUnitList" of a stack on the board.
void GameModel::readCargo(XmlReader& reader, CombatUnit& carrier) const
{
    // Counts directly instead of using enterList, because the caller's tryEnter has already
    // entered the list.
    for (size_t count = reader.countChildren(); count > 0; --count) {
        reader.enter("Unit");
        uint32_t units = readUnsigned(reader);
        auto type = readId<UnitType>(reader);
        auto owner = readId<NationId>(reader);
        uint32_t movesLeft = readUnsigned(reader);
        // addCargo takes no moves, so they are set on the stack it returns.
        carrier.addCargo(type, nation(owner), units)->setMovesLeft(movesLeft);
    }
}

// Below "CargoUnitList" of an attacking stack.
void GameModel::readCargo(XmlReader& reader, InvaderUnit& carrier) const
{
    for (size_t count = reader.countChildren(); count > 0; --count) {
        reader.enter("Unit");
        auto type = readId<UnitType>(reader);
        auto owner = readId<NationId>(reader);
        // The count comes third here but first in the cargo of a board stack, so the two overloads
        // cannot share their reading code.
        uint32_t units = readUnsigned(reader);
        bool unladen = readBoolean(reader);
        carrier.addCargo(type, nation(owner), units, unladen);
    }
}
