#pragma once

#include "gui/battle/BattleColumn.h"

#include <memory>

class ColumnBattleBoard;

namespace client {
class StartSeaBattleRequest;
class UpdateSeaBattleDefenderRequest;
class UpdateSeaBattleRequest;
} // namespace client

// The defender's half of a sea battle board, as the land one; while the defender withdraws
// submarines its lower list shows the withdrawn stacks.
class SeaBattleDefender : public BattleColumn {
public:
    SeaBattleDefender(GuiServices* gui, ColumnBattleBoard* board);

    static std::shared_ptr<SeaBattleDefender> create(GuiServices* gui, ColumnBattleBoard* board);

    void startSeaBattle(const client::StartSeaBattleRequest& view);
    void updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view);
    // Switches the lower list between casualties and withdrawn stacks by the phase.
    void updateSeaBattle(const client::UpdateSeaBattleRequest& view);
};
