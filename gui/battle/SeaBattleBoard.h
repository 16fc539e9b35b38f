#pragma once

#include "gui/battle/ColumnBattleBoard.h"

#include <memory>

class SeaBattleAttacker;
class SeaBattleDefender;

// The board of a battle in a sea zone, each column at the height of its own rows. In a
// submarine phase "Remove Withdrawals" of a player who withdrew nothing ends the phase.
class SeaBattleBoard : public ColumnBattleBoard {
public:
    SeaBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar, PublisherKey gameMap);
    ~SeaBattleBoard() override;

    void startSeaBattle(const client::StartSeaBattleRequest& view) override;
    void updateSeaBattle(const client::UpdateSeaBattleRequest& view) override;
    void updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view) override;
    void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view) override;

    const std::shared_ptr<SeaBattleAttacker>& getAttacker() const noexcept { return m_attacker; }
    const std::shared_ptr<SeaBattleDefender>& getDefender() const noexcept { return m_defender; }

protected:
    void endWithdrawal(const BattlePhase& phase) override;

private:
    std::shared_ptr<SeaBattleAttacker> m_attacker;
    std::shared_ptr<SeaBattleDefender> m_defender;
};
