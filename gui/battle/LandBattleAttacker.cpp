#include "gui/battle/LandBattleAttacker.h"

#include "client/requests/BattleRequests.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleAttackerRequest.h"
#include "client/views/UpdateLandBattleRequest.h"
#include "foundation/texts/Catalog.h"
#include "gui/app/GuiInterface.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/battle/LandBattleBoard.h"
#include "gui/map/BattleUnitChosenMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"

namespace {

constexpr uint32_t TEXT_HITS = 48;
constexpr uint32_t TEXT_CASUALTIES = 49;
constexpr uint32_t TEXT_FIRE = 52;
constexpr uint32_t TEXT_ATTACKER = 55;
constexpr uint32_t TEXT_WITHDRAW = 90;
constexpr uint32_t PHASE_REMOVE_WITHDRAWALS = 11;

} // namespace

LandBattleAttacker::LandBattleAttacker(GuiInterface* gui, LandBattleBoard* board)
    : m_gui(gui)
    , m_board(board)
{
    Catalog catalog;
    setLabel(catalog.getString(TEXT_ATTACKER), GROUP_FRAME);
    setSpaceInner(true);
    auto lists = ReActionLayout::create();
    lists->setOrientation(VERTICAL);
    lists->setSpaceInner(true);
    lists->setEvenSize(true);
    m_unitChooser = BattleUnitChooser::create(gui);
    m_casualtyChooser = BattleUnitChooser::create(gui);
    lists->add(m_unitChooser);
    lists->add(m_casualtyChooser);
    add(lists);
    auto status = LandBattleBoard::createStatusLayout();
    m_hitsField = LandBattleBoard::addNumberField(*status, catalog.getString(TEXT_HITS));
    m_casualtiesField = LandBattleBoard::addNumberField(*status, catalog.getString(TEXT_CASUALTIES));
    m_fireButton = LandBattleBoard::addButton(*status, catalog.getString(TEXT_FIRE), this);
    m_withdrawButton = LandBattleBoard::addButton(*status, catalog.getString(TEXT_WITHDRAW), this);
    add(status);
    setChildWeightedWidth(status, 0);
    setChildWeightedHeight(status, 0);
    Messenger::instance().subscribe(m_unitChooser.get(), {this, &LandBattleAttacker::unitChosen});
    Messenger::instance().subscribe(m_casualtyChooser.get(), {this, &LandBattleAttacker::casualtyChosen});
}

LandBattleAttacker::~LandBattleAttacker()
{
    Messenger::instance().unsubscribe(m_unitChooser.get(), {this, &LandBattleAttacker::unitChosen});
    Messenger::instance().unsubscribe(m_casualtyChooser.get(), {this, &LandBattleAttacker::casualtyChosen});
}

std::shared_ptr<LandBattleAttacker> LandBattleAttacker::create(GuiInterface* gui, LandBattleBoard* board)
{
    return std::make_shared<LandBattleAttacker>(gui, board);
}

void LandBattleAttacker::startLandBattle(const client::StartLandBattleRequest& view)
{
    for (size_t i = 0; i < view.getAttackerCount(); ++i) {
        const auto& stack = view.getAttacker(i);
        m_unitChooser->addUnits(stack.getUnitId(), stack.getUnitType(), stack.getNationId(), stack.getSize());
    }
}

void LandBattleAttacker::updateLandBattle(const client::UpdateLandBattleRequest& view)
{
    const bool withdrawals = view.getBattlePhase().value() == PHASE_REMOVE_WITHDRAWALS;
    if (withdrawals == m_showingWithdrawn)
        return;
    m_casualtyChooser->removeAll();
    m_showingWithdrawn = withdrawals;
}

void LandBattleAttacker::updateLandBattleAttacker(const client::UpdateLandBattleAttackerRequest& view)
{
    m_hitsField->setInteger(static_cast<long>(view.getHits()));
    m_casualtiesField->setInteger(static_cast<long>(view.getCasualties()));
    const auto alive = [&](size_t i) -> const auto& { return view.getAlive(i); };
    const auto dead = [&](size_t i) -> const auto& { return view.getDead(i); };
    const auto withdrawn = [&](size_t i) -> const auto& { return view.getWithdrawn(i); };
    m_unitChooser->removeMissing(view.getAliveCount(), alive);
    if (m_showingWithdrawn)
        m_casualtyChooser->removeMissing(view.getWithdrawnCount(), withdrawn);
    else
        m_casualtyChooser->removeMissing(view.getDeadCount(), dead);
    m_unitChooser->applyRecords(view.getAliveCount(), alive);
    if (m_showingWithdrawn)
        m_casualtyChooser->applyRecords(view.getWithdrawnCount(), withdrawn);
    else
        m_casualtyChooser->applyRecords(view.getDeadCount(), dead);
}

void LandBattleAttacker::actionPerformed(ActionEvent& event)
{
    if (event.getSource() == m_fireButton.get())
        m_gui->requestAccepted(std::make_unique<client::FireAttackerRequest>(m_board->getTerritoryId()));
    else if (event.getSource() == m_withdrawButton.get())
        m_board->beginWithdraw();
}

void LandBattleAttacker::unitChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    const TerritoryId site = m_board->getTerritoryId();
    const UnitId unit = message.getBattleUnit()->getUnitId();
    if (m_showingWithdrawn)
        m_gui->requestAccepted(std::make_unique<client::WithdrawUnitRequest>(site, unit, uint32_t{1}));
    else
        m_gui->requestAccepted(std::make_unique<client::KillAttackerRequest>(site, unit, uint32_t{1}));
}

void LandBattleAttacker::casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    const TerritoryId site = m_board->getTerritoryId();
    const UnitId unit = message.getBattleUnit()->getUnitId();
    if (m_showingWithdrawn)
        m_gui->requestAccepted(std::make_unique<client::ReinstateUnitRequest>(site, unit, uint32_t{1}));
    else
        m_gui->requestAccepted(std::make_unique<client::ResurrectAttackerRequest>(site, unit, uint32_t{1}));
}
