#pragma once

#include "gui/battle/BattleColumn.h"

#include <memory>

class ColumnBattleBoard;

namespace client {
class StartLandBattleRequest;
class UpdateLandBattleAttackerRequest;
class UpdateLandBattleRequest;
} // namespace client

// The attacker's half of a land battle board, its lists beside its numbers and buttons; the
// lower list shows the withdrawn stacks while the battle removes withdrawals.
class LandBattleAttacker : public BattleColumn {
public:
    LandBattleAttacker(GuiServices* gui, ColumnBattleBoard* board);

    static std::shared_ptr<LandBattleAttacker> create(GuiServices* gui, ColumnBattleBoard* board);

    void startLandBattle(const client::StartLandBattleRequest& view);
    void updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view);
    // Switches the lower list between casualties and withdrawn stacks by the phase.
    void updateLandBattle(const client::UpdateLandBattleRequest& view);
};
