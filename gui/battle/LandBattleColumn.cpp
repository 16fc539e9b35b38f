/*
 * Serves either side of a land battle with one class. The side given at construction decides which
 * stacks of the start view are read; later stacks arrive through the updateSide template, and the
 * battle view only switches the lower list.
 */
#include "gui/battle/LandBattleColumn.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleRequest.h"

namespace {

constexpr uint32_t PHASE_REMOVE_WITHDRAWALS = 11;

} // namespace

LandBattleColumn::LandBattleColumn(GuiServices* gui, ColumnBattleBoard* board, Side side)
    : BattleColumn(gui, board, side)
{
    auto status = createStatus();
    addCasualtiesAndButtons(*status);
    addBeside(*this, createLists(), status);
}

std::shared_ptr<LandBattleColumn> LandBattleColumn::create(GuiServices* gui, ColumnBattleBoard* board, Side side)
{
    return std::make_shared<LandBattleColumn>(gui, board, side);
}

void LandBattleColumn::startLandBattle(const client::StartLandBattleRequest& view)
{
    // The start view carries both sides' stacks, so the column has to pick its own; any side other
    // than ATTACKER reads the defender's.
    if (getSide() == Side::ATTACKER)
        fillUnits(view.getAttackerCount(), [&view](size_t i) -> const auto& { return view.getAttacker(i); }, BattleUnitChooser::addPlainRow);
    else
        fillUnits(view.getDefenderCount(), [&view](size_t i) -> const auto& { return view.getDefender(i); }, BattleUnitChooser::addPlainRow);
}

void LandBattleColumn::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    setShowingWithdrawn(view.getBattlePhase().value() == PHASE_REMOVE_WITHDRAWALS);
}
