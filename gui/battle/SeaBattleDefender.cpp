/*
 * Builds the defender's column of a sea battle board and feeds it from three views. The start view
 * fills the unit rows, the defender view refreshes the lists, and the general battle view is read
 * for its phase alone, which decides what the lower list shows. Rows and lists themselves are
 * handled by BattleColumn.
 */
#include "gui/battle/SeaBattleDefender.h"

#include "client/views/StartSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"

namespace {

constexpr uint32_t PHASE_DEFENDER_SUBMARINES_WITHDRAW = 13;

} // namespace

SeaBattleDefender::SeaBattleDefender(GuiServices* gui, ColumnBattleBoard* board)
    : BattleColumn(gui, board, Side::DEFENDER)
{
    auto status = createStatus();
    addCasualtiesAndButtons(*status);
    addBeside(*this, createLists(), status);
}

std::shared_ptr<SeaBattleDefender> SeaBattleDefender::create(GuiServices* gui, ColumnBattleBoard* board)
{
    return std::make_shared<SeaBattleDefender>(gui, board);
}

void SeaBattleDefender::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    fillUnits(view.getDefenderCount(), [&view](size_t i) -> const auto& { return view.getDefender(i); }, BattleUnitChooser::addPlainRow);
}

void SeaBattleDefender::updateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    // Set anew by each update, so any phase other than 13 switches back to the casualties without
    // a separate reset.
    setShowingWithdrawn(view.getBattlePhase().value() == PHASE_DEFENDER_SUBMARINES_WITHDRAW);
}

void SeaBattleDefender::updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view)
{
    updateLists(view, BattleUnitChooser::addPlainRow);
}
