#pragma once

#include "gui/battle/BattleColumn.h"

#include <memory>

class ColumnBattleBoard;

namespace client {
class StartLandBattleRequest;
class UpdateLandBattleRequest;
} // namespace client

// One side's half of a land battle board, its lists beside its numbers and buttons; the
// attacker's lower list shows the withdrawn stacks while the battle removes withdrawals.
class LandBattleColumn : public BattleColumn {
public:
    LandBattleColumn(GuiServices* gui, ColumnBattleBoard* board, Side side);

    static std::shared_ptr<LandBattleColumn> create(GuiServices* gui, ColumnBattleBoard* board, Side side);

    // The upper list from the start view's stacks of this side.
    void startLandBattle(const client::StartLandBattleRequest& view);
    // The side's own view: the attacker's or the defender's.
    template <class View>
    void updateSide(const View& view)
    {
        updateLists(view, BattleUnitChooser::addPlainRow);
    }
    // Switches the lower list between casualties and withdrawn stacks by the phase.
    void updateLandBattle(const client::UpdateLandBattleRequest& view);
};
