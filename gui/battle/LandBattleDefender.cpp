#include "gui/battle/LandBattleDefender.h"

#include "client/requests/BattleRequests.h"
#include "client/views/StartLandBattleRequest.h"
#include "client/views/UpdateLandBattleDefenderRequest.h"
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
constexpr uint32_t TEXT_DEFENDER = 56;

} // namespace

LandBattleDefender::LandBattleDefender(GuiInterface* gui, LandBattleBoard* board)
    : m_gui(gui)
    , m_board(board)
{
    Catalog catalog;
    setLabel(catalog.getString(TEXT_DEFENDER), GROUP_FRAME);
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
    add(status);
    setChildWeightedWidth(status, 0);
    setChildWeightedHeight(status, 0);
    Messenger::instance().subscribe(m_unitChooser.get(), {this, &LandBattleDefender::unitChosen});
    Messenger::instance().subscribe(m_casualtyChooser.get(), {this, &LandBattleDefender::casualtyChosen});
}

LandBattleDefender::~LandBattleDefender()
{
    Messenger::instance().unsubscribe(m_unitChooser.get(), {this, &LandBattleDefender::unitChosen});
    Messenger::instance().unsubscribe(m_casualtyChooser.get(), {this, &LandBattleDefender::casualtyChosen});
}

std::shared_ptr<LandBattleDefender> LandBattleDefender::create(GuiInterface* gui, LandBattleBoard* board)
{
    return std::make_shared<LandBattleDefender>(gui, board);
}

void LandBattleDefender::startLandBattle(const client::StartLandBattleRequest& view)
{
    for (size_t i = 0; i < view.getDefenderCount(); ++i) {
        const auto& stack = view.getDefender(i);
        m_unitChooser->addUnits(stack.getUnitId(), stack.getUnitType(), stack.getNationId(), stack.getSize());
    }
}

void LandBattleDefender::updateLandBattleDefender(const client::UpdateLandBattleDefenderRequest& view)
{
    m_hitsField->setInteger(static_cast<long>(view.getHits()));
    m_casualtiesField->setInteger(static_cast<long>(view.getCasualties()));
    const auto alive = [&](size_t i) -> const auto& { return view.getAlive(i); };
    const auto dead = [&](size_t i) -> const auto& { return view.getDead(i); };
    m_unitChooser->removeMissing(view.getAliveCount(), alive);
    m_casualtyChooser->removeMissing(view.getDeadCount(), dead);
    m_unitChooser->applyRecords(view.getAliveCount(), alive);
    m_casualtyChooser->applyRecords(view.getDeadCount(), dead);
}

void LandBattleDefender::updateLandBattle(const client::UpdateLandBattleRequest&) {}

void LandBattleDefender::actionPerformed(ActionEvent& event)
{
    if (event.getSource() == m_fireButton.get())
        fire();
}

void LandBattleDefender::fire()
{
    LandBattleBoard::sendExplained(m_gui, std::make_unique<client::FireDefenderRequest>(m_board->getTerritoryId()));
}

void LandBattleDefender::unitChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    m_gui->requestAccepted(std::make_unique<client::KillDefenderRequest>(
        m_board->getTerritoryId(), message.getBattleUnit()->getUnitId(), uint32_t{1}));
}

void LandBattleDefender::casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    m_gui->requestAccepted(std::make_unique<client::ResurrectDefenderRequest>(
        m_board->getTerritoryId(), message.getBattleUnit()->getUnitId(), uint32_t{1}));
}
