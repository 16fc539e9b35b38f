/*
 * Fills the attacker's column of a land battle from three views. The start view gives the first
 * stacks, the attacker's own update view refreshes the lists, and the battle's update view only
 * decides, by the phase, what the lower list shows.
 */
#include "gui/battle/LandBattleAttacker.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleRequest.h"

namespace {

constexpr uint32_t PHASE_REMOVE_WITHDRAWALS = 11;

} // namespace

LandBattleAttacker::LandBattleAttacker(GuiServices* gui, ColumnBattleBoard* board)
    : BattleColumn(gui, board, Side::ATTACKER)
{
    auto status = createStatus();
    addCasualtiesAndButtons(*status);
    addBeside(*this, createLists(), status);
}

std::shared_ptr<LandBattleAttacker> LandBattleAttacker::create(GuiServices* gui, ColumnBattleBoard* board)
{
    return std::make_shared<LandBattleAttacker>(gui, board);
}

void LandBattleAttacker::startLandBattle(const client::StartLandBattleRequest& view)
{
    fillUnits(view.getAttackerCount(), [&view](size_t i) -> const auto& { return view.getAttacker(i); }, BattleUnitChooser::addPlainRow);
}

void LandBattleAttacker::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    // The comparison is made for each view, so the first one whose phase is no longer 11 switches
    // the lower list back to casualties.
    setShowingWithdrawn(view.getBattlePhase().value() == PHASE_REMOVE_WITHDRAWALS);
}

void LandBattleAttacker::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    updateLists(view, BattleUnitChooser::addPlainRow);
}
