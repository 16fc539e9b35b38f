#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/toolkit/ActionListener.h"
#include "gui/toolkit/ReActionLayout.h"

#include <memory>

class BattleUnitChooser;
class BattleUnitChosenMessage;
class GuiInterface;
class LandBattleBoard;
class ReActionButton;
class ReActionField;

namespace client {
class StartLandBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleRequest;
} // namespace client

// The attacker's half of a land battle board: its alive stacks above the stacks chosen as
// casualties this round, or the withdrawn stacks while the battle removes withdrawals; the hits
// to take, the casualties chosen, "Fire" and "Withdraw".
class LandBattleAttacker : public ReActionLayout, public ActionListener {
public:
    LandBattleAttacker(GuiInterface* gui, LandBattleBoard* board);
    ~LandBattleAttacker() override;

    static std::shared_ptr<LandBattleAttacker> create(GuiInterface* gui, LandBattleBoard* board);

    void startLandBattle(const client::StartLandBattleRequest& view);
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view);
    // Switches the lower list between casualties and withdrawn stacks by the phase.
    void updateLandBattle(const client::UpdateLandBattleRequest& view);
    void actionPerformed(ActionEvent& event) override;
    void unitChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey key);

    bool isShowingWithdrawn() const noexcept { return m_showingWithdrawn; }
    const std::shared_ptr<BattleUnitChooser>& getUnitChooser() const noexcept { return m_unitChooser; }
    const std::shared_ptr<BattleUnitChooser>& getCasualtyChooser() const noexcept { return m_casualtyChooser; }
    const std::shared_ptr<ReActionButton>& getFireButton() const noexcept { return m_fireButton; }
    const std::shared_ptr<ReActionButton>& getWithdrawButton() const noexcept { return m_withdrawButton; }

private:
    GuiInterface* m_gui;
    LandBattleBoard* m_board;
    std::shared_ptr<BattleUnitChooser> m_unitChooser;
    std::shared_ptr<ReActionField> m_hitsField;
    std::shared_ptr<ReActionButton> m_fireButton;
    std::shared_ptr<BattleUnitChooser> m_casualtyChooser;
    std::shared_ptr<ReActionField> m_casualtiesField;
    std::shared_ptr<ReActionButton> m_withdrawButton;
    bool m_showingWithdrawn = false;
};
