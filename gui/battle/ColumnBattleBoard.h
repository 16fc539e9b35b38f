#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleBoard.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>

class AbortWithdrawalMessage;
class BattleColumn;
class BattlePhase;
class GameSpaceChosenMessage;
class ReActionButton;
class ReActionField;

// The board of a land or sea battle: the attacker's column above the defender's, and beside them
// the round, the phase, "Remove Casualties", "Remove Withdrawals" and "Stop". It also runs the
// choice of the territory to which withdrawn units retreat: hidden, it lets the map take the
// click.
class ColumnBattleBoard : public BattleBoard, public ActionListener {
public:
    enum Command : int32_t { REMOVE_CASUALTIES = 1, REMOVE_WITHDRAWALS = 2, STOP = 3 };

    ~ColumnBattleBoard() override;

    void actionPerformed(ActionEvent& event) override;
    void beginWithdraw();
    void removeCasualties();
    void removeWithdrawals();
    void setChoosingRefuge(bool on);
    bool isChoosingRefuge() const noexcept { return m_choosingRefuge; }
    void gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey key);
    void abortWithdrawal(const AbortWithdrawalMessage& message, PublisherKey key);

    const std::shared_ptr<ReActionButton>& getButton(Command command) const noexcept;

protected:
    // The keys are those of the tool bar (its "Cancel" ends the choice of a retreat) and of the
    // game map (its clicks choose the retreat); kept for the destructor, since both may be gone
    // by then.
    ColumnBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar, PublisherKey gameMap);

    // Lays the columns out (of even height or each at its own), the battle frame beside them,
    // and sets the title.
    void build(const std::shared_ptr<BattleColumn>& attacker, const std::shared_ptr<BattleColumn>& defender,
               bool evenColumns, uint32_t titleText);
    void showPhase(uint32_t round, const BattlePhase& phase);
    // What "Remove Withdrawals" does when the asking player has withdrawn nothing.
    virtual void endWithdrawal(const BattlePhase& phase);

private:
    std::shared_ptr<ReActionButton> m_stopButton;
    std::shared_ptr<ReActionButton> m_removeCasualtiesButton;
    std::shared_ptr<ReActionButton> m_removeWithdrawalsButton;
    std::shared_ptr<ReActionField> m_roundField;
    std::shared_ptr<ReActionField> m_phaseField;
    bool m_choosingRefuge = false;
    PublisherKey m_toolBarKey;
    PublisherKey m_gameMapKey;
};
