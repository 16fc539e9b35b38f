/*
 * Declares the raid board, which handles both sides itself instead of giving each a column object.
 * Views come in through two overrides, button presses through ActionListener and chosen rows
 * through Messenger callbacks.
 */
#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleBoard.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>

class BattleUnitChooser;
class BattleUnitChosenMessage;
class ReActionButton;
class ReActionField;
class ReActionLayout;

// The board of a strategic bombing raid: the raiding bombers and those chosen as casualties,
// the hits to take and the casualties chosen, both sides' "Fire", "Remove Casualties", the
// income the raided nation loses, the phase and "Stop".
class RaidBattleBoard : public BattleBoard, public ActionListener {
public:
    // The values run from 1 without gaps because the command minus 1 is the button's index in
    // m_buttons; a further command needs a larger array too.
    enum Command : int32_t { FIRE_ATTACKER = 1, FIRE_DEFENDER = 2, REMOVE_CASUALTIES = 3, STOP = 4 };

    RaidBattleBoard(GuiServices* gui, const TerritoryId& territoryId);
    ~RaidBattleBoard() override;

    void startRaidBattle(const client::StartRaidBattleRequest& view) override;
    void updateRaidBattle(const client::UpdateRaidBattleRequest& view) override;
    void actionPerformed(ActionEvent& event) override;
    // Handles a row chosen in the upper list, while casualtyChosen handles the lower one; the key
    // is not needed, as each list has its own handler.
    void unitChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey key);
    void removeCasualties();

    const std::shared_ptr<BattleUnitChooser>& getUnitChooser() const noexcept { return m_unitChooser; }
    const std::shared_ptr<BattleUnitChooser>& getCasualtyChooser() const noexcept { return m_casualtyChooser; }
    const std::shared_ptr<ReActionButton>& getButton(Command command) const noexcept;

private:
    std::shared_ptr<ReActionLayout> createAttackerLayout();
    std::shared_ptr<ReActionLayout> createDefenderLayout();
    std::shared_ptr<ReActionLayout> createBattleLayout();
    std::shared_ptr<ReActionButton> addCommandButton(ReActionLayout& layout, uint32_t text, Command command);

    // Both choosers must stay the same objects for the board's life, since the destructor uses
    // their addresses to end the subscriptions.
    std::shared_ptr<BattleUnitChooser> m_unitChooser;
    std::shared_ptr<BattleUnitChooser> m_casualtyChooser;
    std::shared_ptr<ReActionField> m_hitsField;
    std::shared_ptr<ReActionField> m_casualtiesField;
    std::shared_ptr<ReActionField> m_incomeLostField;
    std::shared_ptr<ReActionField> m_phaseField;
    std::shared_ptr<ReActionButton> m_buttons[4];
};
