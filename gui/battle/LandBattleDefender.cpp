/*
 * Fills the defender's column of a land battle: the start view gives the first stacks, the
 * defender's update view refreshes the lists, and nothing here depends on the phase.
 */
#include "gui/battle/LandBattleDefender.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"

LandBattleDefender::LandBattleDefender(GuiServices* gui, ColumnBattleBoard* board)
    : BattleColumn(gui, board, Side::DEFENDER)
{
    auto status = createStatus();
    addCasualtiesAndButtons(*status);
    addBeside(*this, createLists(), status);
}

std::shared_ptr<LandBattleDefender> LandBattleDefender::create(GuiServices* gui, ColumnBattleBoard* board)
{
    return std::make_shared<LandBattleDefender>(gui, board);
}

void LandBattleDefender::startLandBattle(const client::StartLandBattleRequest& view)
{
    // The const auto& return type hands on a reference; with plain auto each stack would be
    // copied.
    fillUnits(view.getDefenderCount(), [&view](size_t i) -> const auto& { return view.getDefender(i); }, BattleUnitChooser::addPlainRow);
}

void LandBattleDefender::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    updateLists(view, BattleUnitChooser::addPlainRow);
}
