#pragma once

#include "foundation/texts/Messenger.h"
#include "gui/battle/BattleBoard.h"
#include "gui/toolkit/ActionListener.h"

#include <memory>
#include <string>

class AbortWithdrawalMessage;
class GameSpaceChosenMessage;
class LandBattleAttacker;
class LandBattleDefender;
class ReActionButton;
class ReActionField;
class ReActionLayout;

namespace client {
class GameMasterRequest;
} // namespace client

// The board of a battle in a land territory: the attacker's column above the defender's, and
// beside them the round, the phase, "Remove Casualties", "Remove Withdrawals" and "Stop". It also
// runs the choice of the territory to which withdrawn attackers retreat: hidden, it lets the map
// take the click.
class LandBattleBoard : public BattleBoard, public ActionListener {
public:
    enum Command : int32_t { REMOVE_CASUALTIES = 1, REMOVE_WITHDRAWALS = 2, STOP = 3 };

    // The keys are those of the tool bar (its "Cancel" ends the choice of a retreat) and of the
    // game map (its clicks choose the retreat); kept for the destructor, since both may be gone
    // by then.
    LandBattleBoard(GuiInterface* gui, const TerritoryId& territoryId, PublisherKey toolBar, PublisherKey gameMap);
    ~LandBattleBoard() override;

    void startLandBattle(const client::StartLandBattleRequest& view) override;
    void updateLandBattle(const client::UpdateLandBattleRequest& view) override;
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) override;
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) override;
    void actionPerformed(ActionEvent& event) override;

    void beginWithdraw();
    void removeCasualties();
    void removeWithdrawals();
    void setChoosingRefuge(bool on);
    bool isChoosingRefuge() const noexcept { return m_choosingRefuge; }
    void gameSpaceChosen(const GameSpaceChosenMessage& message, PublisherKey key);
    void abortWithdrawal(const AbortWithdrawalMessage& message, PublisherKey key);

    const std::shared_ptr<LandBattleAttacker>& getAttacker() const noexcept { return m_attacker; }
    const std::shared_ptr<LandBattleDefender>& getDefender() const noexcept { return m_defender; }
    const std::shared_ptr<ReActionButton>& getButton(Command command) const noexcept;

    // Sends the request; a refusal for too few or too many casualties is told in a notice. The
    // caller's board may be gone when it returns.
    static void sendExplained(GuiInterface* gui, std::unique_ptr<client::GameMasterRequest> request);
    // The parts the columns share: the status column beside the lists, its number fields
    // (showing 0) and its buttons, each kept at its natural height.
    static std::shared_ptr<ReActionLayout> createStatusLayout();
    static std::shared_ptr<ReActionField> addNumberField(ReActionLayout& layout, const std::string& caption);
    static std::shared_ptr<ReActionButton> addButton(ReActionLayout& layout, const std::string& text,
                                                     ActionListener* listener);

private:
    std::shared_ptr<ReActionButton> m_stopButton;
    std::shared_ptr<ReActionButton> m_removeCasualtiesButton;
    std::shared_ptr<ReActionButton> m_removeWithdrawalsButton;
    std::shared_ptr<ReActionField> m_roundField;
    std::shared_ptr<ReActionField> m_phaseField;
    std::shared_ptr<LandBattleAttacker> m_attacker;
    std::shared_ptr<LandBattleDefender> m_defender;
    bool m_choosingRefuge = false;
    // Expires with the board: a handler whose request let a stop view close it stops there.
    std::shared_ptr<char> m_life = std::make_shared<char>();
    PublisherKey m_toolBarKey;
    PublisherKey m_gameMapKey;
};
