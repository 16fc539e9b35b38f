#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstddef>
#include <memory>

class BattleUnitChosenMessage;
class ColumnBattleBoard;
class GuiServices;
class ReActionButton;
class ReActionField;


// One side's column of a land or sea battle board: a framed group with the side's alive stacks
// above its casualties (or, while the side withdraws, its withdrawn stacks), the hits it must
// take, the casualties chosen and "Fire"; an attacker's column also has "Withdraw". A press on a
// row asks the server for one unit: as a casualty, or withdrawn while the column shows the
// withdrawn stacks; a press on a lower row takes it back.
class BattleColumn : public ReActionLayout, public ActionListener {
public:
    enum class Side { ATTACKER, DEFENDER };

    ~BattleColumn() override;

    void actionPerformed(ActionEvent& event) override;
    void unitChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    // The attacker's plain "Fire", or the defender's, whose refusals for the casualties are told.
    void fire();

    Side getSide() const noexcept { return m_side; }
    bool isShowingWithdrawn() const noexcept { return m_showingWithdrawn; }
    const std::shared_ptr<BattleUnitChooser>& getUnitChooser() const noexcept { return m_unitChooser; }
    const std::shared_ptr<BattleUnitChooser>& getCasualtyChooser() const noexcept { return m_casualtyChooser; }
    const std::shared_ptr<ReActionButton>& getFireButton() const noexcept { return m_fireButton; }
    // Null in a defender's column.
    const std::shared_ptr<ReActionButton>& getWithdrawButton() const noexcept { return m_withdrawButton; }

protected:
    // The caption, the two lists and their subscriptions; the subclass lays them out with the
    // parts below.
    BattleColumn(GuiServices* gui, ColumnBattleBoard* board, Side side);

    // The lists stacked in even heights, the upper one first.
    std::shared_ptr<ReActionLayout> createLists() const;
    // The status column with "Hits:"; the caller adds any fields of its own, then
    // addCasualtiesAndButtons adds "Casualties:", "Fire" and an attacker's "Withdraw".
    std::shared_ptr<ReActionLayout> createStatus();
    void addCasualtiesAndButtons(ReActionLayout& status);
    // Adds the status column at its natural size beside the lists, in the row.
    static void addBeside(ReActionLayout& row, const std::shared_ptr<ReActionLayout>& lists,
                          const std::shared_ptr<ReActionLayout>& status);

    // A change of mode empties the lower list, for the list of the other kind to fill.
    void setShowingWithdrawn(bool on);
    void showNumbers(uint32_t hits, uint32_t casualties);

    // Fills the upper list from a start view's records.
    template <class Record, class AddRow>
    void fillUnits(size_t count, Record record, AddRow addRow)
    {
        for (size_t i = 0; i < count; ++i)
            addRow(*m_unitChooser, record(i));
    }
    // Brings numbers and lists up to the side's view: the lower list from the withdrawn stacks
    // while the column shows them, else from the casualties (BattleUnitChooser::update).
    template <class View, class AddRow>
    void updateLists(const View& view, AddRow addRow)
    {
        showNumbers(view.getHits(), view.getCasualties());
        const auto alive = [&view](size_t i) -> const auto& { return view.getAlive(i); };
        if constexpr (requires { view.getWithdrawnCount(); }) {
            if (m_showingWithdrawn) {
                const auto withdrawn = [&view](size_t i) -> const auto& { return view.getWithdrawn(i); };
                applyLists(view.getAliveCount(), alive, view.getWithdrawnCount(), withdrawn, addRow);
                return;
            }
        }
        const auto dead = [&view](size_t i) -> const auto& { return view.getDead(i); };
        applyLists(view.getAliveCount(), alive, view.getDeadCount(), dead, addRow);
    }

private:
    template <class Upper, class Lower, class AddRow>
    void applyLists(size_t upperCount, Upper upper, size_t lowerCount, Lower lower, AddRow addRow)
    {
        m_unitChooser->update(upperCount, upper, addRow);
        m_casualtyChooser->update(lowerCount, lower, addRow);
    }

    GuiServices* m_gui;
    ColumnBattleBoard* m_board;
    Side m_side;
    std::shared_ptr<BattleUnitChooser> m_unitChooser;
    std::shared_ptr<ReActionField> m_hitsField;
    std::shared_ptr<ReActionButton> m_fireButton;
    std::shared_ptr<BattleUnitChooser> m_casualtyChooser;
    std::shared_ptr<ReActionField> m_casualtiesField;
    std::shared_ptr<ReActionButton> m_withdrawButton;
    bool m_showingWithdrawn = false;
};
