/*
 * Routes the views of a sea battle to an attacker's and a defender's column of different classes,
 * and to the round and phase display. Views for another territory are dropped. The start view and
 * the battle view go to both columns, while each side's own view goes to its column alone. The
 * board also decides what ending a withdrawal means when nothing was withdrawn, which depends on
 * the phase.
 */
#include "gui/battle/SeaBattleBoard.h"

#include "client/requests/BattleRequests.h"
#include "client/views/StartSeaBattleRequest.h"
#include "client/views/UpdateSeaBattleAttackerRequest.h"
#include "client/views/UpdateSeaBattleDefenderRequest.h"
#include "client/views/UpdateSeaBattleRequest.h"
#include "foundation/ids/BattlePhase.h"
#include "gui/map/GuiServices.h"
#include "gui/battle/SeaBattleAttacker.h"
#include "gui/battle/SeaBattleDefender.h"

namespace {

constexpr uint32_t TEXT_SEA_BATTLE = 115;
// SeaBattleAttacker.cpp has its own constant for phase 12, so the two must be changed together.
constexpr uint32_t PHASE_ATTACKER_SUBMARINES_WITHDRAW = 12;
constexpr uint32_t PHASE_DEFENDER_SUBMARINES_WITHDRAW = 13;

} // namespace

SeaBattleBoard::SeaBattleBoard(GuiServices* gui, const TerritoryId& territoryId, PublisherKey toolBar,
                               PublisherKey gameMap)
    : ColumnBattleBoard(gui, territoryId, toolBar, gameMap)
    , m_attacker(SeaBattleAttacker::create(gui, this))
    , m_defender(SeaBattleDefender::create(gui, this))
{
    // Passing false lets each column keep its own height, where the land board passes true.
    build(m_attacker, m_defender, false, TEXT_SEA_BATTLE);
}

SeaBattleBoard::~SeaBattleBoard() = default;

void SeaBattleBoard::startSeaBattle(const client::StartSeaBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_attacker->startSeaBattle(view);
    m_defender->startSeaBattle(view);
    showPhase(view.getRound(), view.getBattlePhase());
}

void SeaBattleBoard::updateSeaBattle(const client::UpdateSeaBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    showPhase(view.getRound(), view.getBattlePhase());
    // Unlike on the land board, both columns are told of the phase here.
    m_attacker->updateSeaBattle(view);
    m_defender->updateSeaBattle(view);
}

void SeaBattleBoard::updateSeaBattleAttacker(const client::UpdateSeaBattleAttackerRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_attacker->updateSeaBattleAttacker(view);
}

void SeaBattleBoard::updateSeaBattleDefender(const client::UpdateSeaBattleDefenderRequest& view)
{
    if (view.getTerritoryId() == getTerritoryId())
        m_defender->updateSeaBattleDefender(view);
}

void SeaBattleBoard::endWithdrawal(const BattlePhase& phase)
{
    // Only phases 12 and 13 send the request. In any other phase, such as 11, the call does
    // nothing, so the button cannot end that phase from here.
    if (phase.value() == PHASE_ATTACKER_SUBMARINES_WITHDRAW || phase.value() == PHASE_DEFENDER_SUBMARINES_WITHDRAW)
        getGuiInterface()->requestAccepted(std::make_unique<client::EndWithdrawRequest>(getTerritoryId()));
}
