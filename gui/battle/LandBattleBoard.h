/*
 * Declares the land board, which takes the four land battle views as overrides and passes them on
 * to the two columns it holds.
 */
#pragma once

#include "gui/battle/ColumnBattleBoard.h"

#include <memory>

class LandBattleColumn;

// The board of a battle in a land territory, its columns made the same height.
class LandBattleBoard : public ColumnBattleBoard {
public:
    LandBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar, PublisherKey gameMap);
    ~LandBattleBoard() override;

    void startLandBattle(const client::StartLandBattleRequest& view) override;
    void updateLandBattle(const client::UpdateLandBattleRequest& view) override;
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view) override;
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view) override;

    const std::shared_ptr<LandBattleColumn>& getAttacker() const noexcept { return m_attacker; }
    const std::shared_ptr<LandBattleColumn>& getDefender() const noexcept { return m_defender; }

private:
    // Both columns are made in the constructor and never replaced, so the getters return the same
    // non-null pointers as long as the board lives.
    std::shared_ptr<LandBattleColumn> m_attacker;
    std::shared_ptr<LandBattleColumn> m_defender;
};
