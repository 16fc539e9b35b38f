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
class UpdateLandBattleDefenderRequest;
class UpdateLandBattleRequest;
} // namespace client

// The defender's half of a land battle board: its alive stacks above the stacks chosen as
// casualties this round, the hits to take, the casualties chosen, and "Fire".
class LandBattleDefender : public ReActionLayout, public ActionListener {
public:
    LandBattleDefender(GuiInterface* gui, LandBattleBoard* board);
    ~LandBattleDefender() override;

    static std::shared_ptr<LandBattleDefender> create(GuiInterface* gui, LandBattleBoard* board);

    void startLandBattle(const client::StartLandBattleRequest& view);
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view);
    void updateLandBattle(const client::UpdateLandBattleRequest& view);
    void actionPerformed(ActionEvent& event) override;
    void unitChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void fire();

    const std::shared_ptr<BattleUnitChooser>& getUnitChooser() const noexcept { return m_unitChooser; }
    const std::shared_ptr<BattleUnitChooser>& getCasualtyChooser() const noexcept { return m_casualtyChooser; }
    const std::shared_ptr<ReActionButton>& getFireButton() const noexcept { return m_fireButton; }

private:
    GuiInterface* m_gui;
    LandBattleBoard* m_board;
    std::shared_ptr<BattleUnitChooser> m_unitChooser;
    std::shared_ptr<ReActionField> m_hitsField;
    std::shared_ptr<ReActionButton> m_fireButton;
    std::shared_ptr<BattleUnitChooser> m_casualtyChooser;
    std::shared_ptr<ReActionField> m_casualtiesField;
};
