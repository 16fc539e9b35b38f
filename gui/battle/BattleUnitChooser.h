#pragma once

#include "gui/battle/BattleUnitListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class BattleUnit;
class GuiServices;
class NationId;
#include "foundation/ids/UnitId.h"
class UnitType;

namespace client {
class BattleStackRecord;
} // namespace client

// A framed strip of battle rows, the only maker and holder of its rows. It posts, under its own
// address, a BattleUnitChosenMessage for a press on a row, a BattleUnitMarkedMessage for the
// pointer resting on one, and an UnmarkBattleUnitsMessage whenever its rows change or the
// pointer leaves the gadget it was over.
class BattleUnitChooser : public ReActionLayout, public BattleUnitListener {
public:
    // A pass over the rows in their order, in which the row last returned may be removed.
    class Iterator {
    public:
        explicit Iterator(BattleUnitChooser& chooser) noexcept
            : m_chooser(&chooser)
        {
        }
        bool hasNext() const noexcept { return m_position < m_chooser->m_rows.size(); }
        BattleUnit* next() noexcept { return m_chooser->m_rows[m_position++].get(); }
        // Must follow a next that no other remove followed.
        void remove();

    private:
        BattleUnitChooser* m_chooser;
        size_t m_position = 0;
    };

    explicit BattleUnitChooser(GuiServices* gui);
    ~BattleUnitChooser() override;

    static std::shared_ptr<BattleUnitChooser> create(GuiServices* gui);

    // Each appends a new row and returns it, valid while the chooser holds it. A unit type or
    // nation without a picture throws bad_id, and no row is made.
    BattleUnit* addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation, uint32_t count);
    BattleUnit* addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation, uint32_t count,
                         const UnitType& carriedType, const NationId& carriedNation);
    BattleUnit* addUnits(const UnitId& unitId, const UnitType& type, const NationId& nation, uint32_t count,
                         const UnitType& firstType, const NationId& firstNation, const UnitType& secondType,
                         const NationId& secondNation);
    // The plain row of a view's stack.
    BattleUnit* addStack(const client::BattleStackRecord& stack);
    // The first row of the stack; empty when none has it.
    std::shared_ptr<BattleUnit> find(const UnitId& unitId) const;
    Iterator iterator() noexcept { return Iterator(*this); }
    void removeAll();
    size_t getRowCount() const noexcept { return m_rows.size(); }

    // Removes every row whose stack none of the records names; record(i) gives record i.
    template <class Record>
    void removeMissing(size_t count, Record record)
    {
        for (Iterator rows = iterator(); rows.hasNext();) {
            const BattleUnit* row = rows.next();
            bool listed = false;
            for (size_t i = 0; i < count && !listed; ++i)
                listed = record(i).getUnitId() == unitIdOf(*row);
            if (!listed)
                rows.remove();
        }
    }
    // Gives each record's row its count; a stack without a row gets one from add(record).
    template <class Record, class Add>
    void applyRecords(size_t count, Record record, Add add)
    {
        for (size_t i = 0; i < count; ++i) {
            const auto& stack = record(i);
            if (!setCountOf(stack.getUnitId(), stack.getSize()))
                add(stack);
        }
    }
    // Brings the rows up to the records: rows that none names go first; a row that stays keeps
    // its place and gets only its count; a new stack's row, made by addRow(*this, record), comes
    // last.
    template <class Record, class AddRow>
    void update(size_t count, Record record, AddRow addRow)
    {
        removeMissing(count, record);
        applyRecords(count, record, [&](const auto& stack) { addRow(*this, stack); });
    }
    static void addPlainRow(BattleUnitChooser& chooser, const client::BattleStackRecord& stack)
    {
        chooser.addStack(stack);
    }
    // False when no row has the stack.
    bool setCountOf(const UnitId& unitId, uint32_t count);

    // Connects the unmarking to the window's help-cleared signal, once.
    void attach() override;
    // Lets go of the help signal until the next attach.
    void invalidate() override;
    void battleUnitChosen(BattleUnit* unit) override;
    void battleUnitMarked(BattleUnit* unit) override;
    void unmark();

private:
    static const UnitId& unitIdOf(const BattleUnit& row) noexcept;
    // A row that comes or goes unmarks the rows.
    BattleUnit* addRow(const std::shared_ptr<BattleUnit>& row);
    void removeRow(size_t index);

    std::vector<std::shared_ptr<BattleUnit>> m_rows;
    boost::signals2::scoped_connection m_helpConnection;
};
