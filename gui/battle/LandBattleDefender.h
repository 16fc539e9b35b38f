#pragma once

#include "gui/battle/BattleColumn.h"

#include <memory>

class ColumnBattleBoard;

namespace client {
class StartLandBattleRequest;
class UpdateLandBattleDefenderRequest;
} // namespace client

// The defender's half of a land battle board: its lists beside its numbers and "Fire".
class LandBattleDefender : public BattleColumn {
public:
    LandBattleDefender(GuiServices* gui, ColumnBattleBoard* board);

    static std::shared_ptr<LandBattleDefender> create(GuiServices* gui, ColumnBattleBoard* board);

    void startLandBattle(const client::StartLandBattleRequest& view);
    void updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view);
};
