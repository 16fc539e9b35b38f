/*
 * Builds the board of a raid, shows the raid's views on it and turns clicks into requests. Start
 * and update views for this territory write the fields and the two lists. Clicks on buttons or
 * rows only send requests through GuiServices; their handlers leave the numbers and lists alone,
 * so these change when an update view arrives. The choosers report chosen rows through Messenger,
 * to which the board is subscribed from the end of its constructor until its destructor.
 */
#include "gui/battle/RaidBattleBoard.h"

#include "client/requests/BattleRequests.h"
#include "client/views/StartRaidBattleRequest.h"
#include "client/views/UpdateRaidBattleRequest.h"
#include "foundation/texts/Catalog.h"
#include "gui/map/GuiServices.h"
#include "gui/battle/BattleUnit.h"
#include "gui/battle/BattleUnitChooser.h"
#include "gui/map/BattleUnitChosenMessage.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLayout.h"

namespace {

constexpr uint32_t TEXT_HITS = 48;
constexpr uint32_t TEXT_CASUALTIES = 49;
constexpr uint32_t TEXT_FIRE = 52;
constexpr uint32_t TEXT_STOP = 53;
constexpr uint32_t TEXT_REMOVE_CASUALTIES = 54;
constexpr uint32_t TEXT_ATTACKER = 55;
constexpr uint32_t TEXT_DEFENDER = 56;
constexpr uint32_t TEXT_BATTLE = 57;
constexpr uint32_t TEXT_RAID = 116;
constexpr uint32_t TEXT_INCOME_LOST = 117;

} // namespace

RaidBattleBoard::RaidBattleBoard(GuiServices* gui, const TerritoryId& territoryId)
    : BattleBoard(gui, territoryId)
{
    Catalog catalog;
    const auto root = getRootLayout();
    auto units = ReActionLayout::create();
    units->setOrientation(ReActionLayout::VERTICAL);
    root->add(units);
    units->add(createAttackerLayout());
    units->add(createDefenderLayout());
    auto battle = createGroup(catalog.getString(TEXT_BATTLE));
    root->add(battle);
    auto panel = createBattleLayout();
    battle->add(panel);
    battle->setChildWeightedHeight(panel, 0);
    // The choosers' addresses are the publisher keys, so this must follow createAttackerLayout,
    // which makes both choosers; earlier, both keys would be null.
    Messenger::instance().subscribe(m_unitChooser.get(), {this, &RaidBattleBoard::unitChosen});
    Messenger::instance().subscribe(m_casualtyChooser.get(), {this, &RaidBattleBoard::casualtyChosen});
    setTitle(catalog.getString(TEXT_RAID));
}

RaidBattleBoard::~RaidBattleBoard()
{
    // The keys and handlers must match those of the constructor. The choosers still exist here,
    // because members are destroyed only after the destructor's body has run.
    Messenger::instance().unsubscribe(m_unitChooser.get(), {this, &RaidBattleBoard::unitChosen});
    Messenger::instance().unsubscribe(m_casualtyChooser.get(), {this, &RaidBattleBoard::casualtyChosen});
}

// Makes a button that reports to this board and stores it under its command, so STOP, which is 4,
// goes to m_buttons[3]. The command set on the button is also what actionPerformed switches on.
std::shared_ptr<ReActionButton> RaidBattleBoard::addCommandButton(ReActionLayout& layout, uint32_t text, Command command)
{
    Catalog catalog;
    auto button = addButton(layout, catalog.getString(text), this);
    button->setCommand(command);
    m_buttons[command - 1] = button;
    return button;
}

std::shared_ptr<ReActionLayout> RaidBattleBoard::createAttackerLayout()
{
    Catalog catalog;
    auto group = createGroup(catalog.getString(TEXT_ATTACKER), false);
    auto lists = ReActionLayout::create();
    lists->setOrientation(ReActionLayout::VERTICAL);
    lists->setSpaceInner(true);
    lists->setEvenSize(true);
    group->add(lists);
    // The upper list is for the units still alive and the lower one for those chosen as
    // casualties; updateRaidBattle fills them from the view's alive and dead stacks.
    m_unitChooser = BattleUnitChooser::create(getGuiInterface());
    lists->add(m_unitChooser);
    m_casualtyChooser = BattleUnitChooser::create(getGuiInterface());
    lists->add(m_casualtyChooser);
    auto controls = createStatusLayout();
    group->add(controls);
    group->setChildWeightedHeight(controls, 0);
    group->setChildWeightedWidth(controls, 0);
    m_hitsField = addNumberField(*controls, catalog.getString(TEXT_HITS));
    m_casualtiesField = addNumberField(*controls, catalog.getString(TEXT_CASUALTIES));
    addCommandButton(*controls, TEXT_FIRE, FIRE_ATTACKER);
    addCommandButton(*controls, TEXT_REMOVE_CASUALTIES, REMOVE_CASUALTIES);
    return group;
}

// The defender has no unit lists, only the income lost and a fire button. That button has the same
// text as the attacker's, so its command alone tells the two apart.
std::shared_ptr<ReActionLayout> RaidBattleBoard::createDefenderLayout()
{
    Catalog catalog;
    auto group = createGroup(catalog.getString(TEXT_DEFENDER));
    m_incomeLostField = addNumberField(*group, catalog.getString(TEXT_INCOME_LOST));
    addCommandButton(*group, TEXT_FIRE, FIRE_DEFENDER);
    return group;
}

std::shared_ptr<ReActionLayout> RaidBattleBoard::createBattleLayout()
{
    auto panel = ReActionLayout::create();
    panel->setOrientation(ReActionLayout::VERTICAL);
    panel->setBevelStyle(ReActionLayout::THIN_FRAME);
    m_phaseField = createPhaseField(getGuiInterface());
    panel->add(m_phaseField);
    addCommandButton(*panel, TEXT_STOP, STOP);
    return panel;
}

const std::shared_ptr<ReActionButton>& RaidBattleBoard::getButton(Command command) const noexcept
{
    // The command must be one of the four enumerators, as the index is taken from it directly:
    // FIRE_ATTACKER gives 0 and STOP gives 3.
    return m_buttons[command - 1];
}

void RaidBattleBoard::startRaidBattle(const client::StartRaidBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_phaseField->setText(getPhaseName(view.getBattlePhase()));
    // Only the attacker's stacks and the phase are taken from the start view; hits, casualties and
    // income lost are first written by updateRaidBattle.
    for (size_t i = 0; i < view.getAttackerCount(); ++i)
        m_unitChooser->addStack(view.getAttacker(i));
}

void RaidBattleBoard::updateRaidBattle(const client::UpdateRaidBattleRequest& view)
{
    if (!(view.getTerritoryId() == getTerritoryId()))
        return;
    m_phaseField->setText(getPhaseName(view.getBattlePhase()));
    m_hitsField->setInteger(static_cast<long>(view.getHits()));
    m_casualtiesField->setInteger(static_cast<long>(view.getCasualties()));
    m_incomeLostField->setInteger(static_cast<long>(view.getDamage()));
    // Both lists are updated from the same view, so a unit that has gone from alive to dead leaves
    // one list and enters the other within this call.
    m_unitChooser->update(view.getAliveCount(), [&view](size_t i) -> const auto& { return view.getAlive(i); },
                          BattleUnitChooser::addPlainRow);
    m_casualtyChooser->update(view.getDeadCount(), [&view](size_t i) -> const auto& { return view.getDead(i); },
                              BattleUnitChooser::addPlainRow);
}

void RaidBattleBoard::actionPerformed(ActionEvent& event)
{
    // The cast gives null for a null source and for one that is not a ReActionButton; such events
    // are ignored.
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (!button)
        return;
    GuiServices* gui = getGuiInterface();
    switch (button->getCommand()) {
    case FIRE_ATTACKER:
        gui->requestAccepted(std::make_unique<client::FireAttackerRequest>(getTerritoryId()));
        break;
    case FIRE_DEFENDER:
        gui->requestAccepted(std::make_unique<client::FireDefenderRequest>(getTerritoryId()));
        break;
    case REMOVE_CASUALTIES:
        // This goes through the public method, so code that has no button event can send the same
        // request.
        removeCasualties();
        break;
    case STOP:
        gui->requestAccepted(std::make_unique<client::EndBattleRequest>(getTerritoryId()));
        break;
    default:
        break;
    }
}

void RaidBattleBoard::removeCasualties()
{
    sendExplained(getGuiInterface(), std::make_unique<client::RemoveCasualtiesRequest>(getTerritoryId()));
}

void RaidBattleBoard::unitChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    // Each choice asks for one unit, not the whole stack: making casualties of three units in a
    // stack takes three choices.
    getGuiInterface()->requestAccepted(std::make_unique<client::KillAttackerRequest>(
        getTerritoryId(), message.getBattleUnit()->getUnitId(), uint32_t{1}));
}

void RaidBattleBoard::casualtyChosen(const BattleUnitChosenMessage& message, PublisherKey)
{
    // This is the reverse of unitChosen: choosing a row of the lower list asks to bring one unit
    // of it back among the living.
    getGuiInterface()->requestAccepted(std::make_unique<client::ResurrectAttackerRequest>(
        getTerritoryId(), message.getBattleUnit()->getUnitId(), uint32_t{1}));
}
