/*
 * Builds the parts of a side's column and turns its presses into requests to the server. Presses
 * on rows arrive through the Messenger, presses on the buttons through actionPerformed. The
 * handlers leave lists and numbers alone: these change when updateLists is given a new view.
 * m_showingWithdrawn is shared by both row handlers and picks the request they send. createStatus
 * and addCasualtiesAndButtons must both have run before showNumbers, which writes to the fields
 * they make.
 */
#include "gui/battle/BattleColumn.h"

#include "client/requests/BattleRequests.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/ColumnBattleBoard.h"
#include "gui/map/BattleUnitChosenMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"

namespace {

constexpr uint32_t TEXT_HITS = 48;
constexpr uint32_t TEXT_CASUALTIES = 49;
constexpr uint32_t TEXT_FIRE = 52;
constexpr uint32_t TEXT_ATTACKER = 55;
constexpr uint32_t TEXT_DEFENDER = 56;
constexpr uint32_t TEXT_WITHDRAW = 90;

} // namespace

BattleColumn::BattleColumn(GuiServices* gui, ColumnBattleBoard* board, Side side)
    : m_gui(gui)
    , m_board(board)
    , m_side(side)
    , m_unitChooser(BattleUnitChooser::create(gui))
    , m_casualtyChooser(BattleUnitChooser::create(gui))
{
    Catalog catalog;
    setLabel(catalog.getString(side == Side::ATTACKER ? TEXT_ATTACKER : TEXT_DEFENDER), GROUP_FRAME);
    setSpaceInner(true);
    // A message names the row but not its list, so each list gets a handler of its own, subscribed
    // under the chooser's address, the key it posts with.
    Messenger::instance().subscribe(m_unitChooser.get(), {this, &BattleColumn::unitChosen});
    Messenger::instance().subscribe(m_casualtyChooser.get(), {this, &BattleColumn::casualtyChosen});
}

BattleColumn::~BattleColumn()
{
    // Key and handler must match the constructor's pairs. The handlers are bound to this column,
    // while the choosers are shared and may live on after it.
    Messenger::instance().unsubscribe(m_unitChooser.get(), {this, &BattleColumn::unitChosen});
    Messenger::instance().unsubscribe(m_casualtyChooser.get(), {this, &BattleColumn::casualtyChosen});
}

std::shared_ptr<ReActionLayout> BattleColumn::createLists() const
{
    auto lists = ReActionLayout::create();
    lists->setOrientation(VERTICAL);
    lists->setSpaceInner(true);
    lists->setEvenSize(true);
    lists->add(m_unitChooser);
    lists->add(m_casualtyChooser);
    return lists;
}

std::shared_ptr<ReActionLayout> BattleColumn::createStatus()
{
    Catalog catalog;
    auto status = BattleBoard::createStatusLayout();
    m_hitsField = BattleBoard::addNumberField(*status, catalog.getString(TEXT_HITS));
    return status;
}

void BattleColumn::addCasualtiesAndButtons(ReActionLayout& status)
{
    Catalog catalog;
    m_casualtiesField = BattleBoard::addNumberField(status, catalog.getString(TEXT_CASUALTIES));
    m_fireButton = BattleBoard::addButton(status, catalog.getString(TEXT_FIRE), this);
    // A defender's column leaves m_withdrawButton null, and actionPerformed relies on that.
    if (m_side == Side::ATTACKER)
        m_withdrawButton = BattleBoard::addButton(status, catalog.getString(TEXT_WITHDRAW), this);
}

void BattleColumn::addBeside(ReActionLayout& row, const std::shared_ptr<ReActionLayout>& lists,
                             const std::shared_ptr<ReActionLayout>& status)
{
    row.add(lists);
    row.add(status);
    row.setChildWeightedWidth(status, 0);
    row.setChildWeightedHeight(status, 0);
}

void BattleColumn::setShowingWithdrawn(bool on)
{
    // A repeated call with the same mode must not empty a list that is already right.
    if (on == m_showingWithdrawn)
        return;
    // The chooser's update matches rows by unit id alone. Without this, the row of a dead stack
    // would stay for a withdrawn stack of the same id, with its old place and picture and only a
    // new count.
    m_casualtyChooser->removeAll();
    m_showingWithdrawn = on;
}

void BattleColumn::showNumbers(uint32_t hits, uint32_t casualties)
{
    m_hitsField->setInteger(static_cast<long>(hits));
    m_casualtiesField->setInteger(static_cast<long>(casualties));
}

void BattleColumn::actionPerformed(ActionEvent& event)
{
    // Buttons are told apart by address. The null test on the second keeps an event without a
    // source from matching the missing button of a defender.
    if (event.getSource() == m_fireButton.get())
        fire();
    else if (m_withdrawButton && event.getSource() == m_withdrawButton.get())
        m_board->beginWithdraw();
}

void BattleColumn::fire()
{
    const TerritoryId& site = m_board->getTerritoryId();
    if (m_side == Side::ATTACKER)
        m_gui->requestAccepted(std::make_unique<client::FireAttackerRequest>(site));
    else
        BattleBoard::sendExplained(m_gui, std::make_unique<client::FireDefenderRequest>(site));
}

void BattleColumn::unitChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    const TerritoryId site = m_board->getTerritoryId();
    const UnitId unit = message.getBattleUnit()->getUnitId();
    // The mode is tested before the side, so a column showing withdrawn stacks never sends a
    // casualty request from here. Each press asks for a single unit: a stack of 3 takes three
    // presses to go down completely.
    if (m_showingWithdrawn)
        m_gui->requestAccepted(std::make_unique<client::WithdrawUnitRequest>(site, unit, uint32_t{1}));
    else if (m_side == Side::ATTACKER)
        m_gui->requestAccepted(std::make_unique<client::KillAttackerRequest>(site, unit, uint32_t{1}));
    else
        m_gui->requestAccepted(std::make_unique<client::KillDefenderRequest>(site, unit, uint32_t{1}));
}

void BattleColumn::casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    const TerritoryId site = m_board->getTerritoryId();
    const UnitId unit = message.getBattleUnit()->getUnitId();
    // Mirrors unitChosen branch by branch, so that a press on a lower row undoes one press on the
    // upper row of the same stack, provided the mode is still the same.
    if (m_showingWithdrawn)
        m_gui->requestAccepted(std::make_unique<client::ReinstateUnitRequest>(site, unit, uint32_t{1}));
    else if (m_side == Side::ATTACKER)
        m_gui->requestAccepted(std::make_unique<client::ResurrectAttackerRequest>(site, unit, uint32_t{1}));
    else
        m_gui->requestAccepted(std::make_unique<client::ResurrectDefenderRequest>(site, unit, uint32_t{1}));
}
