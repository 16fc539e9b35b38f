/*
 * Routes the views of a land battle to two columns of one class, one per side, and to the round
 * and phase display. Each handler first compares the view's territory with the board's own and
 * drops the view when they differ. The start view fills both columns; later each side's own view
 * reaches only that side's column.
 */
#include "gui/battle/LandBattleBoard.h"

#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "gui/battle/LandBattleColumn.h"

namespace {

constexpr uint32_t TEXT_LAND_BATTLE = 114;

} // namespace

LandBattleBoard::LandBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar,
                                 PublisherKey gameMap)
    : ColumnBattleBoard(gui, territoryId, toolBar, gameMap)
    , m_attacker(LandBattleColumn::create(gui, this, BattleColumn::Side::ATTACKER))
    , m_defender(LandBattleColumn::create(gui, this, BattleColumn::Side::DEFENDER))
{
    // The initialisers above have already made both columns, so build receives complete objects.
    build(m_attacker, m_defender, true, TEXT_LAND_BATTLE);
}

LandBattleBoard::~LandBattleBoard() = default;

void LandBattleBoard::startLandBattle(const client::StartLandBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_attacker->startLandBattle(view);
    m_defender->startLandBattle(view);
    showPhase(view.getRound(), view.getBattlePhase());
}

void LandBattleBoard::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    showPhase(view.getRound(), view.getBattlePhase());
    // Only the attacker's column is told of the phase, since the defender's lower list does not
    // switch to withdrawn stacks.
    m_attacker->updateLandBattle(view);
}

void LandBattleBoard::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_attacker->updateSide(view);
}

void LandBattleBoard::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_defender->updateSide(view);
}
