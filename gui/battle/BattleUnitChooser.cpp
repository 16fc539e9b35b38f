/*
 * Keeps a list of stack rows in step with the records it is given and republishes what happens on
 * them as messages. Each addUnits overload makes a row and ends in addRow, while removals end in
 * removeRow; these two keep the layout's children and m_rows the same and post an unmark. Rows
 * report to the chooser as their listener, and it posts under its own address, the key a
 * subscriber must use. The link to the window's help signal lasts from attach to invalidate.
 */
#include "gui/battle/BattleUnitChooser.h"

#include "foundation/texts/Messenger.h"
#include "client/views/BattleStackRecord.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/UnmarkBattleUnitsMessage.h"
#include "gui/map/BattleUnitChosenMessage.h"
#include "gui/map/BattleUnitMarkedMessage.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/ReActionWindow.h"

void BattleUnitChooser::Iterator::remove()
{
    // Steps back to the row last returned. After next gave row 1 the position is 2; this removes
    // row 1 and leaves the position at 1, where the former row 2 now stands, so no row is skipped.
    // Before the first next the position is 0 and would wrap round.
    m_chooser->removeRow(--m_position);
}

BattleUnitChooser::BattleUnitChooser(GuiServices*)
{
    setBevelStyle(GROUP_FRAME);
    setSpaceInner(true);
}

BattleUnitChooser::~BattleUnitChooser() = default;

std::shared_ptr<BattleUnitChooser> BattleUnitChooser::create(GuiServices* gui)
{
    return std::make_shared<BattleUnitChooser>(gui);
}

BattleUnit* BattleUnitChooser::addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation,
                                        uint32_t count)
{
    const UnitImages images;
    return addRow(BattleUnit::create(images.getUnitImage(type, nation), unitId, count));
}

BattleUnit* BattleUnitChooser::addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation,
                                        uint32_t count, const UnitType& carriedType, const NationId& carriedNation)
{
    const UnitImages images;
    auto picture = images.getUnitImage(type, nation);
    auto carried = images.getLadedUnitImage(carriedType, carriedNation);
    return addRow(BattleUnit::create(picture, unitId, count, carried));
}

BattleUnit* BattleUnitChooser::addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation,
                                        uint32_t count, const UnitType& firstType, const NationId& firstNation,
                                        const UnitType& secondType, const NationId& secondNation)
{
    const UnitImages images;
    auto picture = images.getUnitImage(type, nation);
    auto first = images.getLadedUnitImage(firstType, firstNation);
    auto second = images.getLadedUnitImage(secondType, secondNation);
    return addRow(BattleUnit::create(picture, unitId, count, first, second));
}

BattleUnit* BattleUnitChooser::addStack(const client::BattleStackRecord& stack)
{
    return addUnits(stack.getUnitId(), stack.getUnitType(), stack.getNationId(), stack.getSize());
}

BattleUnit* BattleUnitChooser::addRow(const std::shared_ptr<BattleUnit>& row)
{
    // The row is held by the layout and by m_rows alike, and its index in m_rows is what removeRow
    // works with.
    add(row);
    setChildWeightedHeight(row, 0);
    m_rows.push_back(row);
    row->setListener(this);
    unmark();
    return row.get();
}

std::shared_ptr<BattleUnit> BattleUnitChooser::find(const UnitId& unitId) const
{
    for (const auto& row : m_rows)
        if (row->getUnitId() == unitId)
            return row;
    return nullptr;
}

const UnitId& BattleUnitChooser::unitIdOf(const BattleUnit& row) noexcept
{
    return row.getUnitId();
}

// Changes the first row with the id. The false result makes applyRecords add a row, so two records
// of one id with sizes 2 and 3 end as one row showing 3. A count of 0 keeps its row; only a
// missing record removes it.
bool BattleUnitChooser::setCountOf(const UnitId& unitId, uint32_t count)
{
    const auto row = find(unitId);
    if (row)
        row->setCount(count);
    return row != nullptr;
}

// The list is drawn again: when the rows left keep their places (the last or the only row went),
// laying it out again draws nothing, and the row gone would stay on the screen.
void BattleUnitChooser::removeRow(size_t index)
{
    // A copy of the pointer, not a reference: it keeps the row alive through both removals, and
    // erase would shift another row into a referenced slot. The index must be below the row count.
    const std::shared_ptr<BattleUnit> row = m_rows[index];
    remove(row);
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    unmark();
    if (ReActionWindow* window = getReActionWindow())
        window->drawAtPresent(*this);
}

void BattleUnitChooser::removeAll()
{
    // Goes through removeRow for each row, so three rows mean three unmark messages and three
    // redraws. An empty list posts nothing.
    while (!m_rows.empty())
        removeRow(0);
}

void BattleUnitChooser::attach()
{
    ReActionLayout::attach();
    // Assigning to the scoped connection drops the one held before, so a second attach does not
    // unmark twice. The connection also ends with the chooser, which keeps the signal from calling
    // a destroyed one.
    if (ReActionWindow* window = getReActionWindow())
        m_helpConnection = window->connectHelpCleared([this] { unmark(); });
}

void BattleUnitChooser::invalidate()
{
    m_helpConnection.disconnect();
    ReActionLayout::invalidate();
}

void BattleUnitChooser::battleUnitChosen(BattleUnit* unit)
{
    const BattleUnitChosenMessage message(unit);
    Messenger::instance().post(this, message);
}

void BattleUnitChooser::battleUnitMarked(BattleUnit* unit)
{
    const BattleUnitMarkedMessage message(unit);
    Messenger::instance().post(this, message);
}

// No record is kept of whether a row is marked, so subscribers can get this message with nothing
// to unmark.
void BattleUnitChooser::unmark()
{
    const UnmarkBattleUnitsMessage message;
    Messenger::instance().post(this, message);
}
